// ksa::cSerializeXML through the extension: the exact text of every kind of element, labels
// that are no element names, dropped contexts and labels, restarting documents, and what it
// refuses to write.
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cstring.h"
#include "../support/specialfiles.h"
#include "xmltesthelpers.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

using kovxml::declaration;
using kovxml::documentOf;
using kovxml::newWriter;
using ksa::cAbstractSerializer;
using ksa::cContext;

/// The document of the root "Root" around body.
std::string rootDocument(const std::string& body) {
    return declaration + "<Root>\n" + body + "</Root>\n";
}

kucs::cString unicode(std::initializer_list<unsigned int> codePoints) {
    kucs::cString s;
    for (unsigned int c : codePoints)
        s.append(c);
    return s;
}

TEST(cSerializeXMLTest, WritesOneLinePerElement) {
    struct cCase {
        const char* name;
        std::function<void(cAbstractSerializer&)> write;
        const char* body;
    };
    const cCase cases[] = {
        {"unlabelled value", [](cAbstractSerializer& s) { s.store(5u); },
         "    <UInt32>5</UInt32>\n"},
        {"integers",
         [](cAbstractSerializer& s) {
             s.store(INT_MIN);
             s.store(std::uint64_t{UINT64_MAX});
             s.store(std::int64_t{INT64_MIN});
             s.store(static_cast<signed char>(-128));
             s.store(static_cast<unsigned char>(255));
             s.store(static_cast<short>(-3)); // 16-bit values travel as 32-bit ones
         },
         "    <Int32>-2147483648</Int32>\n    <UInt64>18446744073709551615</UInt64>\n"
         "    <Int64>-9223372036854775808</Int64>\n    <Char>#-128</Char>\n"
         "    <UChar>#255</UChar>\n    <Int32>-3</Int32>\n"},
        {"bool and double",
         [](cAbstractSerializer& s) {
             s.store(true);
             s.store(false);
             s.store(-2.5);
         },
         "    <Bool>true</Bool>\n    <Bool>false</Bool>\n    <Double>-2.5</Double>\n"},
        {"escaped strings",
         [](cAbstractSerializer& s) {
             s.store(kstd::cAsciiString("a<b>&\"'\t\n\r\x7f\xe9"));
             s.store(unicode({'x', 0xE9, 0x20AC, 0x1F600}));
         },
         "    "
         "<AsciiString>a&lt;b&gt;&amp;&quot;&apos;&#x09;&#x0A;&#x0D;\x7f\xc3\xa9</AsciiString>\n"
         "    <UCString>x\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80</UCString>\n"},
        {"blanks that condensing would change",
         [](cAbstractSerializer& s) {
             s.store(kstd::cAsciiString(" a b  c "));
             s.store(kstd::cAsciiString(" "));
             s.store(unicode({' ', ' '}));
         },
         "    <AsciiString>&#x20;a b&#x20;&#x20;c&#x20;</AsciiString>\n"
         "    <AsciiString>&#x20;</AsciiString>\n    <UCString>&#x20;&#x20;</UCString>\n"},
        {"empty string", [](cAbstractSerializer& s) { s.store(kstd::cAsciiString("")); },
         "    <AsciiString></AsciiString>\n"},
        {"labelled value", [](cAbstractSerializer& s) { s.newLabel("Count").store(1u); },
         "    <Count Type=\"UInt32\">1</Count>\n"},
        {"label given twice",
         [](cAbstractSerializer& s) { s.newLabel("A").newLabel("B").store(2); },
         "    <A Type=\"Tag\" />\n    <B Type=\"Int32\">2</B>\n"},
        {"contexts",
         [](cAbstractSerializer& s) {
             s.newLabel("Item");
             cContext item(s.newContext("Module"));
             cContext plain(s.newContext("Plain"));
             cContext untyped(s.newContext(nullptr));
             s.store(true);
             untyped.release();
             plain.release();
             s.newLabel("Inner");
             cContext inner(s.newContext(nullptr));
             inner.release();
             item.release();
         },
         "    <Item ContextType=\"Module\">\n        <Plain>\n            <Section>\n"
         "                <Bool>true</Bool>\n            </Section>\n        </Plain>\n"
         "        <Inner ContextType=\"Section\">\n        </Inner>\n    </Item>\n"},
        {"blocks",
         [](cAbstractSerializer& s) {
             std::string bytes;
             for (int i = 0; i < 36; ++i)
                 bytes += static_cast<char>(i * 7);
             s.storeBlock(bytes.data(), 36);
             s.newLabel("Empty").storeBlock(nullptr, 0);
         },
         "    <RawByteArray Size=\"36\">\n"
         "        00070e151c232a31383f464d545b626970777e858c939aa1a8afb6bdc4cbd2d9e0e7ee\n"
         "        f5\n    </RawByteArray>\n"
         "    <Empty Type=\"RawByteArray\" Size=\"0\">\n    </Empty>\n"},
        {"labels that are no element names",
         [](cAbstractSerializer& s) {
             s.newLabel("0").store(1u);
             s.newLabel("$a b&").newLabel("").store(2u);
             s.newLabel("\xe9").storeBlock("\x01", 1);
         },
         "    <Labelled Label=\"0\" Type=\"UInt32\">1</Labelled>\n"
         "    <Labelled Label=\"$a b&amp;\" Type=\"Tag\" />\n"
         "    <Labelled Label=\"\" Type=\"UInt32\">2</Labelled>\n"
         "    <Labelled Label=\"\xc3\xa9\" Type=\"RawByteArray\" Size=\"1\">\n        01\n"
         "    </Labelled>\n"},
        {"context labels that read as values",
         [](cAbstractSerializer& s) {
             s.newLabel("Tag");
             cContext tag(s.newContext("C"));
             tag.release();
             s.newLabel("UInt32").store(3u); // a value label needs no other form
         },
         "    <Labelled Label=\"Tag\" ContextType=\"C\">\n    </Labelled>\n"
         "    <UInt32 Type=\"UInt32\">3</UInt32>\n"},
        {"labels left pending",
         [](cAbstractSerializer& s) {
             {
                 cContext c(s.newContext("C"));
                 s.newLabel("lost");
                 s.releaseCurrentContext();
             }
             s.newLabel("lostToo");
         },
         "    <C>\n    </C>\n"},
        {"context dropped without release",
         [](cAbstractSerializer& s) {
             s.store(1u);
             {
                 cContext c(s.newContext("Dropped"));
                 s.store(2u);
             }
             s.store(3u);
         },
         "    <UInt32>1</UInt32>\n    <UInt32>3</UInt32>\n"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto writer = newWriter();
        c.write(*writer);
        EXPECT_EQ(documentOf(*writer), rootDocument(c.body));
    }
}

TEST(cSerializeXMLTest, DoublesReadBackBitForBit) {
    struct cCase {
        double value;
        const char* text; // the element's text, or null where only the round trip counts
    };
    const double inf = std::numeric_limits<double>::infinity();
    const cCase cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1e-20, "1e-20"},
        {1e-300, "1e-300"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {-DBL_MIN, "-2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {1e300, "1e+300"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {-DBL_MAX, "-1.7976931348623157e+308"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456789.125, "123456789.125"},
        {inf, "+inf"},
        {-inf, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    std::vector<double> values;
    for (const cCase& c : cases)
        values.push_back(c.value);
    std::mt19937_64 random(7);
    while (values.size() < 5000) {
        const double d = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        if (std::isfinite(d))
            values.push_back(d);
    }

    auto writer = newWriter();
    for (double d : values)
        writer->store(d);
    const std::string document = documentOf(*writer);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NE(document.find(std::string("<Double>") + c.text + "</Double>"), std::string::npos);
    }
    auto reader = kovxml::newReader(document);
    for (double expected : values) {
        SCOPED_TRACE(expected);
        double read = 0;
        reader->load(read);
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(read));
        else
            EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected));
    }
}

