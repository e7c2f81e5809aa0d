// Script types: identity, order and equality, scope access, the serialization of script
// objects (labels, context rules, skipping missing labels) and the refusing defaults.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "ksltestsupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ksl::cTypeManager;
using ksltest::cTestIntType;
using ksltest::makeInt;

int codeOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ksl::cRuntimeErrorException& e) {
        return e.errorCode();
    }
    return 0;
}

class cAbstractTypeTest : public testing::Test {
protected:
    ksltest::cEnvironment env;
};

/// A type that keeps every default of the base.
class cBareType : public ksl::cAbstractType {
public:
    void applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<ksl::cAbstractObject>& left,
                                 kstd::tSharedObject<ksl::cAbstractObject>&) override {
        throwOperatorNotImplemented(op, *left);
    }
    void applyLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>&,
                                kstd::tSharedObject<ksl::cAbstractObject>&) override {
        throwInvalidOperator(op);
    }
    void applyRDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>&,
                                kstd::tSharedObject<ksl::cAbstractObject>&) override {
        throwInvalidOperator(op);
    }
    ksl::cAbstractObject* createObject(cTypeManager&, ksl::cScope&,
                                       const kstd::tConstArrayRef<char>&) override {
        return nullptr;
    }
};

TEST_F(cAbstractTypeTest, IdentityAndNames) {
    cBareType type;
    EXPECT_EQ(type.name(), "undefined");
    EXPECT_EQ(type.typeId(), cTypeManager::Undefined);
    EXPECT_TRUE(type.isUndefined());
    type.setTypeId(cTypeManager::Int);
    EXPECT_EQ(type.name(), "int");
    type.setTypeId(static_cast<cTypeManager::Type>(200));
    EXPECT_EQ(type.name(), "unknown / bug");
    type.setTypeId(cTypeManager::Custom, ksltest::view("Model"));
    EXPECT_EQ(type.name(), "Model");
    EXPECT_FALSE(type.isUndefined());
    EXPECT_TRUE(type.isComplexType());
    EXPECT_TRUE(type.isRepeatedConstructionSupported());
    EXPECT_EQ(type.width(), 0u);
    EXPECT_EQ(type.operationFlags(ksl::cOperators::assignmentOperator()), 0x29301000u);
    // Copies share the name.
    const cBareType copy(type);
    EXPECT_EQ(copy.name(), "Model");
    EXPECT_TRUE(copy == type);
    type.setDeprecated("old");
    EXPECT_TRUE(type.isDeprecated());
    EXPECT_EQ(type.deprecatedMessage(), "old");
    EXPECT_FALSE(copy.isDeprecated());
}

TEST_F(cAbstractTypeTest, OrderByIdThenWidth) {
    const cTestIntType int32(env.typeMgr, cTypeManager::Int, 32);
    const cTestIntType int64(env.typeMgr, cTypeManager::Int, 64);
    const cTestIntType uint8(env.typeMgr, cTypeManager::UInt, 8);
    EXPECT_TRUE(int32 < int64);
    EXPECT_TRUE(int64 > int32);
    EXPECT_TRUE(int64 < uint8);
    EXPECT_FALSE(int64 == int32);
    // Equal id and width, different names: neither order nor equality.
    cTestIntType named(env.typeMgr, cTypeManager::Int, 64);
    named.setTypeId(cTypeManager::Int, kstd::cAsciiString("piInt64"));
    EXPECT_FALSE(named < int64);
    EXPECT_FALSE(named > int64);
    EXPECT_FALSE(named == int64);
    cTestIntType custom(env.typeMgr, cTypeManager::Int, 64);
    custom.setCustomTypeId(3);
    EXPECT_FALSE(custom == int64);
    EXPECT_TRUE(cTestIntType(env.typeMgr) == int64);
}

TEST_F(cAbstractTypeTest, ScopeOfATypeWithoutMethodsIsRuntimeError1413) {
    const cTestIntType type(env.typeMgr);
    try {
        (void)type.scope();
        FAIL() << "no error";
    } catch (const ksl::cRuntimeErrorException& e) {
        EXPECT_EQ(e.errorCode(), 1413);
        EXPECT_EQ(ksltest::bound(*e.liMessage(), "%type%"), "int");
    }
    cTestIntType other(env.typeMgr);
    EXPECT_EQ(codeOf([&] { other.addAttribute(makeInt(env.typeMgr, 1)); }), 1413);
}

/// A type whose methods and attributes live in a scope shared by all its copies.
class cMethodType : public cTestIntType {
public:
    explicit cMethodType(cTypeManager& typeMgr) : cTestIntType(typeMgr) {}
    void createMethods() {
        setMethodScope(kstd::tSharedObject<ksl::cScope>(
            new ksl::cScope("Methods", nullptr, ksl::cScope::None)));
    }
};

TEST_F(cAbstractTypeTest, MethodScopeIsSharedByCopies) {
    std::unique_ptr<cMethodType> type(new cMethodType(env.typeMgr));
    EXPECT_EQ(type->hasScope(), nullptr);
    type->createMethods();
    ksl::cScope* methods = type->hasScope();
    ASSERT_NE(methods, nullptr);
    ksl::cAbstractObject& attribute =
        type->addAttribute(makeInt(env.typeMgr, 4, cTypeManager::Int, 64, "size"));
    EXPECT_EQ(methods->objects()[0].get(), &attribute);
    const cMethodType copy(*type);
    cMethodType assigned(env.typeMgr);
    assigned = *type;
    EXPECT_EQ(&copy.scope(), methods);
    EXPECT_EQ(&assigned.scope(), methods);
    // The scope lives as long as any type that shares it.
    type.reset();
    EXPECT_EQ(copy.scope().numObjects(), 1u);
}

