// Script values: names and flags, assignment, the text of a value by type id, width
// fitting, temporary copies and the refusing defaults of the base.
#include "kov_core/std/cruntimeexception.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/types/cbitvoid.h"
#include "ksltestsupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

using ksl::cTypeManager;
using ksltest::makeInt;

class cAbstractObjectTest : public testing::Test {
protected:
    std::string text(const ksl::cAbstractObject& object) {
        const kstd::cAsciiString s = object.toString();
        return std::string(s.c_str(), s.length());
    }

    ksltest::cEnvironment env;
};

TEST_F(cAbstractObjectTest, NewObjectIsAPlainTemporary) {
    auto object = makeInt(env.typeMgr, 1);
    EXPECT_TRUE(object->isIndexName());
    EXPECT_FALSE(object->isConst());
    EXPECT_FALSE(object->isStatic());
    EXPECT_FALSE(object->isReference());
    EXPECT_FALSE(object->isBuiltIn());
    object->setName(std::string_view("n"));
    EXPECT_FALSE(object->isIndexName());
    object->setTmp();
    EXPECT_TRUE(object->isIndexName());
    EXPECT_EQ(&object->typeMgr(), &env.typeMgr);
}

TEST_F(cAbstractObjectTest, AssignmentKeepsTheTargetsReferenceFlag) {
    ksltest::tTestInt source(env.typeMgr, 1);
    source.setName(std::string_view("src"));
    source.setConst(true);
    source.setBuiltIn();
    ksltest::tTestInt target(env.typeMgr, 2);
    target.setReference(true);
    target = source;
    EXPECT_TRUE(target.isReference());
    EXPECT_TRUE(target.isConst());
    EXPECT_TRUE(target.isBuiltIn());
    EXPECT_EQ(kstd::cAsciiString(target.name()), "src");
    EXPECT_EQ(target.varData().miInteger, 1);
}

TEST_F(cAbstractObjectTest, TextByTypeId) {
    struct tCase {
        cTypeManager::Type id;
        std::int64_t integer;
        const char* expected;
    };
    const tCase cases[] = {
        {cTypeManager::Undefined, 0, "undefined"},
        {cTypeManager::Void, 0, "void"},
        {cTypeManager::Int, -5, "-5"},
        // uint prints through the signed formatting.
        {cTypeManager::UInt, -1, "-1"},
        {cTypeManager::Enum, 3, "3"},
        {cTypeManager::Bytes, 0, "bytes ..."},
        {cTypeManager::Array, 0, "{ .. }"},
        {cTypeManager::Struct, 0, "struct { ... }"},
        {cTypeManager::Custom, 0, "??custom-type??"},
        {static_cast<cTypeManager::Type>(7), 0, ""},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(text(*makeInt(env.typeMgr, c.integer, c.id)), c.expected);
    }
    auto truth = makeInt(env.typeMgr, 0, cTypeManager::Bool);
    truth->varData().miBool = 1;
    EXPECT_EQ(text(*truth), "true");
    truth->varData().miBool = 0;
    EXPECT_EQ(text(*truth), "false");
    auto str = makeInt(env.typeMgr, 0, cTypeManager::String);
    str->varData().mText = kucs::cString(u"h\u20AC!");
    EXPECT_EQ(text(*str), "h?!");
    auto message = makeInt(env.typeMgr, 0, cTypeManager::Message);
    kucs::cLIMessage m;
    m << "$KTR$Hello %who%"
      << "you";
    message->varData().mOther = m;
    EXPECT_EQ(text(*message), "Hello you");
    const ksltest::tTestDouble real(env.typeMgr, 1.5);
    EXPECT_EQ(text(real), "1.5");
}

TEST_F(cAbstractObjectTest, SetWidthFitsTheValue) {
    struct tCase {
        cTypeManager::Type id;
        std::int64_t value;
        std::uint64_t width;
        std::int64_t expected;
    };
    const tCase cases[] = {
        {cTypeManager::Int, 255, 8, -1},
        {cTypeManager::UInt, 511, 8, 255},
        {cTypeManager::Int, 127, 8, 127},
        {cTypeManager::Int, 0x18000, 16, -32768},
        {cTypeManager::UInt, -1, 32, 0xFFFFFFFF},
        {cTypeManager::Int, -3, 64, -3},
        {cTypeManager::UInt, -1, 64, -1},
        // Values of other kinds are left alone.
        {cTypeManager::Enum, 511, 8, 511},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " width " << c.width);
        auto object = makeInt(env.typeMgr, c.value, c.id);
        object->setWidth(c.width);
        EXPECT_EQ(object->varData().miInteger, c.expected);
        EXPECT_EQ(object->type().width(), c.width);
    }
}

TEST_F(cAbstractObjectTest, CopiesKeepOrDropNameAndConst) {
    auto object = makeInt(env.typeMgr, 8, cTypeManager::Int, 16, "v");
    object->setConst(true);
    object->setStatic(true);
    std::unique_ptr<ksl::cAbstractObject> copy(object->createCopy());
    EXPECT_EQ(kstd::cAsciiString(copy->name()), "v");
    EXPECT_TRUE(copy->isConst());
    EXPECT_EQ(copy->type().width(), 16u);
    std::unique_ptr<ksl::cAbstractObject> tmp(object->createTmpCopy());
    EXPECT_TRUE(tmp->isIndexName());
    EXPECT_EQ(tmp->nameHash(), makeInt(env.typeMgr, 0)->nameHash());
    EXPECT_FALSE(tmp->isConst());
    EXPECT_TRUE(tmp->isStatic());
    EXPECT_EQ(tmp->varData().miInteger, 8);
    // The type comes along with its width and name.
    EXPECT_EQ(tmp->type().width(), 16u);
    EXPECT_STREQ(tmp->type().name().c_str(), object->type().name().c_str());
    // The copy's value is its own.
    tmp->varData().miInteger = 9;
    EXPECT_EQ(object->varData().miInteger, 8);
    EXPECT_TRUE(object->isTrue());
}

TEST_F(cAbstractObjectTest, BaseRefusesViewsItDoesNotHave) {
    auto object = makeInt(env.typeMgr, 1, cTypeManager::Int, 64, "x");
    auto index = makeInt(env.typeMgr, 0);
    auto code = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const ksl::cRuntimeErrorException& e) {
            return e.errorCode();
        } catch (const kstd::cRuntimeException&) {
            return -1; // internal error
        }
        return 0;
    };
    EXPECT_EQ(code([&] { (void)object->getIndexed(index); }), 1407);
    EXPECT_EQ(code([&] { (void)object->kvsObject(); }), 1414);
    EXPECT_EQ(code([&] { (void)object->customObject(); }), 1415);
    EXPECT_EQ(code([&] { (void)object->builtInArrayType(); }), -1);
    EXPECT_EQ(code([&] { (void)object->structObjectType(); }), -1);
    EXPECT_EQ(object->isKVSObject(), nullptr);
    EXPECT_FALSE(object->isBuiltInArrayType());
    EXPECT_FALSE(object->isStructType());
    object->print("test");
}

TEST_F(cAbstractObjectTest, VoidValueIsFalseAndPrintsVoid) {
    const ksl::tGenericObject<ksl::cBITVoid, int> value(env.typeMgr, 0);
    EXPECT_FALSE(value.isTrue());
    EXPECT_EQ(value.typeId(), cTypeManager::Void);
    EXPECT_EQ(text(value), "void");
}

} // namespace
