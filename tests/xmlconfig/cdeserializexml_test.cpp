// cDeserializeXML through the extension: the element rules, value texts and byte blocks,
// empty input, files, and the error chains of bad documents.
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/ctextparseexception.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/cstring.h"
#include "../support/specialfiles.h"
#include "xmltesthelpers.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using kovxml::readError;
using kovxml::treeOf;

std::string inRoot(const std::string& body) { return "<Root>" + body + "</Root>"; }

TEST(cDeserializeXMLTest, ReadsElementsByTheirRules) {
    struct cCase {
        const char* body;
        const char* tree;
    };
    const cCase cases[] = {
        {"<UInt32>5</UInt32>", "u32:5"},
        {"<X Type=\"UInt32\">7</X>", "@X u32:7"},
        // An unknown value type makes a context; texts inside contexts are ignored.
        {"<Name Type=\"Unknown\">text</Name>", "Name{}"},
        {"<X Type=\"UInt32\" Size=\"2\">0a ff</X>", "@X B[0aff]"},
        {"<RawByteArray Size=\"0\">not read</RawByteArray>", "B[]"},
        {"<RawByteArray Size=\"3\">\n  0A\n  Ff10  \n</RawByteArray>", "B[0aff10]"},
        {"<UChar>#-1</UChar><Char>#255</Char><UChar> #7 </UChar>", "uc:255 c:-1 uc:7"},
        {"<UInt32>0x10</UInt32><UInt32>4294967297</UInt32><Int32>-2</Int32>",
         "u32:16 u32:1 i32:-2"},
        {"<UInt64>18446744073709551615</UInt64><Int64>-9</Int64><Double>2.25</Double>",
         "u64:18446744073709551615 i64:-9 d:2.25"},
        {"<Bool>true</Bool><Bool>True</Bool>", "b:true b:false"},
        // Beyond a type's range, as the format reads numbers: integers wrap to their low
        // bits, a double beyond the largest is infinite, a Bool is true for "true" only.
        {"<Int64>100000000000000000000000000</Int64><Int32>4294967296</Int32>"
         "<UInt32>-1</UInt32><Double>1e99999</Double><Bool>maybe</Bool>",
         "i64:-2537764290115403776 i32:0 u32:4294967295 d:inf b:false"},
        {"<T Type=\"Tag\" /><Tag/>", "@T @Tag"},
        {"<L ContextType=\"C\"><UInt32>1</UInt32>text<!-- note --></L><Section></Section>",
         "@L C{u32:1} Section{}"},
        {"<AsciiString/><AsciiString>  a \t\n b  </AsciiString>", "A\"\" A\"a b\""},
        {"<AsciiString>a&#x20;&#32;b&#x0A; </AsciiString>", "A\"a  b\\x0A\""},
        {"<AsciiString>&lt;&amp;&unknown;&#0;&#xD800;&amp</AsciiString>",
         "A\"<&&unknown;&#0;&#xD800;&amp\""},
        {"<AsciiString>\xc3\xa9\xe2\x82\xac</AsciiString>", "A\"\\xE9\\xE2\\x82\\xAC\""},
        {"<AsciiString><![CDATA[ a  <b> ]]></AsciiString>", "A\" a  <b> \""},
        {"<UCString>\xc3\xa9&#x20AC;</UCString><UCString></UCString>", "U\"\\uE9;\\u20AC;\" U\"\""},
        {"<Labelled Label=\"0\" Type=\"UInt32\">1</Labelled><Labelled Type=\"Int32\">2</Labelled>",
         "@0 u32:1 @Labelled i32:2"},
        {"<Labelled Label=\"UInt32\" ContextType=\"C\"/>", "@UInt32 C{}"},
        // Equal names are read into one string: emptying one type leaves the others.
        {"<A/><A ContextType=\"\"/><B ContextType=\"A\"><A ContextType=\"B\"/></B>",
         "A{} @A Section{} @B A{@A B{}}"},
        {"<!-- comment -->text", ""},
        // A value is all its texts and CDATA sections together; comments add nothing.
        {"<UCString>Hello <!-- note --> world</UCString>", "U\"Hello world\""},
        {"<UCString>Hello <![CDATA[<b>]]> world</UCString>", "U\"Hello <b> world\""},
        {"<AsciiString> a<!-- x -->b <![CDATA[]]> c&amp;<![CDATA[ d ]]></AsciiString>",
         "A\"ab c& d \""},
        {"<UInt32><!-- n -->1<!-- m -->2</UInt32><Bool>tr<!-- -->ue</Bool>", "u32:12 b:true"},
        {"<B Size=\"2\">0a<!-- c --> <![CDATA[ff]]></B>", "B[0aff]"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(treeOf(inRoot(c.body)), c.tree);
    }
}

TEST(cDeserializeXMLTest, AFoundLabelLeavesTheReaderAtTheElementItNames) {
    const std::string document = inRoot("<A Type=\"UInt32\">1</A>"
                                        "<Rec ContextType=\"page\"><UInt32>2</UInt32></Rec>"
                                        "<Unnamed ContextType=\"\"/>"
                                        "<T Type=\"Tag\"/><U Type=\"Tag\"/>"
                                        "<Last Type=\"Tag\"/>");
    struct cCase {
        const char* label;
        bool context;
        bool label2; // whether another label stands next
        bool end;
        const char* contextType; // of the next context, when one stands next
    };
    const cCase cases[] = {
        {"A", false, false, false, nullptr},
        {"Rec", true, false, false, "page"},
        {"Unnamed", true, false, false, ""}, // a context whose type name is empty
        {"T", false, true, false, nullptr},
        {"Last", false, false, true, nullptr},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto reader = kovxml::newReader(document);
        ksa::cAbstractDeserializer& d = reader->findLabel(c.label);
        EXPECT_EQ(d.isContext(), c.context);
        EXPECT_EQ(d.isLabel(), c.label2);
        EXPECT_EQ(d.eoc(), c.end);
        if (c.contextType != nullptr) {
            EXPECT_EQ(std::string(d.getNextContextTypeName().c_str()), c.contextType);
        }
        if (c.label2) {
            EXPECT_EQ(std::string(d.getNextLabelName().c_str()), "U");
        }
    }
    // The same label found twice in a row stays found; the value after it is read once.
    auto reader = kovxml::newReader(document);
    unsigned int value = 0;
    reader->findLabel("Rec");
    reader->findLabel("A").load(value);
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(reader->findLabel("Rec").isContext());
    EXPECT_TRUE(reader->findLabel("Rec").isContext());
}

TEST(cDeserializeXMLTest, BadDocumentsGiveTheirErrorChains) {
    struct cCase {
        std::string document;
        const char* chain;
    };
    const std::string unable = "Error parsing xml data! | Unable to read type ";
    const cCase cases[] = {
        {inRoot("<UInt32/>"), "\"UInt32\"! | Value expected!"},
        {inRoot("<Bool><x/></Bool>"), "\"Bool\"! | A single text expected!"},
        // An element inside a value is refused, wherever it stands and whatever the type.
        {inRoot("<UCString>Hello <b>bold</b> world</UCString>"),
         "\"UCString\"! | A single text expected!"},
        {inRoot("<AsciiString><x/></AsciiString>"), "\"AsciiString\"! | A single text expected!"},
        {inRoot("<UInt32>1<x/></UInt32>"), "\"UInt32\"! | A single text expected!"},
        {inRoot("<UInt32><!-- only a comment --></UInt32>"), "\"UInt32\"! | Value expected!"},
        {inRoot("<Char>5</Char>"), "\"Char\"! | Invalid character 5!"},
        {inRoot("<UInt32>12a</UInt32>"),
         "\"UInt32\"! | Invalid decimal number (\"12a\"). Character at index 2 not points to "
         "digit!"},
        {inRoot("<B Type=\"X\" Size=\"2\">0a f 1</B>"), "\"B\"! | Invalid hex data!"},
        {inRoot("<B Size=\"1\">0a&#x20;</B>"), "\"B\"! | Invalid hex data!"},
        {inRoot("<B Size=\"1\">0a ff</B>"), "\"B\"! | Size of hex data is inconsistent!"},
        {inRoot("<B Size=\"3\">0a ff</B>"),
         "\"B\"! | More data to deserialize an array of bytes! Read: 2 but 3 expected!"},
        {inRoot("<B Size=\"4294967296\">0a</B>"),
         "\"B\"! | More data to deserialize an array of bytes! Read: 1 but 4294967296 "
         "expected!"},
        // Three digits for two bytes: the range error of reading one past the text.
        {inRoot("<B Size=\"2\">0aF</B>"),
         "\"B\"! | Index out of range in tArray / at. The index should be between 0 - 2 but is 3!"},
        {inRoot("<A><B Size=\"1\"> f</B></A>"),
         "\"A\"! | Unable to read type \"B\"! | Index out of range in tArray / at. The index "
         "should be between 0 - 0 but is 1!"},
        {inRoot("<A><B><UInt32>x1</UInt32></B></A>"),
         "\"A\"! | Unable to read type \"B\"! | Unable to read type \"UInt32\"! | Invalid "
         "decimal number (\"x1\"). Character at index 0 not points to digit!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(readError(c.document), unable + c.chain);
    }

    struct cPrefixCase {
        std::string document;
        const char* prefix;
    };
    const cPrefixCase prefixCases[] = {
        {"<Root><a></Root>", "Error parsing xml data! | Syntax error in XML document line 1:0 "
                             "| Error (\"Error=XML_ERROR_MISMATCHED_ELEMENT"},
        {"<Root>\n<a>", "Error parsing xml data! | Syntax error in XML document line 2:0"},
        {std::string("\0<Root/>", 8), "Error parsing xml data! | Syntax error in XML document "
                                      "line 1:0 | Error (\"Error=XML_ERROR_EMPTY_DOCUMENT"},
        {"<?xml version=\"1.0\"?><!-- nothing -->",
         "Error parsing xml data! | The XML document has no root element!"},
        {inRoot("<B Size=\"2\">0aF</B>"),
         "Error parsing xml data! | Unable to read type \"B\"! | "},
        {inRoot("<B Size=\"2\">0a0g</B>"),
         "Error parsing xml data! | Unable to read type \"B\"! | "},
        {inRoot("<UCString>\xff</UCString>"),
         "Error parsing xml data! | Unable to read type \"UCString\"! | "},
    };
    for (const cPrefixCase& c : prefixCases) {
        SCOPED_TRACE(c.document);
        const std::string chain = readError(c.document);
        EXPECT_TRUE(kovxml::startsWith(chain, c.prefix)) << chain;
    }
}

TEST(cDeserializeXMLTest, ErrorsGiveTheRowOfTheElement) {
    try {
        (void)kovxml::newReader("<Root>\n\n  <UInt32>x</UInt32>\n</Root>");
        FAIL() << "read";
    } catch (const kstd::cAbstractException& e) {
        const auto* parse = dynamic_cast<const kstd::cTextParseException*>(e.history());
        ASSERT_NE(parse, nullptr);
        EXPECT_EQ(parse->row(), 3u);
        EXPECT_EQ(parse->column(), 0u);
        EXPECT_EQ(kovtest::textOf(parse->format()), "XML");
    }
}

// Each element a failure happened in adds one "Unable to read type" with its own row,
// outermost first, whatever siblings were read before it.
TEST(cDeserializeXMLTest, NestedErrorsNameEveryEnclosingElement) {
    const std::string document = "<Root>\n"                        // 1
                                 "  <A><UInt32>1</UInt32></A>\n"    // 2
                                 "  <B>\n"                          // 3
                                 "    <C ContextType=\"T\">\n"      // 4
                                 "      <UInt32>2</UInt32>\n"       // 5
                                 "      <D Size=\"2\">0aF</D>\n"    // 6
                                 "    </C>\n"                       // 7
                                 "  </B>\n"                         // 8
                                 "</Root>\n";
    try {
        (void)kovxml::newReader(document);
        FAIL() << "read";
    } catch (const kstd::cRuntimeException& e) {
        std::vector<std::string> texts;
        std::vector<unsigned int> rows;
        const kstd::cAbstractException* x = e.history();
        for (; x != nullptr; x = x->history()) {
            const auto* parse = dynamic_cast<const kstd::cTextParseException*>(x);
            if (parse == nullptr)
                break;
            texts.push_back(kovtest::exceptionText(*parse));
            rows.push_back(parse->row());
        }
        EXPECT_EQ(texts, (std::vector<std::string>{"Unable to read type \"B\"!",
                                                   "Unable to read type \"C\"!",
                                                   "Unable to read type \"D\"!"}));
        EXPECT_EQ(rows, (std::vector<unsigned int>{3, 4, 6}));
        ASSERT_NE(x, nullptr);
        EXPECT_NE(dynamic_cast<const kstd::cOutOfRangeException*>(x), nullptr);
        EXPECT_EQ(x->history(), nullptr);
    }
}

/// The last place in the chain of e: "file:row", or ":row" without a file; "none" when the
/// chain has none.
std::string placeOf(const kstd::cAbstractException& e) {
    std::string place = "none";
    for (const kstd::cAbstractException* x = &e; x != nullptr; x = x->history())
        if (const auto* parse = dynamic_cast<const kstd::cTextParseException*>(x))
            place = kovtest::utf8(parse->fileName()) + ":" + std::to_string(parse->row());
    return place;
}

TEST(cDeserializeXMLTest, FailedReadsNameTheRowOfTheElement) {
    const std::string document = "<Root>\n"                                   // 1
                                 "  <Global ContextType=\"Global\">\n"        // 2
                                 "    <Version Type=\"UInt32\">1</Version>\n" // 3
                                 "  </Global>\n"                              // 4
                                 "  <Startup>\n"                              // 5
                                 "    <Name Type=\"UCString\">x</Name>\n"     // 6
                                 "  </Startup>\n"                             // 7
                                 "</Root>\n";
    struct cCase {
        const char* name;
        std::function<void(ksa::cAbstractDeserializer&)> read;
        const char* message; // the first text of the chain, unchanged
        const char* place;
    };
    const cCase cases[] = {
        {"context of another type",
         [](ksa::cAbstractDeserializer& d) {
             {
                 ksa::cContext global(d.getContext("Global"));
                 global.release();
             }
             (void)d.getContext("StartUp");
         },
         "Type mismatch: Expecting type \"StartUp\" but got object of type \"Startup\"!", ":5"},
        {"value of another type",
         [](ksa::cAbstractDeserializer& d) {
             ksa::cContext global(d.getContext("Global"));
             kstd::cAsciiString version;
             d.findLabel("Version").load(version);
         },
         "Type mismatch: Expecting type \"AsciiString\" but got object of type \"UInt32\"!", ":3"},
        {"end of a context",
         [](ksa::cAbstractDeserializer& d) {
             ksa::cContext global(d.getContext("Global"));
             unsigned int version = 0;
             d.load(version);
             d.load(version);
         },
         "End of context / stream!", ":2"},
        {"label missing",
         [](ksa::cAbstractDeserializer& d) {
             ksa::cContext global(d.getContext("Global"));
             (void)d.findLabel("Missing");
         },
         "Label Missing not found in current context!", ":2"},
        {"end of the root",
         [](ksa::cAbstractDeserializer& d) {
             d.releaseCurrentContext(); // nothing at the top level
             for (const char* type : {"Global", "Startup"}) {
                 ksa::cContext context(d.getContext(type));
                 context.release();
             }
             (void)d.getNextContextTypeName();
         },
         "End of context / stream!", ":1"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto reader = kovxml::newReader(document);
        try {
            c.read(*reader);
            ADD_FAILURE() << "read";
        } catch (const kstd::cAbstractException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.message);
            EXPECT_EQ(placeOf(e), c.place);
        }
    }

    // The exception keeps its type, and a reader of a file names the file.
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("app.xml"), document);
    auto reader =
        kpi::system().coreExtensionMgr.createDeserializer("XML-Config", dir.str("app.xml"));
    try {
        (void)reader->getContext("StartUp");
        FAIL() << "read";
    } catch (const kstd::cTypeMissmatchException& e) {
        EXPECT_EQ(placeOf(e), dir.path("app.xml") + ":2");
        EXPECT_EQ(kovxml::chainOf(e), "Type mismatch: Expecting type \"StartUp\" but got object "
                                      "of type \"Global\"! | Found in line 2 of \"" +
                                          dir.path("app.xml") + "\"!");
    }
}

TEST(cDeserializeXMLTest, ParseErrorsOfAFileNameTheFile) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("bad.xml"), "<Root>\n  <UInt32>x</UInt32>\n</Root>\n");
    kovtest::writeFile(dir.path("broken.xml"), "<Root>\n\n  <a>\n</Root>\n");
    const struct {
        const char* file;
        std::string place;
    } cases[] = {{"bad.xml", dir.path("bad.xml") + ":2"},
                 {"broken.xml", dir.path("broken.xml") + ":3"}}; // tinyxml2: the open tag
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        kovtest::cDebugCapture quiet;
        try {
            (void)kpi::system().coreExtensionMgr.createDeserializer("XML-Config", dir.str(c.file));
            ADD_FAILURE() << "read";
        } catch (const kstd::cAbstractException& e) {
            EXPECT_EQ(placeOf(e), c.place);
        }
    }
}

