// The bulk buffer operations (fill, copy, compare, checksum) over 64 MiB fully mapped and
// over a 1 GiB span with 1 % of its 128 KiB pages mapped, next to memset, memcpy, memcmp
// and a plain byte sum over 64 MiB in the same run. Compare bytes/s: the dense case should
// reach at least half of memcpy; the sparse case should cost about 1 % of a dense 1 GiB run
// (its bytes/s count only the mapped bytes). Fill writes into mapped pages; copy empties its
// destination and maps it anew each time (deleting and making the page objects, reusing the
// page memory); one copy before the timed loop makes that memory resident, as it is in
// a buffer that is copied into again.
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmksl/ksltypes/cvmmbufferops.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t kDense = 64u << 20;
constexpr std::uint64_t kSparseSpan = 1ull << 30;
constexpr std::uint32_t kPage = 128u << 10;

/// A buffer with its mapped bytes set: dense = 64 MiB from 0, else 1 % of the 1 GiB pages.
std::unique_ptr<cVMMPhysical> makeBuffer(bool dense, std::uint64_t& mapped) {
    auto vm = std::make_unique<cVMMPhysical>(char(0xFF));
    std::vector<char> page(kPage);
    std::mt19937 rng(7);
    for (char& c : page)
        c = static_cast<char>(rng());
    mapped = 0;
    if (dense) {
        for (std::uint32_t at = 0; at < kDense; at += kPage)
            vm->setBlock(at, page.data(), kPage);
        mapped = kDense;
    } else {
        for (std::uint64_t at = 0; at < kSparseSpan; at += 100ull * kPage) {
            vm->setBlock(static_cast<std::uint32_t>(at), page.data(), kPage);
            mapped += kPage;
        }
    }
    return vm;
}

void BM_Fill(benchmark::State& state) {
    std::uint64_t mapped = 0;
    auto vm = makeBuffer(true, mapped);
    const std::uint32_t size = kDense;
    for (auto _ : state)
        cVMMBufferOps::fill(*vm, 0, size, 32, 0x12345678);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

void BM_Copy(benchmark::State& state) {
    std::uint64_t mapped = 0;
    auto source = makeBuffer(state.range(0) != 0, mapped);
    cVMMPhysical destination(char(0xFF));
    cVMMBufferOps::copy(*source, destination);
    for (auto _ : state)
        cVMMBufferOps::copy(*source, destination);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_Copy)->ArgName("dense")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Compare(benchmark::State& state) {
    std::uint64_t mapped = 0;
    auto a = makeBuffer(state.range(0) != 0, mapped);
    auto b = makeBuffer(state.range(0) != 0, mapped);
    b->setByte(kPage / 2, 0); // one difference
    cVMMPhysical diff(char(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(cVMMBufferOps::compare(*a, *b, diff, 1));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_Compare)->ArgName("dense")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Checksum(benchmark::State& state) {
    std::uint64_t mapped = 0;
    const bool dense = state.range(0) != 0;
    auto vm = makeBuffer(dense, mapped);
    const std::uint64_t span = dense ? kDense : kSparseSpan;
    for (auto _ : state)
        benchmark::DoNotOptimize(cVMMBufferOps::simpleSum(*vm, 0, span));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_Checksum)->ArgName("dense")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Memset(benchmark::State& state) {
    std::vector<char> bytes(kDense);
    for (auto _ : state) {
        std::memset(bytes.data(), 0x12, bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kDense);
}
BENCHMARK(BM_Memset)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state) {
    std::vector<char> from(kDense, 1);
    std::vector<char> to(kDense);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kDense);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_Memcmp(benchmark::State& state) {
    std::vector<char> a(kDense, 1);
    std::vector<char> b(kDense, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memcmp(a.data(), b.data(), a.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kDense);
}
BENCHMARK(BM_Memcmp)->Unit(benchmark::kMillisecond);

void BM_ByteSum(benchmark::State& state) {
    std::vector<unsigned char> bytes(kDense, 3);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const unsigned char b : bytes)
            sum += b;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kDense);
}
BENCHMARK(BM_ByteSum)->Unit(benchmark::kMillisecond);

} // namespace
