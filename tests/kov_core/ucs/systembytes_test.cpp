// The conversion between system bytes and text: valid UTF-8 decoded, every other byte kept
// through the trip back, and code points without bytes refused or replaced.
#include "kov_core/ucs/systembytes.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

kucs::cString textOf(const std::vector<unsigned int>& points) {
    kucs::cString text;
    (void)text.append(points.data(), static_cast<unsigned int>(points.size()));
    return text;
}

std::vector<unsigned int> pointsOf(const kucs::cString& s) {
    return std::vector<unsigned int>(s.data(true), s.data(true) + s.length());
}

TEST(SystemBytesTest, DecodesValidUtf8AndEscapesEveryOtherByte) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<unsigned int> text;
    } rows[] = {
        {"empty", "", {}},
        {"ASCII", "a/b.hex", {'a', '/', 'b', '.', 'h', 'e', 'x'}},
        {"umlaut", "pr\xC3\xBC" "f", {'p', 'r', 0xFC, 'f'}},
        {"three and four bytes", "\xE2\x82\xAC\xF0\x9F\x98\x80", {0x20AC, 0x1F600}},
        {"Latin-1 byte", "x\xE4y", {'x', 0xDCE4, 'y'}},
        {"cut sequence at the end", "a\xC3", {'a', 0xDCC3}},
        {"continuation alone", "\x80", {0xDC80}},
        {"overlong slash", "\xC0\xAF", {0xDCC0, 0xDCAF}},
        {"overlong three bytes", "\xE0\x80\xAF", {0xDCE0, 0xDC80, 0xDCAF}},
        {"surrogate", "\xED\xA0\x80", {0xDCED, 0xDCA0, 0xDC80}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {0xDCF4, 0xDC90, 0xDC80, 0xDC80}},
        {"lead without its continuation", "\xC3(", {0xDCC3, '('}},
        {"escape as UTF-8 is no escape", "\xED\xB3\xA4", {0xDCED, 0xDCB3, 0xDCA4}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const kucs::cString text = kucs::fromSystemBytes(row.bytes);
        EXPECT_EQ(pointsOf(text), row.text);
        EXPECT_EQ(kucs::systemBytes(text), row.bytes);
    }
}

TEST(SystemBytesTest, EncodesUtf8AndRefusesOrReplacesCodePointsWithoutBytes) {
    EXPECT_EQ(kucs::systemBytes(textOf({'p', 'r', 0xFC, 0x20AC, 0x10FFFF})),
              "pr\xC3\xBC\xE2\x82\xAC\xF4\x8F\xBF\xBF");
    const struct {
        const char* name;
        unsigned int codePoint;
        const char* message;
    } rows[] = {
        {"high surrogate", 0xD800, "Code point U+D800 has no UTF-8 form!"},
        {"low surrogate below the escapes", 0xDC7F, "Code point U+DC7F has no UTF-8 form!"},
        {"above U+10FFFF", 0x110000, "Code point U+110000 has no UTF-8 form!"},
        {"a sign-extended byte", 0xFFFFFFC3u, "Code point U+FFFFFFC3 has no UTF-8 form!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const kucs::cString text = textOf({'a', row.codePoint, 'b'});
        try {
            (void)kucs::systemBytes(text);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            kstd::cAsciiString message;
            ASSERT_NE(e.liMessage(), nullptr);
            e.liMessage()->untranslated(message);
            EXPECT_STREQ(message.c_str(), row.message);
        }
        EXPECT_EQ(kucs::systemBytes(text, '?'), "a?b");
    }
}

} // namespace
