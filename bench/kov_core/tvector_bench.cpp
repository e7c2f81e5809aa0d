// kstd::tVector against std::vector<std::unique_ptr<int>> in the same binary: appending n
// ints one at a time to a fresh vector (each element a separate heap copy on both sides), for
// n from 10^3 to 10^6. Compare the _tVector and _Std rows of one n (target: at most twice the
// time) and the items/s of one kind across n (target: flat, i.e. linear total cost).
#include "kov_core/std/tvector.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_VectorAppend_tVector(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    for (auto _ : state) {
        kstd::tVector<int> v;
        for (unsigned int i = 0; i < n; ++i)
            v.append(static_cast<int>(i));
        benchmark::DoNotOptimize(v[n - 1]);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

void BM_VectorAppend_Std(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<int>> v;
        for (unsigned int i = 0; i < n; ++i)
            v.push_back(std::make_unique<int>(static_cast<int>(i)));
        benchmark::DoNotOptimize(*v[n - 1]);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

} // namespace

BENCHMARK(BM_VectorAppend_tVector)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_VectorAppend_Std)->RangeMultiplier(10)->Range(1000, 1000000);
