// cLIMessage: key markers, placeholder binding and rendering (escapes, missing and surplus
// values, reordered translations), number formats, copies and the message record.
#include "../replaystreams.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using kucs::cLIMessage;
using kucs::cString;

namespace {

std::string ascii(const cString& s) { return s.ascii('?').c_str(); }

std::string untranslated(const cLIMessage& m) {
    cString out;
    m.untranslated(out);
    return ascii(out);
}

std::string translated(const cLIMessage& m, const char* translation) {
    cString out;
    m.translate(cString(translation), out);
    return ascii(out);
}

/// A message made with `<<` of the key, then of each value.
cLIMessage make(const char* key, const std::vector<const char*>& values) {
    cLIMessage m;
    m << key;
    for (const char* v : values)
        m << v;
    return m;
}

} // namespace

TEST(cLIMessageTest, RendersKeyWithBoundValues) {
    struct Case {
        const char* key;
        std::vector<const char*> values;
        const char* translation; // null: untranslated rendering
        const char* expected;
    };
    const Case cases[] = {
        {"$KTR$File %name% not found!", {"a.txt"}, nullptr, "File a.txt not found!"},
        // Matched by name: a translation may reorder, repeat or leave out placeholders.
        {"%a% and %b%", {"1", "2"}, "%b% / %a%", "2 / 1"},
        {"%a% and %b%", {"1", "2"}, "%a%%a%", "11"},
        {"%a% and %b%", {"1", "2"}, "only %b%", "only 2"},
        {"%a% and %b%", {"1", "2"}, "%c% here", "??? here"},
        // Surplus values are dropped, missing ones render "???".
        {"%a%,%b%", {"1", "2", "3"}, nullptr, "1,2"},
        {"%a%,%b%", {"1"}, nullptr, "1,???"},
        // "%" followed by a blank is a placeholder named "%"; the blank stays.
        {"100% done", {}, nullptr, "100??? done"},
        {"100\\% done", {}, nullptr, "100% done"},
        {"%%", {"x"}, nullptr, "x"},
        {"Hello %who there", {"Bob"}, nullptr, "Hello Bob there"},
        // A name ends at the first character that cannot be part of it, which stays.
        {"$KTR$Unable to map address %d! (Unmappable area!)", {"65536"}, nullptr,
         "Unable to map address 65536! (Unmappable area!)"},
        {"No such document (%s)!", {"x"}, nullptr, "No such document (x)!"},
        {"tag in line %d!", {"5"}, nullptr, "tag in line 5!"},
        {"%a,%b.", {"1", "2"}, "%b; %a", "2; 1"},
        {"100%.", {"x"}, nullptr, "100x."},
        // An unterminated placeholder runs to the end of the text.
        {"Value: %v", {"7"}, nullptr, "Value: 7"},
        {"Value: %v", {"7"}, "Wert: %v%", "Wert: 7"},
        // Values are inserted verbatim: neither unescaped nor expanded.
        {"Path %p%", {"C:\\temp\\%x%"}, nullptr, "Path C:\\temp\\%x%"},
        {"%a% then %a%", {"1", "2"}, nullptr, "1 then 1"},
        // Unescaping of the text itself.
        {"a\\\\b", {}, nullptr, "a\\b"},
        {"end\\", {}, nullptr, "end"},
        {"no placeholder", {"x"}, nullptr, "no placeholder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const cLIMessage m = make(c.key, c.values);
        EXPECT_EQ(c.translation ? translated(m, c.translation) : untranslated(m), c.expected);
        // The length found without the text, and the text appended to what is there.
        const std::string plain = untranslated(m);
        EXPECT_EQ(m.untranslatedLength(), plain.size());
        cString appended("<");
        m.appendUntranslated(appended);
        EXPECT_EQ(ascii(appended), "<" + plain);
    }
}

TEST(cLIMessageTest, ManyValuesAreFoundByNameFirstBoundFirst) {
    // More values than a render looks through one by one.
    std::string key;
    std::string expected;
    std::string reversed;
    std::string reversedExpected;
    for (int i = 0; i < 20; ++i) {
        key += "%p" + std::to_string(i) + "% ";
        expected += "v" + std::to_string(i) + " ";
        reversed += "%p" + std::to_string(19 - i) + "%,";
        reversedExpected += "v" + std::to_string(19 - i) + ",";
    }
    key += "%p3% %q%";
    expected += "v3 ???";
    cLIMessage m;
    m << key.c_str();
    for (int i = 0; i < 21; ++i)
        m << ("v" + std::to_string(i)).c_str(); // the 21st goes to the second %p3%: unused
    EXPECT_EQ(untranslated(m), expected);
    EXPECT_EQ(m.untranslatedLength(), expected.size());
    EXPECT_EQ(translated(m, (reversed + "%x").c_str()), reversedExpected + "???");
    EXPECT_EQ(translated(m, "\\%p1\\% %p1%\\"), "%p1% v1");
}

TEST(cLIMessageTest, HeldLengthFollowsKeyValuesAndClear) {
    cLIMessage m;
    m << "$KNTR$%a% of %bb%" << 12 << "xyz";
    // The key without its marker, the names "%a" and "%bb", the values.
    EXPECT_EQ(m.heldLength(), std::string("%a% of %bb%").size() + 2 + 2 + 3 + 3);
    m << "dropped";
    EXPECT_EQ(m.heldLength(), 11u + 10u);

    kovtest::cItemWriter writer;
    m >> writer;
    kovtest::cItemReader reader(writer.items);
    cLIMessage loaded = make("old %k%", {"long old value"});
    loaded << reader;
    EXPECT_EQ(loaded.heldLength(), m.heldLength());

    kstd::cNumberConversionFormat hex(16);
    loaded << hex;
    loaded.clear();
    EXPECT_EQ(loaded.heldLength(), 0u);
    EXPECT_TRUE(loaded.key().empty());
    EXPECT_EQ(loaded.numberConversionFormat().base(), 10u);
    // Like a new message: the first text is the key again, and translatable.
    loaded << "%n%!" << 255;
    EXPECT_EQ(untranslated(loaded), "255!");
    EXPECT_EQ(translated(loaded, "n=%n%"), "n=255");
    EXPECT_EQ(loaded.heldLength(), 4u + 2u + 3u);
}

TEST(cLIMessageTest, MarkerPrefixesSetTranslatability) {
    const cLIMessage translatable = make("$KTR$File %name% not found!", {"a.txt"});
    EXPECT_EQ(translatable.key(), "File %name% not found!");
    EXPECT_EQ(translated(translatable, "Datei %name% fehlt!"), "Datei a.txt fehlt!");

    cLIMessage notTranslatable;
    notTranslatable << "$KNTR$%count% items" << 3;
    EXPECT_EQ(notTranslatable.key(), "%count% items");
    EXPECT_EQ(translated(notTranslatable, "anything %count%"), "3 items");

    const cLIMessage plain = make("Plain %x%", {"y"});
    EXPECT_EQ(plain.key(), "Plain %x%");
    EXPECT_EQ(translated(plain, "Schlicht %x%"), "Schlicht y");
}

TEST(cLIMessageTest, ConstructorKeepsKeyVerbatim) {
    const cLIMessage m(kstd::cAsciiString("$KTR$Text"));
    EXPECT_EQ(m.key(), "$KTR$Text");
    EXPECT_EQ(untranslated(m), "$KTR$Text");
    EXPECT_EQ(translated(m, "Translated"), "Translated");

    // The key is set already, so the next text is a value.
    cLIMessage withValue(kstd::cAsciiString("$KNTR$A %v%"));
    withValue << "b";
    EXPECT_EQ(untranslated(withValue), "$KNTR$A b");
}

TEST(cLIMessageTest, EmptyKeyDropsValuesUntilAKeyArrives) {
    cLIMessage m;
    m << 5 << cString("unicode");
    EXPECT_EQ(m.key(), "");
    m << "Count %n%" << 7;
    EXPECT_EQ(untranslated(m), "Count 7");

    // A key that is empty after its marker leaves the message empty.
    cLIMessage marker;
    marker << "$KTR$"
           << "Now %x%"
           << "set";
    EXPECT_EQ(untranslated(marker), "Now set");
}

TEST(cLIMessageTest, NumbersUseTheMessageFormat) {
    cLIMessage m;
    m << "%a% %b% %c% %d% %e%" << -12 << 4000000000u << std::int64_t(-5000000000)
      << std::uint64_t(18446744073709551615ull);
    kstd::cNumberConversionFormat hex(16);
    m << hex << 255;
    hex.setBase(2); // the message keeps its own copy
    EXPECT_EQ(untranslated(m), "-12 4000000000 -5000000000 18446744073709551615 ff");
    EXPECT_EQ(m.numberConversionFormat().base(), 16u);

    const cLIMessage defaults;
    EXPECT_EQ(&defaults.numberConversionFormat(),
              &kstd::cNumberConversionFormat::getGlobalDefaultNumberConversionFormat());

    kstd::cNumberConversionFormat twoDigits;
    twoDigits.setPrecision(2);
    cLIMessage d;
    d << "%x%" << twoDigits << 1.5;
    kstd::cAsciiString expected;
    expected.addDouble(1.5, twoDigits);
    EXPECT_EQ(untranslated(d), expected.c_str());
}

TEST(cLIMessageTest, TextConversionsReplaceNonAscii) {
    cString unicodeValue("x");
    unicodeValue.append(0x20ACu); // euro sign
    cLIMessage m;
    m << "Price %p%" << unicodeValue << kstd::cAsciiString("\xe4");
    cString out;
    m.untranslated(out);
    ASSERT_EQ(out.length(), 8u);
    EXPECT_EQ(out[7], 0x20ACu);
    kstd::cAsciiString asciiOut("old content");
    m.untranslated(asciiOut);
    EXPECT_EQ(asciiOut, "Price x?");

    // A byte above 127 in an 8-bit value becomes "?".
    cLIMessage bytes;
    bytes << "%v%" << kstd::cAsciiString("a\xe4");
    EXPECT_EQ(untranslated(bytes), "a?");
}

TEST(cLIMessageTest, TranslateAcceptsItsOutputAsText) {
    const cLIMessage m = make("%a%-%b%", {"1", "2"});
    cString text("%b%+%a%");
    m.translate(text, text);
    EXPECT_EQ(ascii(text), "2+1");
}

TEST(cLIMessageTest, CopiesAreDeep) {
    cLIMessage original = make("%a% %b%", {"1"});
    kstd::cNumberConversionFormat hex(16);
    original << hex;

    cLIMessage copy(original);
    copy << 255;
    EXPECT_EQ(untranslated(copy), "1 ff");
    EXPECT_EQ(untranslated(original), "1 ???");

    cLIMessage assigned;
    assigned = original;
    original << "2";
    EXPECT_EQ(untranslated(assigned), "1 ???");
    EXPECT_EQ(assigned.numberConversionFormat().base(), 16u);

    cLIMessage other = make("other %o%", {"x"});
    other.swap(assigned);
    EXPECT_EQ(untranslated(other), "1 ???");
    EXPECT_EQ(untranslated(assigned), "other x");
}

TEST(cLIMessageTest, RecordHoldsKeyCursorFlagAndValues) {
    cLIMessage m;
    m << "$KNTR$%a% of %b%" << 3;
    kovtest::cItemWriter writer;
    m >> writer;
    const std::vector<std::string> expected = {"open:(none)", "open:(none)", "ascii:%a% of %b%",
                                               "u32:3",       "bool:0",      "open:(none)",
                                               "ascii:%a",    "ucs:3",       "u32:1",
                                               "close",       "close",       "close"};
    EXPECT_EQ(writer.strs(), expected);
}

TEST(cLIMessageTest, ReloadedMessageRendersAndBindsLikeTheStoredOne) {
    cLIMessage m;
    m << "$KTR$%a% of %b% at %c%"
      << "one" << 2.0;
    kovtest::cItemWriter writer;
    m >> writer;

    kovtest::cItemReader reader(writer.items);
    cLIMessage loaded;
    kstd::cNumberConversionFormat hex(16);
    loaded << "old %key%"
           << "value" << hex;
    loaded << reader;
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(loaded.key(), m.key());
    EXPECT_EQ(untranslated(loaded), untranslated(m));
    EXPECT_EQ(translated(loaded, "%c%/%a%"), translated(m, "%c%/%a%"));

    // The cursor came along: the next value goes to %c%. The own format stays.
    loaded << 255;
    EXPECT_EQ(translated(loaded, "%c%"), "ff");
    EXPECT_EQ(loaded.numberConversionFormat().base(), 16u);

    // Not translatable survives, too.
    cLIMessage fixed;
    fixed << "$KNTR$fixed";
    kovtest::cItemWriter fixedWriter;
    fixed >> fixedWriter;
    kovtest::cItemReader fixedReader(fixedWriter.items);
    cLIMessage fixedLoaded;
    fixedLoaded << fixedReader;
    EXPECT_EQ(translated(fixedLoaded, "other"), "fixed");
}

TEST(cLIMessageTest, FailedLoadLeavesMessageUnchanged) {
    cLIMessage m = make("%a% %b%", {"x", "y"});
    kovtest::cItemWriter writer;
    m >> writer;
    std::vector<kovtest::cItem> truncated(writer.items.begin(), writer.items.end() - 5);

    cLIMessage target = make("keep %k%", {"me"});
    kovtest::cItemReader reader(truncated);
    EXPECT_THROW(target << reader, kstd::cRuntimeException);
    EXPECT_EQ(untranslated(target), "keep me");
    EXPECT_EQ(target.key(), "keep %k%");
}

TEST(cLIMessageTest, AnErrorCodeShowsTheSystemsTextAndTravelsAsItsCode) {
    cLIMessage m;
    m << "$KTR$Error: %error% (%n%)" << kucs::cOSErrorCode{ENOENT} << 3;
    const std::string english = kpi::cPlatform::osFileIOErrorString(ENOENT).c_str();
    EXPECT_EQ(untranslated(m), "Error: " + english + " (3)");
    EXPECT_EQ(m.untranslatedLength(), untranslated(m).size());
    EXPECT_EQ(translated(m, "%error%!"), english + "!");

    kovtest::cItemWriter writer;
    m >> writer;
    kovtest::cItemReader reader(writer.items);
    cLIMessage loaded;
    loaded << reader;
    ASSERT_TRUE(loaded.holdsOSErrorCodes());
    EXPECT_EQ(untranslated(loaded), untranslated(m));
    loaded.resolveOSErrorCodes([](int code) { return cString("code ").addNum32(code); });
    EXPECT_FALSE(loaded.holdsOSErrorCodes());
    EXPECT_EQ(translated(loaded, "%n%: %error%"), "3: code " + std::to_string(ENOENT));
    EXPECT_FALSE(make("%a%", {"x"}).holdsOSErrorCodes());
}
