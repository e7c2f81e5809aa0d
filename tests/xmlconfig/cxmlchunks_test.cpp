// Big documents are read a chunk of the root's content at a time; tiny chunks, forced
// through KOV_XMLCONFIG_CHUNK_BYTES, must read as the whole document does: the same trees,
// rows, errors and stack traces, whatever stands between and inside the root's children.
#include "kov_core/std/ctextparseexception.h"
#include "xmltesthelpers.h"

#include <cstdlib>
#include <string>

namespace {

/// Sets the chunk size of the reader while it lives.
class cChunkBytes {
public:
    explicit cChunkBytes(const char* bytes) { ::setenv("KOV_XMLCONFIG_CHUNK_BYTES", bytes, 1); }
    ~cChunkBytes() { ::unsetenv("KOV_XMLCONFIG_CHUNK_BYTES"); }
    cChunkBytes(const cChunkBytes&) = delete;
    cChunkBytes& operator=(const cChunkBytes&) = delete;
};

/// What reading text gives: the tree, or the error chain with the row and column of each
/// parse error in it; then the number of stack traces written to the debug output.
std::string outcomeOf(const std::string& text) {
    kovtest::cDebugCapture debug;
    std::string outcome;
    try {
        outcome = kovxml::treeOf(*kovxml::newReader(text));
    } catch (const kstd::cAbstractException& e) {
        outcome = "error: " + kovxml::chainOf(e);
        for (const kstd::cAbstractException* x = &e; x != nullptr; x = x->history())
            if (const auto* parse = dynamic_cast<const kstd::cTextParseException*>(x))
                outcome +=
                    " @" + std::to_string(parse->row()) + ":" + std::to_string(parse->column());
    }
    // Every trace passes the reader's parse once.
    const std::string frame = "cDeserializeXML::parse(";
    std::size_t traces = 0;
    for (std::size_t at = debug.text().find(frame); at != std::string::npos;
         at = debug.text().find(frame, at + 1))
        ++traces;
    return outcome + " / traces: " + std::to_string(traces);
}

/// Expects text to read in chunks of 1 byte (every child of the root its own chunk) and of
/// 60 bytes as it reads whole.
void expectReadsAlikeInChunks(const std::string& text) {
    SCOPED_TRACE(text);
    const std::string whole = outcomeOf(text);
    for (const char* bytes : {"1", "60"}) {
        SCOPED_TRACE(bytes);
        const cChunkBytes chunks(bytes);
        EXPECT_EQ(outcomeOf(text), whole);
    }
}

const std::string children = "  <Id Type=\"UInt32\">1</Id>\r\n"
                             "  <Page ContextType=\"P\">\n"
                             "    <AsciiString>a\n b</AsciiString>\n"
                             "  </Page>\n"
                             "  <T Type=\"Tag\"/>\n";

TEST(cXMLChunksTest, DocumentsReadAlikeInChunks) {
    const std::string documents[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Root>\n<!-- a\n comment -->\n<Root\n  a=\"1>\"\n"
        "  b='/>'>\n" +
            children + "</Root>\n<!-- after -->\n",
        // Markup that looks like tags inside comments, CDATA and attribute values.
        "<Root>\n  <!-- <UInt32>9</UInt32> -- > -->\n" + children +
            "  <AsciiString><![CDATA[</AsciiString>\n<x/>]]></AsciiString>\n"
            "  <X Type=\"Int32\" Note='a>\"b\"/>'>-2</X>\n"
            "  <Y Type=\"UInt32\" Note=\"'<Z>'\">3</Y>\n" +
            children + "</Root>",
        // Text and white space between the children, white space inside the tags.
        "<Root>text\n" + children + "more &amp; text<Int32 >4</Int32\n>" + children +
            "<T Type=\"Tag\"\n/>tail</Root>",
        // tinyxml2 takes an end tag with attributes and "/>" for an element.
        "<Root>\n" + children + "  </T Type=\"Tag\"/>\n" + children + "</Root>\n",
        // The last child right before the root's end tag.
        "<Root>" + children + "<T Type=\"Tag\"/></Root>",
        // Nested contexts with children of their own.
        "<Root>\n<A>\n<B ContextType=\"b\">\n" + children + "</B>\n" + children + "</A>\n" +
            children + "</Root>",
    };
    for (const std::string& document : documents)
        expectReadsAlikeInChunks(document);
}

TEST(cXMLChunksTest, BadDocumentsFailAlikeInChunks) {
    const std::string documents[] = {
        // An element left open across later chunks, or closed by the wrong tag.
        "<Root>\n" + children + "  <Open>\n" + children + "</Root>\n",
        "<Root>\n" + children + "  <A></B>\n" + children + "</Root>\n",
        // Unbalanced quotes, an unclosed comment or CDATA section.
        "<Root>\n" + children + "  <X a=\"1>\n" + children + "</Root>\n",
        "<Root>\n" + children + "  <X a='1\">2</X>\n" + children + "</Root>\n",
        "<Root>\n" + children + "  <!-- open\n" + children + "</Root>\n",
        "<Root>\n" + children + "  <AsciiString><![CDATA[ open\n" + children + "</Root>\n",
        // Markup tinyxml2 refuses inside an element.
        "<Root>\n" + children + "<?xml version=\"1.0\"?>\n" + children + "</Root>\n",
        "<Root>\n" + children + "  <1a/>\n" + children + "</Root>\n",
        "<Root>\n" + children + "  < />\n" + children + "</Root>\n",
        // The root not closed, closed twice, or something after it.
        "<Root>\n" + children,
        "<Root>\n" + children + "</Root></Root>\n",
        "<Root>\n" + children + "</Root>\n<Second/>\n",
        "<Root>\n" + children + "</Root>\ntext\n",
        // Values the reader refuses in a later chunk, also a range error with its trace, and
        // one before a syntax error, which wins.
        "<Root>\n" + children + "  <A><B>\n<UInt32>x</UInt32></B></A>\n" + children + "</Root>",
        "<Root>\n" + children + "  <B Size=\"2\">0aF</B>\n" + children + "</Root>",
        "<Root>\n" + children + "  <B Size=\"2\">0aF</B>\n" + children + "  <Open>\n</Root>",
        // A bad byte in a later chunk.
        "<Root>\n" + children + "  <UCString>\xff</UCString>\n" + children + "</Root>",
        "<Root>\n" + children + std::string("  <A>\0</A>\n", 11) + children + "</Root>",
    };
    for (const std::string& document : documents)
        expectReadsAlikeInChunks(document);
}

// A range error under the parse error writes its stack trace once (so the counts compared
// above are real), an error of another kind none.
TEST(cXMLChunksTest, OnlyARangeErrorWritesItsTrace) {
    const std::string odd = outcomeOf("<Root>\n  <B Size=\"2\">0aF</B>\n</Root>");
    EXPECT_TRUE(odd.ends_with(" / traces: 1")) << odd;
    const std::string bad = outcomeOf("<Root>\n  <B Size=\"2\">0a0g</B>\n</Root>");
    EXPECT_TRUE(bad.ends_with(" / traces: 0")) << bad;
}

// The rows an element keeps for failed reads count the lines of the chunks before it.
TEST(cXMLChunksTest, ElementsOfLaterChunksKeepTheirRows) {
    const std::string document = "<Root>\n" + children + children +   // rows 1 to 13
                                 "  <Last Type=\"UInt32\">1</Last>\n" // row 14
                                 "</Root>\n";
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("doc.xml"), document);
    for (const char* bytes : {"1", "100000"}) {
        SCOPED_TRACE(bytes);
        const cChunkBytes chunks(bytes);
        for (const bool fromFile : {false, true}) {
            auto reader = fromFile ? kpi::system().coreExtensionMgr.createDeserializer(
                                         "XML-Config", dir.str("doc.xml"))
                                   : kovxml::newReader(document);
            try {
                kstd::cAsciiString value;
                reader->findLabel("Last").load(value);
                ADD_FAILURE() << "read";
            } catch (const kstd::cAbstractException& e) {
                const std::string place =
                    fromFile ? "\"" + dir.path("doc.xml") + "\"" : "the XML document";
                EXPECT_EQ(kovxml::chainOf(e),
                          "Type mismatch: Expecting type \"AsciiString\" but got object of "
                          "type \"UInt32\"! | Found in line 14 of " +
                              place + "!");
            }
        }
    }
}

} // namespace
