// The XML-Config extension as the core-extension manager finds it, and round trips of
// values, labels and contexts through its writer and reader.
#include "kov_core/kce/cabstractsaextension.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cstring.h"
#include "xmltesthelpers.h"

#include <cfloat>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

using kovxml::documentOf;
using kovxml::newReader;
using kovxml::newWriter;
using ksa::cAbstractSerializer;
using ksa::cContext;

TEST(cXMLConfigExtensionTest, IsFoundByTheKindInAnyCase) {
    const kce::cCoreExtensionMgr& mgr = kpi::system().coreExtensionMgr;
    const kce::cAbstractCoreExtension* extension = mgr.hasExtension("xml-config");
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->extensionType(), kce::cAbstractCoreExtension::Serializer);
    EXPECT_EQ(kovtest::textOf(extension->description()), "XML based configuation serializer.");
    EXPECT_TRUE(extension->supports("XML-CONFIG"));
    EXPECT_FALSE(extension->supports("XML-Config")); // the manager upper-cases first
    kstd::tVector<kstd::cAsciiString> names;
    extension->provides(names);
    EXPECT_EQ(names.size(), 0u);
    for (const char* kind : {"XML-Config", "xml-config", "Xml-CONFIG"}) {
        SCOPED_TRACE(kind);
        auto writer = mgr.createSerializer(kind, "Doc");
        writer->store(1u);
        EXPECT_EQ(kovxml::treeOf(documentOf(*writer)), "u32:1");
    }
}

/// Writes the same calls to the XML writer and to a tree serializer and expects the tree
/// the reader gives back to equal the tree written directly.
void expectRoundTrip(const std::function<void(cAbstractSerializer&)>& write) {
    ksa::cSerializeDOM expected;
    write(expected);
    auto writer = newWriter();
    write(*writer);
    const std::string document = documentOf(*writer);
    auto reader = newReader(document);
    EXPECT_EQ(kovxml::treeOf(*reader), kovtest::dumpChildren(expected.rootContext())) << document;
}

kucs::cString unicode(std::initializer_list<unsigned int> codePoints) {
    kucs::cString s;
    for (unsigned int c : codePoints)
        s.append(c);
    return s;
}

TEST(cXMLConfigExtensionTest, ValuesSurviveTheRoundTrip) {
    std::string allBytes;
    for (int c = 1; c < 256; ++c)
        if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            allBytes += static_cast<char>(c);
    const std::string texts[] = {
        "",      " ", "   ", " a", "a ", "a  b", " \t\n\r ", "&amp; <x/>", "\xc3\xa9 is two bytes",
        allBytes};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        expectRoundTrip([&text](cAbstractSerializer& s) {
            s.store(kstd::cAsciiString(kstd::tConstArrayRef<char>(kovxml::bytesOf(text), 0)));
        });
    }
    expectRoundTrip([](cAbstractSerializer& s) {
        s.store(unicode(
            {' ', 0x7F, 0x80, 0xFF, 0x100, 0xD7FF, 0xE000, 0xFFFD, 0x10000, 0x10FFFF, ' '}));
        s.store(unicode({}));
        s.store(INT_MIN);
        s.store(UINT_MAX);
        s.store(std::int64_t{INT64_MIN});
        s.store(std::uint64_t{UINT64_MAX});
        s.store(static_cast<signed char>(-128));
        s.store(static_cast<unsigned char>(255));
        s.store(true);
        s.store(-1024.125);
        s.store(std::numeric_limits<double>::infinity());
        s.store(-std::numeric_limits<double>::infinity());
        s.store(std::numeric_limits<double>::quiet_NaN());
        std::string block;
        for (int i = 0; i < 300; ++i)
            block += static_cast<char>(i);
        s.storeBlock(block.data(), static_cast<unsigned int>(block.size()));
        s.storeBlock(nullptr, 0);
    });
}

TEST(cXMLConfigExtensionTest, LabelsAndContextsSurviveTheRoundTrip) {
    const char* const labels[] = {"Name",   "0",      "$x",  "",         "a b",
                                  "\xe9",   "UInt32", "Tag", "Labelled", "RawByteArray",
                                  "x<&>\"'"};
    for (const char* label : labels) {
        SCOPED_TRACE(label);
        expectRoundTrip([label](cAbstractSerializer& s) {
            s.newLabel(label).store(1u);
            s.newLabel(label).newLabel(label).storeBlock("\x01\x02", 2);
            s.newLabel(label);
            cContext c(s.newContext("Module"));
            s.newLabel(label);
            cContext inner(s.newContext(label[0] == 0 ? nullptr : "a b\xe9"));
            s.store(2u);
            inner.release();
            c.release();
            cContext marker(s.newContext("Labelled")); // the element name of odd labels
            s.newLabel(label).store(3u);
            marker.release();
        });
    }
}

} // namespace
