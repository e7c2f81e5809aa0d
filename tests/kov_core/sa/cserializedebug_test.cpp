// The debug and type-string writers: the exact lines on the debug output (labels, contexts,
// indentation, number forms), the type-name list, and the operations both refuse.
#include "../exceptiontext.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializedebug.h"
#include "kov_core/sa/cserializetotypestring.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "satesthelpers.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using kovsatest::cDebugCapture;
using kovtest::exceptionText;
using ksa::cSerializeDebug;
using ksa::cSerializeToTypeString;

TEST(cSerializeDebugTest, WritesTheExampleContext) {
    cDebugCapture out;
    cSerializeDebug s;
    {
        ksa::cContext settings(s.newContext("Settings"));
        s.newLabel("Name");
        s.store(kucs::cString("abc"));
        s.store(5u);
        settings.release();
    }
    EXPECT_EQ(out.text(), "<context \"Settings\">\n"
                          "  {\n"
                          "    <label Name> cString = \"abc\";\n"
                          "    piUInt32 = 5;\n"
                          "  }\n");
    EXPECT_EQ(s.depth(), 0u);
}

TEST(cSerializeDebugTest, ValueLinesShowTypeAndValue) {
    kucs::cString accented("x");
    accented.append(0xE9u);
    const struct {
        const char* name;
        std::function<void(cSerializeDebug&)> store;
        const char* line;
    } cases[] = {
        {"block", [](cSerializeDebug& s) { s.storeBlock("abc", 3); }, "<raw bytes of size 3>;"},
        {"uchar", [](cSerializeDebug& s) { s.store(static_cast<unsigned char>(200)); },
         "piUChar = 200;"},
        {"char", [](cSerializeDebug& s) { s.store(static_cast<signed char>(-5)); }, "piChar = -5;"},
        {"ushort", [](cSerializeDebug& s) { s.store(static_cast<unsigned short>(65535)); },
         "piUInt16 = 65535;"},
        {"short", [](cSerializeDebug& s) { s.store(static_cast<short>(-7)); }, "piInt16 = -7;"},
        {"uint", [](cSerializeDebug& s) { s.store(4294967295u); }, "piUInt32 = 4294967295;"},
        {"int", [](cSerializeDebug& s) { s.store(-1); }, "piInt32 = -1;"},
        {"u64 with the top bit", [](cSerializeDebug& s) { s.store(std::uint64_t(1) << 63); },
         "piUInt64 = -9223372036854775808;"},
        {"i64", [](cSerializeDebug& s) { s.store(std::int64_t(-3)); }, "piInt64 = -3;"},
        {"false", [](cSerializeDebug& s) { s.store(false); }, "piBool = false;"},
        {"double", [](cSerializeDebug& s) { s.store(123.25); }, "piDoubleID = x.y;"},
        {"ascii", [](cSerializeDebug& s) { s.store(kstd::cAsciiString("t")); },
         "cAsciiString = \"t\";"},
        {"unicode above 0x7F", [&](cSerializeDebug& s) { s.store(accented); }, "cString = \"x?\";"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cDebugCapture out;
        cSerializeDebug s;
        c.store(s);
        EXPECT_EQ(out.text(), std::string(c.line) + "\n");
    }
}

TEST(cSerializeDebugTest, LabelsApplyToTheNextLineOnly) {
    cDebugCapture out;
    cSerializeDebug s;
    EXPECT_FALSE(s.noLabelsPreferred());
    EXPECT_EQ(&s.newLabel("Flag"), &s);
    EXPECT_EQ(out.text(), "");
    s.store(true);
    s.store(true);
    s.newLabel("Inner");
    ksa::cContext c(s.newContext(nullptr));
    EXPECT_EQ(out.text(), "<label Flag> piBool = true;\n"
                          "piBool = true;\n"
                          "<label Inner> <context (unnamed)>\n"
                          "  {\n");
}

TEST(cSerializeDebugTest, NestingIndentsAndAnAbandonedContextStaysOpen) {
    cDebugCapture out;
    cSerializeDebug s;
    {
        ksa::cContext a(s.newContext("A"));
        {
            ksa::cContext b(s.newContext("B"));
            s.store(1);
            b.release();
        }
        { ksa::cContext lost(s.newContext("C")); }
        s.store(2);
        a.release();
    }
    EXPECT_EQ(out.text(), "<context \"A\">\n"
                          "  {\n"
                          "    <context \"B\">\n"
                          "      {\n"
                          "        piInt32 = 1;\n"
                          "      }\n"
                          "    <context \"C\">\n"
                          "      {\n"
                          "        piInt32 = 2;\n"
                          "      }\n");
    EXPECT_EQ(s.depth(), 1u);
}

TEST(cSerializeDebugTest, ByteOperationsAreNotSupported) {
    cSerializeDebug debug;
    cSerializeToTypeString types;
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> array;
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { debug.rewind(); }, "The operation \"cSerializeDebug::rewind()\" is not supported!"},
        {[&] { debug.clear(); }, "The operation \"cSerializeDebug::clear()\" is not supported!"},
        {[&] { (void)debug.data(); },
         "The operation \"cSerializeDebug::data()\" is not supported!"},
        {[&] { debug.swapData(array); },
         "The operation \"cSerializeDebug::swapData()\" is not supported!"},
        {[&] { debug.storeToFile(kucs::cString("/tmp/never-written")); },
         "The operation \"cSerializeDebug::data()\" is not supported!"},
        {[&] { (void)types.newContext("X"); },
         "The operation \"cSerializeToTypeString::newContext(...)\" is not supported!"},
        {[&] { (void)types.data(); },
         "The operation \"cSerializeToTypeString::data()\" is not supported!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(exceptionText(e), c.message);
        }
    }
}

TEST(cSerializeToTypeStringTest, ListsOneTypeNamePerPrimitive) {
    cSerializeToTypeString s;
    s.storeBlock("x", 1);
    s.store(static_cast<unsigned char>(1));
    s.store(static_cast<signed char>(1));
    s.store(static_cast<unsigned short>(1));
    s.store(static_cast<short>(1));
    s.store(1u);
    s.store(1);
    s.store(std::uint64_t(1));
    s.store(std::int64_t(1));
    s.store(true);
    s.store(1.0);
    s.newLabel("ignored");
    s.store(kstd::cAsciiString());
    s.store(kucs::cString());
    s.releaseCurrentContext();
    EXPECT_EQ(s.typeString(), "char*, piUChar, piChar, piUInt16, piInt16, piUInt32, piInt32, "
                              "piUInt64, piInt64, piBool, piDouble, cAsciiString, cString");

    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> array;
    s.swapData(array);
    EXPECT_EQ(std::string(array.data(), array.length()), s.typeString().c_str());
    s.rewind();
    EXPECT_EQ(s.typeString(), "");
    s.store(1u);
    s.clear();
    EXPECT_EQ(s.typeString(), "");
}
