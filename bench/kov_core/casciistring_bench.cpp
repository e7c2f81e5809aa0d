// Building a kstd::cAsciiString by appending one character at a time against std::string in
// the same binary, for n from 2^10 to 2^20 characters. The pools counter of the cAsciiString
// row is the number of pools the string went through (glibc often grows a block in place, so
// time alone hides reallocations that a copying allocator pays for in full). Compare the
// _cAsciiString and _Std rows of one n, and one row across n (target: linear, 4x the input
// within 5x the time).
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
    // Outside the timed loop: how often the pool changed on the way.
    kstd::cAsciiString s;
    unsigned int pools = 1;
    for (unsigned int i = 0; i < n; ++i) {
        const unsigned int pool = s._poolSize();
        s += 'x';
        pools += s._poolSize() != pool ? 1 : 0;
    }
    state.counters["pools"] = pools;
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

} // namespace

BENCHMARK(BM_AppendChars_cAsciiString)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_AppendChars_Std)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