TEST(cSerializeXMLTest, DoublesWrittenBeforeStayReadable) {
    struct cCase {
        const char* text;
        double value;
    };
    const cCase cases[] = {
        {"2.25", 2.25},
        {"-2.5", -2.5},
        {"0", 0.0},
        {"+3", 3.0},
        {"1.5000000000", 1.5},
        {"1e3", 1000.0},
        {"1E-2", 0.01},
        {"1e999", std::numeric_limits<double>::infinity()},
        {"+inf", std::numeric_limits<double>::infinity()},
        {"-inf", -std::numeric_limits<double>::infinity()},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto reader =
            kovxml::newReader(std::string("<Root><Double>") + c.text + "</Double></Root>");
        double read = -1;
        reader->load(read);
        EXPECT_EQ(read, c.value);
    }
    auto reader = kovxml::newReader("<Root><Double>nan</Double></Root>");
    double read = 0;
    reader->load(read);
    EXPECT_TRUE(std::isnan(read));
}

TEST(cSerializeXMLTest, DataWritesTheRootEndTagOnce) {
    auto writer = newWriter("Config");
    writer->store(1u);
    const std::string first = documentOf(*writer);
    EXPECT_EQ(first, declaration + "<Config>\n    <UInt32>1</UInt32>\n</Config>\n");
    EXPECT_EQ(documentOf(*writer), first);
}