TEST(cDeserializeXMLTest, NestingBeyondTheParserLimitIsASyntaxError) {
    std::string deep;
    for (int i = 0; i < 150; ++i)
        deep += "<C>";
    for (int i = 0; i < 150; ++i)
        deep += "</C>";
    const std::string chain = readError(deep);
    EXPECT_TRUE(kovxml::startsWith(chain, "Error parsing xml data! | Syntax error in XML "
                                          "document line 1:0 | Error (\"Error=XML_ELEMENT_DEPTH"))
        << chain;
}

/// An element E with count attributes.
std::string withAttributes(std::size_t count) {
    std::string e = "<E";
    for (std::size_t i = 0; i < count; ++i)
        e += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return e + "/>";
}

TEST(cDeserializeXMLTest, AnElementWithFarMoreAttributesThanTheFormatUsesIsRefused) {
    const std::string refused =
        "Error parsing xml data! | Element \"E\" in XML document line 2 has more than 64 "
        "attributes!";
    // The parser alone would spend seconds on 20,000 attributes; the check refuses them in
    // one pass before it.
    const struct {
        std::string document;
        const char* chain; // "none" when the document is read
    } cases[] = {
        {"<Root>\n" + withAttributes(64) + "</Root>", "none"},
        {"<Root>\n" + withAttributes(65) + "</Root>", refused.c_str()},
        {"<Root>\n" + withAttributes(20000) + "</Root>", refused.c_str()},
        // Signs inside quoted values, comments, CDATA sections and texts count for nothing.
        {inRoot("<E v=\"" + std::string(100, '=') + "\" w='" + std::string(100, '=') + "'/>"),
         "none"},
        {inRoot("<!-- " + withAttributes(100) + " -->"), "none"},
        {inRoot("<AsciiString><![CDATA[" + withAttributes(100) + "]]></AsciiString>"), "none"},
        {inRoot("<AsciiString>" + std::string(100, '=') + "</AsciiString>"), "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document.substr(0, 80));
        EXPECT_EQ(readError(c.document), c.chain);
    }
}

TEST(cDeserializeXMLTest, EmptyBytesAreAnEmptyDocumentButAnEmptyFileIsNot) {
    auto empty = kovxml::newReader("");
    EXPECT_TRUE(empty->eoc());

    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("empty.xml"), "");
    kovtest::writeFile(dir.path("doc.xml"), "<Root><X Type=\"UInt32\">3</X></Root>");
    const kce::cCoreExtensionMgr& mgr = kpi::system().coreExtensionMgr;
    try {
        (void)mgr.createDeserializer("XML-Config", dir.str("empty.xml"));
        FAIL() << "an empty file was read";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_TRUE(kovxml::startsWith(kovxml::chainOf(e),
                                       "Error parsing xml data! | Syntax error in XML document "
                                       "line 1:0 | Error (\"Error=XML_ERROR_EMPTY_DOCUMENT"))
            << kovxml::chainOf(e);
    }
    auto fromFile = mgr.createDeserializer("xml-config", dir.str("doc.xml"));
    EXPECT_EQ(kovxml::treeOf(*fromFile), "@X u32:3");
    EXPECT_THROW((void)mgr.createDeserializer("XML-Config", dir.str("missing.xml")),
                 kstd::cAbstractException);
    // A file over the limit is refused by its size, before anything is read.
    kovtest::writeSparseFile(dir.path("huge.xml"), (std::uintmax_t{1} << 30) + 1);
    try {
        (void)mgr.createDeserializer("XML-Config", dir.str("huge.xml"));
        FAIL() << "a file over the limit was read";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_EQ(kovxml::chainOf(e), "File \"" + dir.path("huge.xml") +
                                          "\" is larger than 1073741824 bytes!");
    }
}

