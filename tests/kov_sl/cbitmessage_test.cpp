// Tests of the message type: binding values with "<<", the number-format methods,
// assignment, conversions from and to string, the constructor and serialization.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_sl/types/cbitmessage.h"
#include "kov_sl/types/cbitstring.h"
#include "kslvaluetest.h"

#include <string>

using ksl::cBITMessage;
using ksl::cOperators;
using ksl::cTypeManager;
using ksltest::tHandle;

namespace {

class cBITMessageTest : public ksltest::cValueTest {
protected:
    cBITMessageTest() {
        typeMgr.notifyType(stringType);
        typeMgr.notifyType(messageType);
    }

    tHandle msg(const char* key = nullptr) {
        kucs::cLIMessage m;
        if (key)
            m << key;
        return tHandle(new ksl::tMessageObject(typeMgr, m));
    }
    tHandle str(const char* text) {
        return tHandle(new ksl::tStringObject(typeMgr, kucs::cString(text)));
    }
    tHandle boolean(bool value) {
        tHandle b = ksltest::makeInt(typeMgr, 0, cTypeManager::Bool, 0);
        b->varData().miBool = value ? 1 : 0;
        return b;
    }
    static tHandle bind(tHandle m, const tHandle& value) {
        return apply(cOperators::opBitwiseShiftLeft, m, value);
    }
    static std::string key(const tHandle& m) { return ksltest::keyOf(cBITMessage::message(*m)); }
    static std::string values(const tHandle& m, const char* placeholders) {
        return ksltest::bound(cBITMessage::message(*m), placeholders);
    }