TEST(cSerializeXMLTest, ClearRewindAndSwapDataKeepTheDocumentWellFormed) {
    auto writer = newWriter();
    writer->store(1u);
    {
        cContext c(writer->newContext("C"));
        writer->store(2u);
        EXPECT_THROW(writer->clear(), kstd::cBugException);
        EXPECT_THROW((void)writer->data(), kstd::cBugException);
        writer->rewind(); // empties the open context only
        writer->store(3u);
        c.release();
    }
    EXPECT_EQ(
        documentOf(*writer),
        rootDocument("    <UInt32>1</UInt32>\n    <C>\n        <UInt32>3</UInt32>\n    </C>\n"));

    writer->rewind(); // after data(): the root element is open again
    writer->store(4u);
    EXPECT_EQ(documentOf(*writer), rootDocument("    <UInt32>4</UInt32>\n"));

    kovxml::tByteArray taken = kovxml::bytesOf("old bytes of the caller");
    writer->swapData(taken);
    EXPECT_EQ(std::string(taken.data(), taken.length()), rootDocument("    <UInt32>4</UInt32>\n"));
    writer->store(5u);
    EXPECT_EQ(documentOf(*writer), rootDocument("    <UInt32>5</UInt32>\n"));

    writer->clear();
    writer->store(6u);
    EXPECT_EQ(documentOf(*writer), rootDocument("    <UInt32>6</UInt32>\n"));
}

TEST(cSerializeXMLTest, RefusesWhatXMLCannotCarryAndKeepsTheOutput) {
    struct cCase {
        const char* name;
        std::function<void(cAbstractSerializer&)> write;
    };
    const cCase cases[] = {
        {"control byte", [](cAbstractSerializer& s) { s.store(kstd::cAsciiString("a\x01")); }},
        {"escape byte", [](cAbstractSerializer& s) { s.store(kstd::cAsciiString("\x1b[0m")); }},
        {"zero code point",
         [](cAbstractSerializer& s) {
             s.store(unicode({'a', 0}));
         }},
        {"surrogate", [](cAbstractSerializer& s) { s.store(unicode({0xD800})); }},
        {"non-character", [](cAbstractSerializer& s) { s.store(unicode({0xFFFE})); }},
        {"beyond Unicode", [](cAbstractSerializer& s) { s.store(unicode({0x110000})); }},
        {"control byte in a label", [](cAbstractSerializer& s) { s.newLabel("\x02"); }},
        {"context type no name", [](cAbstractSerializer& s) { (void)s.newContext("1st"); }},
        {"empty context type", [](cAbstractSerializer& s) { (void)s.newContext(""); }},
        {"context type with colon", [](cAbstractSerializer& s) { (void)s.newContext("a:b"); }},
        {"context type read as value", [](cAbstractSerializer& s) { (void)s.newContext("Bool"); }},
        {"context type read as tag", [](cAbstractSerializer& s) { (void)s.newContext("Tag"); }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto writer = newWriter();
        writer->store(1u);
        EXPECT_THROW(c.write(*writer), kstd::cRuntimeException);
        writer->store(2u);
        EXPECT_EQ(documentOf(*writer),
                  rootDocument("    <UInt32>1</UInt32>\n    <UInt32>2</UInt32>\n"));
    }

    auto writer = newWriter();
    try {
        writer->store(kstd::cAsciiString("\x07"));
        FAIL() << "written";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to write the character 0x07 to an XML "
                                             "document: XML 1.0 cannot carry it!");
    }
    EXPECT_THROW((void)newWriter("no root"), kstd::cRuntimeException);
}

} // namespace

// The settings are saved through the serializer's storeToFile: a settings file that is a
// device or a FIFO, or that links to one or to another user's file, is refused and stays.
TEST(cSerializeXMLTest, SettingsSaveRefusesDevicesFifosAndLinksToOtherUsersFiles) {
    kovtest::cTempDir dir;
    const std::string file = dir.path("kovqthost-settings.xml");
    kovtest::expectSavesRefused(file, [&](const kovtest::cSpecialCase&) {
        auto writer = newWriter("Settings");
        writer->newLabel("AutoSaveSettings");
        writer->store(true);
        try {
            writer->storeToFile(kucs::cString(file.c_str()));
            ADD_FAILURE() << "saved";
        } catch (const kstd::cAbstractException& e) {
            EXPECT_TRUE(kovxml::startsWith(kovxml::chainOf(e),
                                           "Unable to write to file \"" + file + "\"! | "))
                << kovxml::chainOf(e);
        }
    });
}
