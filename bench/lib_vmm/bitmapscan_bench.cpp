// The walk over the mapped runs of one 4096-byte page: the word-wise bitmap scan (Fast)
// against the byte-by-byte scan (Slow) in the same binary, on random bitmaps where each
// byte is mapped with the density given as the argument in percent (1, 50, 99). Compare
// the _Fast and _Slow rows of one density; bytes processed are page bytes walked.
#include "lib_vmm/cabstractvm.h"
#include "lib_vmm/core/cvmmpage.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

/// Counts runs and bytes so the walk cannot be optimised away.
class cCounter : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    bool handleBlock(cVMMPage&, std::uint32_t, std::uint32_t size, char*) override {
        ++miRuns;
        miBytes += size;
        return true;
    }
    std::uint64_t miRuns = 0;
    std::uint64_t miBytes = 0;
};

/// A 4096-byte page whose bytes are mapped independently with the density in percent.
cVMMPage& randomPage(int percent) {
    static std::unique_ptr<cVMMPage> page;
    page = std::make_unique<cVMMPage>(0xFFF, 0x10000);
    std::mt19937 random(42);
    std::bernoulli_distribution mapped(percent / 100.0);
    for (std::uint32_t o = 0; o < 4096; ++o)
        if (mapped(random))
            page->setByte(0x10000 + o, static_cast<char>(o));
    return *page;
}

/// Times walk over the random page of the density in state.range(0).
template <class Walk> void runScan(benchmark::State& state, Walk walk) {
    cVMMPage& page = randomPage(static_cast<int>(state.range(0)));
    cCounter counter;
    for (auto _ : state)
        benchmark::DoNotOptimize(walk(page, counter));
    benchmark::DoNotOptimize(counter.miBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4096);
    state.counters["runs"] = static_cast<double>(counter.miRuns) / state.iterations();
}

void BM_BitmapScan_Fast(benchmark::State& state) {
    runScan(state, [](cVMMPage& p, cCounter& c) { return p.foreachBlockInPageFast(c, 0); });
}
BENCHMARK(BM_BitmapScan_Fast)->Arg(1)->Arg(50)->Arg(99);

void BM_BitmapScan_Slow(benchmark::State& state) {
    runScan(state, [](cVMMPage& p, cCounter& c) { return p.foreachBlockInPageSlow(c, 0); });
}
BENCHMARK(BM_BitmapScan_Slow)->Arg(1)->Arg(50)->Arg(99);

} // namespace