    ksl::cBITString stringType{typeMgr};
    ksl::cBITMessage messageType{typeMgr};
};

TEST_F(cBITMessageTest, TypeFlagsAndTruth) {
    EXPECT_EQ(messageType.typeId(), cTypeManager::Message);
    EXPECT_EQ(messageType.name(), "message");
    ASSERT_NE(messageType.hasScope(), nullptr);
    EXPECT_EQ(messageType.hasScope()->debugName(), "BITMessageScope");
    EXPECT_EQ(messageType.operationFlags(ksltest::opRow(cOperators::opBitwiseShiftLeft)),
              0x28000000u);
    const auto& assign = ksltest::opRow(cOperators::opAssignment);
    EXPECT_EQ(messageType.operationFlags(assign), assign.miFlags);
    EXPECT_FALSE(msg("x")->isTrue());
}

TEST_F(cBITMessageTest, StreamSetsKeyThenBindsInOrder) {
    tHandle m = msg();
    EXPECT_EQ(key(m), "");
    const tHandle chained = bind(bind(m, str("Value %a% and %b% and %c%")), num(5));
    EXPECT_EQ(chained.get(), m.get());
    EXPECT_EQ(key(m), "Value %a% and %b% and %c%");
    bind(bind(m, dbl(1.5)), boolean(true));
    EXPECT_EQ(values(m, "%a%|%b%|%c%"), "5|1.5|1");
    // A string bound after the key is a value.
    tHandle n = msg("k %x%");
    bind(n, str("text"));
    EXPECT_EQ(key(n), "k %x%");
    EXPECT_EQ(values(n, "%x%"), "text");
    bind(n, num(-1, cTypeManager::UInt)); // no placeholder left: dropped
    EXPECT_EQ(ksltest::keyOfThrown([&] { bind(n, msg("x")); }), "Unsupported type for message!");
    EXPECT_EQ(values(n, "%x%"), "text");
}

TEST_F(cBITMessageTest, SetBaseAppliesToLaterNumbers) {
    tHandle m = msg("%a% %b% %c%");
    bind(m, num(255));
    const tHandle copy = call(m, "setBase", {num(16)});
    EXPECT_NE(copy.get(), m.get());
    EXPECT_EQ(copy->typeId(), cTypeManager::Message);
    bind(m, num(255));
    EXPECT_EQ(values(m, "%a%|%b%"), "255|ff");
    EXPECT_EQ(ksltest::codeOf([&] { call(m, "setBase", {num(37)}); }), 0);
    EXPECT_EQ(cBITMessage::message(*m).numberConversionFormat().base(), 16u);
    call(m, "setUpperCase", {});
    bind(m, num(171));
    EXPECT_EQ(values(m, "%c%"), "AB");
    tHandle lower = msg("%a%");
    call(lower, "setBase", {dbl(16.0)}); // converted to int
    call(lower, "setLowerCase", {});
    bind(lower, num(171));
    EXPECT_EQ(values(lower, "%a%"), "ab");
    EXPECT_EQ(ksltest::codeOf([&] { call(lower, "setBase", {}); }), 1002);
}

TEST_F(cBITMessageTest, OtherFormatMethods) {
    tHandle m = msg("%a% %b%");
    call(m, "setPrecision", {num(2)});
    call(m, "setFixedWidth", {num(0)});
    call(m, "addIntegerPart", {boolean(false)});
    call(m, "addFractionalPart", {boolean(true)});
    const kstd::cNumberConversionFormat& f = cBITMessage::message(*m).numberConversionFormat();
    EXPECT_EQ(f.precision(), 2u);
    EXPECT_FALSE(f.isAddIntegerPart());
    EXPECT_TRUE(f.isAddFractionalPart());
}

TEST_F(cBITMessageTest, AssignmentAndConversions) {
    tHandle m = msg("old");
    tHandle other = msg("new %a%");
    bind(other, num(3));
    apply(cOperators::opAssignment, m, other);
    EXPECT_EQ(key(m), "new %a%");
    EXPECT_EQ(values(m, "%a%"), "3");
    bind(other, num(4)); // m holds a copy
    // A string becomes a message with that key ("?" for characters above 127).
    tHandle s = str("k");
    s->varData().mText.append(0xFCu);
    apply(cOperators::opAssignment, m, s);
    EXPECT_EQ(key(m), "k?");
    EXPECT_EQ(ksltest::codeOf([&] { apply(cOperators::opAssignment, m, num(1)); }), 1403);
    EXPECT_EQ(key(m), "k?");

    tHandle converted = msg("Hello %who%");
    bind(converted, str("you"));
    EXPECT_TRUE(typeMgr.convertObject(converted, stringType));
    EXPECT_EQ(converted->typeId(), cTypeManager::String);
    EXPECT_TRUE(converted->varData().mText == "Hello you");
    EXPECT_EQ(
        ksltest::codeOf([&] { (void)messageType.convertToOther(typeMgr, *msg("x"), intType); }),
        1401);
    // A message made from a string already has its key: a string binds a value.
    tHandle fromString = str("Key %v%");
    typeMgr.convertObject(fromString, messageType);
    bind(fromString, str("w"));
    EXPECT_EQ(values(fromString, "%v%"), "w");
}

TEST_F(cBITMessageTest, TextsKeepToTheStringLimit) {
    ksl::cScriptLimits limits;
    limits.miMaxStringLength = 100;
    typeMgr.setLimits(limits);
    // A width or precision beyond the limit would make a longer number.
    for (const char* method : {"setFixedWidth", "setPrecision"}) {
        SCOPED_TRACE(method);
        tHandle m = msg("%n%");
        EXPECT_EQ(ksltest::codeOf([&] { (void)call(m, method, {num(101)}); }), 1604);
        EXPECT_EQ(ksltest::codeOf([&] { (void)call(m, method, {num(-1)}); }), 1604);
        EXPECT_EQ(ksltest::codeOf([&] { (void)call(m, method, {num(100)}); }), -1);
    }
    // One value filling repeated placeholders: refused before the text is made.
    tHandle over = msg("%v%-%v%-%v%");
    bind(over, str(std::string(33, 'x').c_str()));
    EXPECT_EQ(ksltest::codeOf([&] { typeMgr.convertObject(over, stringType); }), 1604);
    EXPECT_EQ(over->typeId(), cTypeManager::Message);
    kucs::cLIMessage bound("%v%%v%%v%%v%");
    bound << kucs::cString(std::string(30, 'y').c_str());
    tHandle held(new ksl::tMessageObject(typeMgr, bound));
    EXPECT_EQ(ksltest::codeOf([&] { typeMgr.convertObject(held, stringType); }), 1604);
    EXPECT_EQ(held->typeId(), cTypeManager::Message);
    tHandle fits = msg("%v%%v%%v%");
    bind(fits, str(std::string(33, 'y').c_str()));
    EXPECT_TRUE(typeMgr.convertObject(fits, stringType));
    EXPECT_EQ(fits->varData().mText.length(), 99u);
}

TEST_F(cBITMessageTest, RefusedOperators) {
    tHandle m = msg("x");
    EXPECT_EQ(ksltest::codeOf([&] {
                  messageType.applyLDefinedOperators(ksltest::opRow(cOperators::opPostIncrement), m,
                                                     m);
              }),
              1406);
    EXPECT_EQ(ksltest::keyOfThrown([&] {
                  messageType.applyRDefinedOperators(ksltest::opRow(cOperators::opUnaryMinus), m,
                                                     m);
              }),
              invalidOperator);
    EXPECT_EQ(ksltest::keyOfThrown([&] { apply(cOperators::opAddition, m, msg("y")); }),
              invalidOperator);
}

TEST_F(cBITMessageTest, ConstructorAndEmptyObjects) {
    env.global.addType(kstd::tAutoPtr<ksl::cAbstractType>(new ksl::cBITMessage(messageType)));
    const tHandle declared(messageType.createObject(typeMgr, env.global, ksltest::view("m")));
    EXPECT_EQ(ksltest::codeOf([&] { (void)cBITMessage::message(*declared); }), 0); // empty
    kstd::tAutoPtr<ksl::cAbstractFunction> ctor = messageType.userConstructor(typeMgr, env.global);
    EXPECT_EQ(ctor->name(), "message");
    EXPECT_TRUE(ctor->isConstructor());
    ksl::cExpressionCompiler::cRPNItem frame;
    frame.mpObjectSpec =
        kstd::tSharedObject<ksl::cObjectSpecification>(new ksl::cObjectSpecification(
            ksltest::view("m"), ksl::cTypeSpecification(ksltest::view("message"))));
    stack.push(frame);
    EXPECT_EQ(ctor->exec(env.global, declared, 0, stack).get(), nullptr);
    EXPECT_EQ(key(declared), "");
    ksl::cExpressionCompiler::cRPNItem arg;
    arg.mpOperand = str("from %x%");
    stack.push(arg);
    const tHandle made(ctor->exec(env.global, tHandle(), 1, stack));
    EXPECT_EQ(key(made), "from %x%");
    EXPECT_EQ(std::string(made->nameView()), "m");
}

TEST_F(cBITMessageTest, Serialization) {
    tHandle m = msg("a %x%");
    bind(m, num(7));
    ksa::cSerializeBinary out;
    messageType.flatSerialize(*m, out, 0);
    kstd::tArray<char> data;
    data.appendProxy(out.data());
    ksa::cDeserializeBinary in(ksa::cDeserializeBinary::tConstByteRef(data, 0));
    const tHandle read(messageType.createObject(typeMgr, env.global, ksltest::view("r")));
    messageType.flatDeserialize(*read, in, 0);
    EXPECT_EQ(key(read), "a %x%");
    EXPECT_EQ(values(read, "%x%"), "7");
}

} // namespace
