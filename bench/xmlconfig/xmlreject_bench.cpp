// Cost of rejecting an XML-Config document whose block element has an odd number of hex
// digits: the XML-Config reader of the extension module (loaded through the core-extension
// manager) raises a range error under its parse error, with the stack trace on the debug
// output; the baseline parses the same text with tinyxml2 and makes the same digit check,
// returning an error code, in the same binary. The _Filtered case links the system's debug
// output to a standard-error stream whose PIDBG_FILTER drops the trace. Compare
// BM_XMLReject_Extension (and _Filtered) with BM_XMLReject_TinyXML2 by time per iteration;
// run with standard error sent to /dev/null.
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/cstring.h"

#include "xmlextension.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tinyxml2.h>

namespace {

/// A small settings document; its last block has three digits for two bytes.
const std::string cDocument = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                              "<Root>\n"
                              "  <UInt32>17</UInt32>\n"
                              "  <Label Name=\"speed\" Type=\"UInt32\">4000</Label>\n"
                              "  <AsciiString>programmer</AsciiString>\n"
                              "  <Int64>-5</Int64>\n"
                              "  <Bool>true</Bool>\n"
                              "  <RawByteArray Size=\"4\">01 02 0a ff</RawByteArray>\n"
                              "  <B Size=\"2\">0aF</B>\n"
                              "</Root>\n";

void rejectExtension(benchmark::State& state) {
    kovbench::loadXmlConfigExtension();
    const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes(
        cDocument.data(), static_cast<unsigned int>(cDocument.size()));
    std::int64_t rejected = 0;
    for (auto _ : state) {
        try {
            auto reader = kpi::system().coreExtensionMgr.createDeserializer(
                "XML-Config", kstd::tConstArrayRef<char>(bytes, 0));
            benchmark::DoNotOptimize(reader.get());
        } catch (const kstd::cAbstractException& e) {
            benchmark::DoNotOptimize(e.history());
            ++rejected;
        }
    }
    if (rejected != state.iterations())
        state.SkipWithError("the document was not rejected");
}

void BM_XMLReject_Extension(benchmark::State& state) { rejectExtension(state); }
BENCHMARK(BM_XMLReject_Extension);

void BM_XMLReject_Filtered(benchmark::State& state) {
    // The filter is read when the stream is made.
    ::setenv("PIDBG_FILTER", "other cstdexceptions", 1);
    kpi::cDebugStdErr filtered;
    ::unsetenv("PIDBG_FILTER");
    kpi::system().debugOut.link(&filtered);
    rejectExtension(state);
    kpi::system().debugOut.link(nullptr);
}
BENCHMARK(BM_XMLReject_Filtered);

/// Whether every block element below parent has an even number of hex digits.
bool blocksAreWhole(const tinyxml2::XMLElement& parent) {
    for (const tinyxml2::XMLElement* e = parent.FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        if (e->Attribute("Size") == nullptr)
            continue;
        std::size_t digits = 0;
        for (const char* p = e->GetText() ? e->GetText() : ""; *p; ++p)
            digits += *p != ' ' && *p != '\n';
        if (digits % 2 != 0)
            return false;
    }
    return true;
}

void BM_XMLReject_TinyXML2(benchmark::State& state) {
    std::int64_t rejected = 0;
    for (auto _ : state) {
        tinyxml2::XMLDocument document(false, tinyxml2::PRESERVE_WHITESPACE);
        const bool ok =
            document.Parse(cDocument.data(), cDocument.size()) == tinyxml2::XML_SUCCESS &&
            document.RootElement() != nullptr && blocksAreWhole(*document.RootElement());
        if (!ok)
            ++rejected;
    }
    if (rejected != state.iterations())
        state.SkipWithError("the document was not rejected");
}
BENCHMARK(BM_XMLReject_TinyXML2);

} // namespace
