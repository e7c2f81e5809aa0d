// Patch stream speed: cutting every page of a 64 MiB buffer into fragments and applying
// them to an empty buffer (amApplyVersion), for a fully mapped buffer and for one with every
// other byte mapped, against memcpy of 64 MiB in the same run. Compare the bytes/s of
// BM_PatchRoundTrip_* with BM_Memcpy_64MiB (target for the fully mapped buffer: at least a
// quarter). Bytes counted are the 64 MiB address range. Buffers are filled outside the timed
// loop; the receiving buffer persists from run to run (a copy kept up to date).
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/core/cvmmversion.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t kTotal = 64 * 1024 * 1024;

std::vector<char> randomBytes(std::size_t n) {
    std::mt19937 random(11);
    std::vector<char> v(n);
    for (char& c : v)
        c = static_cast<char>(random());
    return v;
}

void BM_Memcpy_64MiB(benchmark::State& state) {
    const std::vector<char> source = randomBytes(kTotal);
    std::vector<char> target(kTotal);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), kTotal);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kTotal});
}
BENCHMARK(BM_Memcpy_64MiB)->Unit(benchmark::kMillisecond);

/// Generates every fragment of source's pages with the budget and applies it to a new buffer.
void roundTrip(benchmark::State& state, cVMM& source) {
    const auto budget = static_cast<std::uint32_t>(state.range(0));
    tVMMVersionList list;
    source.createVersionList(list, nullptr);
    cVMMByteArray fragment;
    cVMM target; // a copy being brought up to date, like memcpy's target
    for (auto _ : state) {
        cVMMPatchStream stream(source, list);
        while (stream.getNextFragment(fragment, budget))
            cVMMPatchStream::applyFragment(target, fragment, cVMMPatchStream::amApplyVersion);
        benchmark::DoNotOptimize(&target);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kTotal});
}

void BM_PatchRoundTrip_FullyMapped(benchmark::State& state) {
    const std::vector<char> bytes = randomBytes(kTotal);
    cVMM source;
    source.setBlock(0, bytes.data(), kTotal);
    roundTrip(state, source);
}
// The first run also creates the receiving pages; enough runs show the steady state.
BENCHMARK(BM_PatchRoundTrip_FullyMapped)
    ->Arg(0x10000)
    ->Arg(0x100000)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

void BM_PatchRoundTrip_EveryOtherByte(benchmark::State& state) {
    const std::vector<char> bytes = randomBytes(kTotal);
    cVMM source;
    source.setBlock(0, bytes.data(), kTotal);
    for (std::uint32_t a = 1; a < kTotal; a += 2)
        source.unmapByte(a);
    roundTrip(state, source);
}
BENCHMARK(BM_PatchRoundTrip_EveryOtherByte)
    ->Arg(0x10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
