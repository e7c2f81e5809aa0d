// The constructor functions of bool, double, the signed integers and enums: new values,
// declared objects made from the call frame's declaration, repeated construction and the
// argument conversion errors.
#include "kov_core/std/cbugexception.h"
#include "kov_sl/types/cbitenum.h"
#include "kov_sl/types/cbuildinvalueconstructor.h"
#include "kslconstructortest.h"

#include <cstdint>
#include <string>

namespace {

using ksl::cTypeManager;
using ksltest::tHandle;

class cBuildInValueConstructorTest : public ksltest::cConstructorTest {
protected:
    cBuildInValueConstructorTest() {
        inScope(color);
        inScope(shape);
    }

    tHandle enumValue(const ksl::cBITEnum& type, std::int64_t value) {
        return tHandle(type.createEnum(typeMgr, value));
    }
    /// A declaration of name with the type reference text (words and type name only).
    static ksl::cObjectSpecification* declaration(const char* type, const char* name, bool isConst,
                                                  bool isStatic) {
        ksl::cTypeSpecification typeRef(ksltest::view(type));
        typeRef.setConst(isConst);
        typeRef.setStatic(isStatic);
        return new ksl::cObjectSpecification(ksltest::view(name), typeRef);
    }

    ksl::cBITEnum color{typeMgr, ksltest::view("Color")};
    ksl::cBITEnum shape{typeMgr, ksltest::view("Shape")};
};

TEST_F(cBuildInValueConstructorTest, NamesAndArgumentLimits) {
    struct tCase {
        ksl::cAbstractType* type;
        const char* name;
        const char* paramDesc;
    };
    const tCase cases[] = {
        {&boolType, "bool", "bool"}, {&doubleType, "double", "real"},
        {&intType, "int", "int"},    {&intWidths[2], "piInt32", "piInt32"},
        {&color, "Color", "Color"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto function = constructorOf(*c.type);
        ASSERT_TRUE(function);
        EXPECT_EQ(function->name(), c.name);
        EXPECT_EQ(function->paramDesc(), c.paramDesc);
        EXPECT_TRUE(function->isConstructor());
        EXPECT_EQ(function->minNumParameters(), 0u);
        EXPECT_EQ(function->maxNumParameters(), 1u);
        EXPECT_EQ(ksltest::errorCodeOf([&] {
                      (void)call(*function, {makeInt(1), makeInt(2)});
                  }),
                  1003);
    }
}

TEST_F(cBuildInValueConstructorTest, NewValues) {
    struct tCase {
        const char* what;
        ksl::cAbstractType* type;
        tHandle argument; // null: no argument
        cTypeManager::Type id;
        const char* typeName;
        std::int64_t integer; // bool and integer kinds
        double real;          // double
    };
    const tCase cases[] = {
        {"bool()", &boolType, tHandle(), cTypeManager::Bool, "bool", 0, 0},
        {"bool(7)", &boolType, makeInt(7), cTypeManager::Bool, "bool", 1, 0},
        {"double()", &doubleType, tHandle(), cTypeManager::Double, "double", 0, 0},
        {"double(3)", &doubleType, makeInt(3), cTypeManager::Double, "double", 0, 3.0},
        {"int()", &intType, tHandle(), cTypeManager::Int, "int", 0, 0},
        {"int(2.5)", &intType, makeDouble(2.5), cTypeManager::Int, "int", 3, 0},
        {"piInt8(300)", &intWidths[0], makeInt(300), cTypeManager::Int, "piInt8", 44, 0},
        {"piInt8(-129)", &intWidths[0], makeInt(-129), cTypeManager::Int, "piInt8", 127, 0},
        {"piInt16(40000)", &intWidths[1], makeInt(40000), cTypeManager::Int, "piInt16", -25536, 0},
        {"Color()", &color, tHandle(), cTypeManager::Enum, "Color", 0, 0},
        {"Color(Color 2)", &color, enumValue(color, 2), cTypeManager::Enum, "Color", 2, 0},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto function = constructorOf(*c.type);
        const tHandle result = c.argument ? call(*function, {c.argument}) : call(*function, {});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->typeId(), c.id);
        EXPECT_EQ(result->type().name(), c.typeName);
        if (c.id == cTypeManager::Double) {
            EXPECT_EQ(result->varData().mdReal, c.real);
        } else if (c.id == cTypeManager::Bool) {
            EXPECT_EQ(result->isTrue(), c.integer != 0);
        } else {
            EXPECT_EQ(result->varData().miInteger, c.integer);
        }
        if (c.id == cTypeManager::Enum) {
            EXPECT_EQ(static_cast<const ksl::cBITEnum&>(result->type()).storedWidth(), 64u);
        }
        if (c.id == cTypeManager::Int) {
            EXPECT_EQ(result->type().width(), c.type->width());
        }
    }
}

TEST_F(cBuildInValueConstructorTest, ArgumentsThatDoNotConvert) {
    struct tCase {
        const char* what;
        ksl::cAbstractType* type;
        tHandle argument;
        int code; // runtime error, or 0 when key is checked
        const char* key;
    };
    const tCase cases[] = {
        {"bool(0.5)", &boolType, makeDouble(0.5), 1401, nullptr},
        {"Color(1)", &color, makeInt(1), 1401, nullptr},
        {"Color(Shape 1)", &color, enumValue(shape, 1), 1403, nullptr},
        {"int(2147483647.5)", &intType, makeDouble(2147483647.5), 0,
         "Invalid double value when rounding to int"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto function = constructorOf(*c.type);
        // The declared object is not touched when the argument fails.
        const tHandle declared = makeBool(true, "b");
        auto run = [&] { (void)call(*function, {c.argument}, declared); };
        if (c.key != nullptr)
            EXPECT_EQ(ksltest::errorKeyOf(run), c.key);
        else
            EXPECT_EQ(ksltest::errorCodeOf(run), c.code);
        EXPECT_EQ(declared->varData().miBool, 1u);
    }
}

TEST_F(cBuildInValueConstructorTest, DeclarationMakesNamedObjectWithFlags) {
    auto function = constructorOf(doubleType);
    const tHandle constant =
        callWith(*function, declaration("double", "d", true, false), {makeDouble(1.5)});
    EXPECT_EQ(constant->name(), "d");
    EXPECT_TRUE(constant->isConst());
    EXPECT_FALSE(constant->isStatic());
    EXPECT_EQ(constant->varData().mdReal, 1.5);

    // A static declaration keeps the value of its first pass when it runs again.
    auto narrow = constructorOf(intWidths[0]);
    const tHandle kept =
        callWith(*narrow, declaration("piInt8", "counter", false, true), {makeInt(5)});
    EXPECT_TRUE(kept->isStatic());
    kept->varData().miInteger = 6;
    EXPECT_FALSE(
        callWith(*narrow, declaration("piInt8", "counter", false, true), {makeInt(5)}, kept));
    EXPECT_EQ(kept->varData().miInteger, 6);

    // Unknown declared type: runtime error 1404.
    EXPECT_EQ(ksltest::errorCodeOf(
                  [&] { (void)callWith(*function, declaration("nope", "x", false, false), {}); }),
              1404);
    // A frame without declaration is a fault of the caller.
    EXPECT_THROW((void)callWith(*function, nullptr, {}), kstd::cBugException);
}

TEST_F(cBuildInValueConstructorTest, RepeatedConstruction) {
    auto boolCtor = constructorOf(boolType);
    auto doubleCtor = constructorOf(doubleType);
    auto intCtor = constructorOf(intWidths[0]);
    auto enumCtor = constructorOf(color);

    // With an argument the declared object takes its value; piInt8 also its type.
    const tHandle flag = makeBool(false, "f");
    EXPECT_FALSE(call(*boolCtor, {makeInt(3)}, flag));
    EXPECT_TRUE(flag->isTrue());
    const tHandle real = makeDouble(1.0, "r");
    EXPECT_FALSE(call(*doubleCtor, {makeInt(4)}, real));
    EXPECT_EQ(real->varData().mdReal, 4.0);
    const tHandle narrow = makeInt(1, "n");
    EXPECT_FALSE(call(*intCtor, {makeInt(200)}, narrow));
    EXPECT_EQ(narrow->varData().miInteger, -56);
    EXPECT_EQ(narrow->type().name(), "piInt8");
    EXPECT_EQ(narrow->type().width(), 8u);
    const tHandle hue = enumValue(color, 1);
    EXPECT_FALSE(call(*enumCtor, {enumValue(color, 3)}, hue));
    EXPECT_EQ(hue->varData().miInteger, 3);

    // Without one the value becomes zero; the int keeps its type.
    EXPECT_FALSE(call(*boolCtor, {}, flag));
    EXPECT_FALSE(flag->isTrue());
    EXPECT_FALSE(call(*doubleCtor, {}, real));
    EXPECT_EQ(real->varData().mdReal, 0.0);
    const tHandle wide = makeInt(9, "w", 32);
    EXPECT_FALSE(call(*intCtor, {}, wide));
    EXPECT_EQ(wide->varData().miInteger, 0);
    EXPECT_EQ(wide->type().name(), "piInt32");
    EXPECT_FALSE(call(*enumCtor, {}, hue));
    EXPECT_EQ(hue->varData().miInteger, 0);

    // A static object stays as it is.
    const tHandle kept = makeDouble(2.5, "k");
    kept->setStatic(true);
    EXPECT_FALSE(call(*doubleCtor, {makeInt(1)}, kept));
    EXPECT_FALSE(call(*doubleCtor, {}, kept));
    EXPECT_EQ(kept->varData().mdReal, 2.5);
}

} // namespace
