// Physical buffer speed: block writes and reads in 64 KiB chunks over 64 MiB against memcpy,
// byte loops over 16 MiB against std::vector, and the difference of two 262,144-page version
// lists with 1 % of the pages changed. Compare the bytes/s of BM_SetBlock_* and BM_GetBlock_*
// with BM_Memcpy_64KiBChunks (target: at least half), and the items/s of the byte loops with
// their BM_Vector* twins. Fixed seeds; buffers are filled outside the timed loop.
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/core/cvmmversion.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t kChunk = 64 * 1024;
constexpr std::uint32_t kBlockTotal = 64 * 1024 * 1024;
constexpr std::uint32_t kByteTotal = 16 * 1024 * 1024;

std::vector<char> randomBytes(std::size_t n) {
    std::mt19937 random(7);
    std::vector<char> v(n);
    for (char& c : v)
        c = static_cast<char>(random());
    return v;
}

void writeAll(cAbstractVM& vm, const std::vector<char>& source) {
    for (std::uint32_t a = 0; a < kBlockTotal; a += kChunk)
        vm.setBlock(a, source.data() + a, kChunk);
}

void BM_Memcpy_64KiBChunks(benchmark::State& state) {
    const std::vector<char> source = randomBytes(kBlockTotal);
    std::vector<char> target(kBlockTotal);
    for (auto _ : state) {
        for (std::uint32_t a = 0; a < kBlockTotal; a += kChunk)
            std::memcpy(target.data() + a, source.data() + a, kChunk);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kBlockTotal});
}
BENCHMARK(BM_Memcpy_64KiBChunks)->Unit(benchmark::kMillisecond);

/// Writes over pages that exist: the steady state of a loaded buffer.
void BM_SetBlock_Rewrite(benchmark::State& state) {
    const std::vector<char> source = randomBytes(kBlockTotal);
    cVMM vm;
    cAbstractVM& buffer = vm;
    writeAll(buffer, source);
    for (auto _ : state) {
        writeAll(buffer, source);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kBlockTotal});
}
BENCHMARK(BM_SetBlock_Rewrite)->Unit(benchmark::kMillisecond);

/// Writes into a fresh buffer: page creation and allocation included.
void BM_SetBlock_Fresh(benchmark::State& state) {
    const std::vector<char> source = randomBytes(kBlockTotal);
    for (auto _ : state) {
        cVMM vm;
        writeAll(vm, source);
        benchmark::ClobberMemory();
        state.PauseTiming(); // freeing the pages is not part of writing
        vm.unmapAll();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kBlockTotal});
}
BENCHMARK(BM_SetBlock_Fresh)->Unit(benchmark::kMillisecond);

void BM_GetBlock_64KiBChunks(benchmark::State& state) {
    const std::vector<char> source = randomBytes(kBlockTotal);
    cVMM vm;
    writeAll(vm, source);
    cAbstractVM& buffer = vm;
    std::vector<char> target(kBlockTotal);
    for (auto _ : state) {
        for (std::uint32_t a = 0; a < kBlockTotal; a += kChunk)
            buffer.getBlock(a, target.data() + a, kChunk);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kBlockTotal});
}
BENCHMARK(BM_GetBlock_64KiBChunks)->Unit(benchmark::kMillisecond);

void BM_VectorSetByte(benchmark::State& state) {
    std::vector<char> v(kByteTotal);
    for (auto _ : state) {
        for (std::uint32_t a = 0; a < kByteTotal; ++a)
            v[a] = static_cast<char>(a);
        benchmark::DoNotOptimize(v.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t{kByteTotal});
}
BENCHMARK(BM_VectorSetByte)->Unit(benchmark::kMillisecond);

/// setByte through the buffer interface, as the hex view and scripts call it, over pages
/// that exist (their first allocation is not timed).
void BM_SetByte(benchmark::State& state) {
    cVMM vm;
    cAbstractVM& buffer = vm;
    const std::vector<char> zeros(kByteTotal);
    buffer.setBlock(0, zeros.data(), kByteTotal);
    for (auto _ : state) {
        for (std::uint32_t a = 0; a < kByteTotal; ++a)
            buffer.setByte(a, static_cast<char>(a));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t{kByteTotal});
}
BENCHMARK(BM_SetByte)->Unit(benchmark::kMillisecond);

void BM_VectorGetByte(benchmark::State& state) {
    const std::vector<char> v = randomBytes(kByteTotal);
    for (auto _ : state) {
        unsigned int sum = 0;
        for (std::uint32_t a = 0; a < kByteTotal; ++a)
            sum += static_cast<unsigned char>(v[a]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t{kByteTotal});
}
BENCHMARK(BM_VectorGetByte)->Unit(benchmark::kMillisecond);

void BM_GetByte(benchmark::State& state) {
    const std::vector<char> source = randomBytes(kByteTotal);
    cVMM vm;
    vm.setBlock(0, source.data(), kByteTotal);
    cAbstractVM& buffer = vm;
    for (auto _ : state) {
        unsigned int sum = 0;
        for (std::uint32_t a = 0; a < kByteTotal; ++a)
            sum += static_cast<unsigned char>(buffer.getByte(a));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t{kByteTotal});
}
BENCHMARK(BM_GetByte)->Unit(benchmark::kMillisecond);

/// Version lists of 262,144 pages (1 GiB of 4096-byte pages), the second with 1 % of the
/// versions changed; range(0) 1 keeps walk order, 0 shuffles both lists (the hashed path).
void BM_CreateDiff_262144Pages(benchmark::State& state) {
    constexpr std::uint32_t kPages = 262144;
    std::mt19937 random(11);
    std::vector<cVMMVersionPair> a, b;
    for (std::uint32_t i = 0; i < kPages; ++i) {
        const std::uint64_t version = (std::uint64_t{i + 1} << 32) | 5;
        a.emplace_back(i * 4096u, version);
        b.emplace_back(i * 4096u, random() % 100 == 0 ? version + 1 : version);
    }
    if (state.range(0) == 0) {
        std::shuffle(a.begin(), a.end(), random);
        std::shuffle(b.begin(), b.end(), random);
    }
    tVMMVersionList la, lb;
    for (std::uint32_t i = 0; i < kPages; ++i) {
        la.insert(la.end(), a[i]);
        lb.insert(lb.end(), b[i]);
    }
    for (auto _ : state) {
        tVMMVersionList out;
        cAbstractVM::createDiff(la, lb, out);
        benchmark::DoNotOptimize(out.empty());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t{2 * kPages});
}
BENCHMARK(BM_CreateDiff_262144Pages)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