TEST(cDeserializeXMLTest, BytesWithAndWithoutTrailingZeroReadAlike) {
    const std::string document = "<Root><UInt32>1</UInt32></Root>";
    EXPECT_EQ(treeOf(document), "u32:1");
    EXPECT_EQ(treeOf(document + std::string(1, '\0')), "u32:1");
    EXPECT_EQ(treeOf(document + std::string(1, '\0') + "<ignored"), "u32:1");
}

} // namespace

// A settings file that is a FIFO without a writer, a device that never ends or a folder is
// refused at the open with an error naming it, before a byte is read.
TEST(cDeserializeXMLTest, ASettingsFileThatIsNoRegularFileIsRefusedAtOnce) {
    kovtest::cTempDir dir;
    for (const kovtest::cSpecialCase& c : kovtest::cRefusedReadSources) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.path("settings" + std::to_string(static_cast<int>(c.kind)));
        if (const std::string skip = kovtest::makeSpecial(c.kind, file); !skip.empty()) {
            std::cout << "left out (" << c.what << "): " << skip << "\n";
            continue;
        }
        const std::string outcome = kovtest::boundedRead(
            [&file]() -> std::string {
                try {
                    (void)kpi::system().coreExtensionMgr.createDeserializer(
                        "XML-Config", kucs::cString(file.c_str()));
                    return "read";
                } catch (const kstd::cAbstractException& e) {
                    return kovxml::chainOf(e);
                }
            },
            c.kind == kovtest::cSpecialKind::LinkToFifo ? file + ".real" : file);
        EXPECT_EQ(outcome, "Unable to open file \"" + file + "\"! | \"" + file +
                               (c.kind == kovtest::cSpecialKind::Folder
                                    ? "\" is a folder, not a file!"
                                    : "\" is not a regular file!"));
    }
}
