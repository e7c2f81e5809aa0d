// Building a kstd::cAsciiString by appending one character at a time against std::string in
// the same binary, for n from 10^3 to 10^6 characters. The _Pair rows grow two strings in
// turn, so the allocator cannot extend a block in place and every growth of the pool copies
// it (as a copying allocator would). Compare the _cAsciiString and _Std rows of one case and
// the items/s of one row across n (target: linear, 4x the input within 5x the time).
#include "kov_core/std/casciistring.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_AppendChars_cAsciiString(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    for (auto _ : state) {
        kstd::cAsciiString s;
        for (unsigned int i = 0; i < n; ++i)
            s += static_cast<char>('a' + i % 26);
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

void BM_AppendChars_Std(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    for (auto _ : state) {
        std::string s;
        for (unsigned int i = 0; i < n; ++i)
            s += static_cast<char>('a' + i % 26);
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

void BM_AppendCharsPair_cAsciiString(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    for (auto _ : state) {
        kstd::cAsciiString a;
        kstd::cAsciiString b;
        for (unsigned int i = 0; i < n; ++i) {
            a += static_cast<char>('a' + i % 26);
            b += static_cast<char>('A' + i % 26);
        }
        benchmark::DoNotOptimize(a.c_str());
        benchmark::DoNotOptimize(b.c_str());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n * 2);
}

void BM_AppendCharsPair_Std(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    for (auto _ : state) {
        std::string a;
        std::string b;
        for (unsigned int i = 0; i < n; ++i) {
            a += static_cast<char>('a' + i % 26);
            b += static_cast<char>('A' + i % 26);
        }
        benchmark::DoNotOptimize(a.c_str());
        benchmark::DoNotOptimize(b.c_str());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n * 2);
}

} // namespace

BENCHMARK(BM_AppendChars_cAsciiString)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_AppendChars_Std)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_AppendCharsPair_cAsciiString)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_AppendCharsPair_Std)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
