// Reading XML-Config documents: the extension's reader (createDeserializer over the bytes:
// parse and value tree) against tinyxml2's own parse of the same bytes with the same
// settings, in the same binary. The document is a generated configuration of small
// elements (contexts of ten labelled and unlabelled values, ~21 bytes per element). Compare
// BM_XmlConfig_Reader with BM_XmlConfig_TinyXml2Parse by bytes per second; the counter
// peak_per_byte is the peak of allocated bytes during one read divided by the document
// size (counted by the allocator of countingmalloc.cpp), kept_per_byte what the reader
// still holds after it. Both run at least one read untimed first (warm-up), so the timed
// reads find the heap grown as a long-running program does; the counters include it.
#include "countingmalloc.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/cstring.h"

#include "xmlextension.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tinyxml2.h>

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// A document of about `elements` elements, with a trailing zero byte; fixed seed.
const tByteArray& document(unsigned int elements) {
    static std::map<unsigned int, tByteArray> documents;
    tByteArray& bytes = documents[elements];
    if (bytes.length() != 0)
        return bytes;
    std::mt19937 random(42);
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<Config>\n";
    for (unsigned int i = 0; i < elements; i += 10) {
        const std::string n = std::to_string(random() % 100000);
        text += " <I ContextType=\"Item\">\n";
        text += "  <Id Type=\"UInt32\">" + n + "</Id>\n";
        text += "  <N Type=\"UCString\">item " + n + "</N>\n";
        text += "  <On Type=\"Bool\">true</On>\n";
        text += "  <Double>0." + n + "</Double>\n";
        text += "  <Int32>-" + n + "</Int32>\n";
        text += "  <UInt32>" + n + "</UInt32>\n";
        text += "  <T Type=\"Tag\" />\n";
        text += "  <AsciiString>a " + n + "</AsciiString>\n";
        text += " </I>\n";
    }
    text += "</Config>\n";
    bytes.append(text.data(), static_cast<unsigned int>(text.size()));
    bytes.append('\0');
    return bytes;
}

void setCounters(benchmark::State& state, std::size_t documentBytes, std::size_t base,
                 std::size_t kept) {
    const double size = static_cast<double>(documentBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * documentBytes));
    state.counters["doc_MB"] = size / 1e6;
    state.counters["peak_MB"] = static_cast<double>(kovbench::peakBytesInUse() - base) / 1e6;
    state.counters["peak_per_byte"] = static_cast<double>(kovbench::peakBytesInUse() - base) / size;
    state.counters["kept_per_byte"] = static_cast<double>(kept) / size;
}

void BM_XmlConfig_Reader(benchmark::State& state) {
    kovbench::loadXmlConfigExtension();
    const tByteArray& bytes = document(static_cast<unsigned int>(state.range(0)));
    const kstd::tConstArrayRef<char> ref(bytes, 0);
    const kce::cCoreExtensionMgr& mgr = kpi::system().coreExtensionMgr;
    const std::size_t base = kovbench::bytesInUse();
    kovbench::resetPeak();
    std::size_t kept = 0;
    for (auto _ : state) {
        kstd::tAutoPtr<ksa::cAbstractDeserializer> reader =
            mgr.createDeserializer("XML-Config", ref);
        kept = kovbench::bytesInUse() - base;
        benchmark::DoNotOptimize(reader.get());
    }
    setCounters(state, bytes.length(), base, kept);
}
BENCHMARK(BM_XmlConfig_Reader)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->MinWarmUpTime(0.5)
    ->Unit(benchmark::kMillisecond);

void BM_XmlConfig_TinyXml2Parse(benchmark::State& state) {
    const tByteArray& bytes = document(static_cast<unsigned int>(state.range(0)));
    const std::size_t base = kovbench::bytesInUse();
    kovbench::resetPeak();
    std::size_t kept = 0;
    for (auto _ : state) {
        tinyxml2::XMLDocument doc(false, tinyxml2::PRESERVE_WHITESPACE);
        const tinyxml2::XMLError result = doc.Parse(bytes.data(), bytes.length() - 1);
        if (result != tinyxml2::XML_SUCCESS)
            state.SkipWithError("tinyxml2 refused the document");
        kept = kovbench::bytesInUse() - base;
        benchmark::DoNotOptimize(doc.RootElement());
    }
    setCounters(state, bytes.length(), base, kept);
}
BENCHMARK(BM_XmlConfig_TinyXml2Parse)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->MinWarmUpTime(0.5)
    ->Unit(benchmark::kMillisecond);

} // namespace