TEST_F(cAbstractTypeTest, DefaultConversionsAndFlatFormsRefuse) {
    cBareType type;
    type.setTypeId(cTypeManager::Custom, kstd::cAsciiString("Thing"));
    const auto value = makeInt(env.typeMgr, 1);
    EXPECT_EQ(codeOf([&] { (void)type.createFromOther(env.typeMgr, *value); }), 1403);
    EXPECT_EQ(codeOf([&] { (void)type.convertToOther(env.typeMgr, *value, value->type()); }), 1401);
    EXPECT_FALSE(type.userConstructor(env.typeMgr, env.global));
    EXPECT_EQ(type.hasScope(), nullptr);
    EXPECT_EQ(type.isStructType(), nullptr);
    ksa::cSerializeBinary out;
    try {
        type.flatSerialize(*value, out, 0);
        FAIL() << "no error";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(ksltest::keyOf(e), "Not implemented: Serialization of %type%!");
        EXPECT_EQ(ksltest::bound(*e.liMessage(), "%type%"), "Thing");
    }
}

class cSerializationTest : public cAbstractTypeTest {
protected:
    /// Writes the objects with flags and returns the bytes.
    kstd::tArray<char>
    write(int flags, std::initializer_list<kstd::tSharedObject<ksl::cAbstractObject>> objects) {
        ksa::cSerializeBinary out;
        unsigned int index = 7;
        for (const auto& object : objects)
            object->serialize(out, flags, index++);
        kstd::tArray<char> bytes;
        out.swapData(bytes);
        return bytes;
    }
};

TEST_F(cSerializationTest, LabelIsTheNameOrTheIndex) {
    const auto bytes = write(ksl::sfLabel, {makeInt(env.typeMgr, 5),
                                            makeInt(env.typeMgr, 6, cTypeManager::Int, 64, "n")});
    ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
    EXPECT_EQ(in.getNextLabelName(), "7");
    std::int64_t value = 0;
    in.load(value);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(in.getNextLabelName(), "n");
}

TEST_F(cSerializationTest, ContextRules) {
    struct tCase {
        int flags;
        bool complex;
        bool context;
    };
    const tCase cases[] = {
        {0, false, false},
        {ksl::sfContext, false, true},
        {ksl::sfForceContext, false, true},
        // sfNoContext wins over every other bit.
        {ksl::sfNoContext | ksl::sfForceContext | ksl::sfContext, true, false},
        {ksl::sfContextIfComplex, false, false},
        {ksl::sfContextIfComplex, true, true},
        // An int is no array.
        {ksl::sfContextForArrays, true, false},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.flags);
        class cComplexInt : public cTestIntType {
        public:
            using cTestIntType::cTestIntType;
            bool isComplexType() const override { return true; }
        };
        kstd::tSharedObject<ksl::cAbstractObject> object =
            c.complex ? kstd::tSharedObject<ksl::cAbstractObject>(
                            new ksl::tGenericObject<cComplexInt, std::int64_t>(env.typeMgr, 3))
                      : makeInt(env.typeMgr, 3);
        const auto bytes = write(c.flags, {object});
        ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
        EXPECT_EQ(in.isContext(), c.context);
        kstd::tSharedObject<ksl::cAbstractObject> copy(object->createCopy());
        copy->varData().miInteger = 0;
        copy->deserialize(in, c.flags);
        EXPECT_EQ(copy->varData().miInteger, 3);
    }
}

TEST_F(cSerializationTest, TypeNameContextCarriesTheName) {
    const auto bytes = write(ksl::sfContext | ksl::sfTypeNameContext, {makeInt(env.typeMgr, 1)});
    ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
    EXPECT_EQ(in.getNextContextTypeName(), "int");
}

TEST_F(cSerializationTest, MissingLabelIsSkippedOrRuntimeError1602) {
    const auto bytes = write(ksl::sfLabel, {makeInt(env.typeMgr, 1, cTypeManager::Int, 64, "a")});
    auto missing = makeInt(env.typeMgr, 42, cTypeManager::Int, 64, "b");
    {
        ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
        missing->deserialize(in, ksl::sfLabel | ksl::sfSkipMissing);
        EXPECT_EQ(missing->varData().miInteger, 42);
    }
    {
        ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
        try {
            missing->deserialize(in, ksl::sfLabel);
            FAIL() << "no error";
        } catch (const ksl::cRuntimeErrorException& e) {
            EXPECT_EQ(e.errorCode(), 1602);
            EXPECT_EQ(ksltest::bound(*e.liMessage(), "%name%"), "b");
        }
        EXPECT_EQ(missing->varData().miInteger, 42);
    }
    {
        // A nameless object reads at the current position.
        ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
        auto nameless = makeInt(env.typeMgr, 0);
        nameless->deserialize(in, ksl::sfLabel);
        EXPECT_EQ(nameless->varData().miInteger, 1);
    }
}

} // namespace
