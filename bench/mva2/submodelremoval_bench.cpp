// Cost of taking many siblings away, one at a time, in a scattered order (a stride through
// the creation order): N sub-models of one model destroyed (BM_SubModels_Destroy/N: each
// leaves its parent's list and the parent's sigComponentSet), and N objects with one slot
// call each on one signal destroyed (BM_SlotCalls_DestroyObjects/N). Only the destruction is
// timed. Per item, both should stay flat from 10^2 to 10^4 (the fitted complexity O(N)).
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>
#include <numeric>
#include <vector>

namespace {

/// 0 .. n-1 in a scattered order: a stride prime to n through the creation order.
std::vector<std::size_t> scatteredOrder(std::size_t n) {
    std::size_t stride = n / 3 + 1;
    while (std::gcd(stride, n) != 1)
        ++stride;
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = (i * stride + n / 2) % n;
    return order;
}

void BM_SubModels_Destroy(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<std::size_t> order = scatteredOrder(n);
    for (auto _ : state) {
        state.PauseTiming();
        kmva::cDMDataModel parent("parent");
        std::vector<std::unique_ptr<kmva::cDMDataModel>> subs(n);
        for (std::size_t i = 0; i < n; ++i)
            subs[i] = std::make_unique<kmva::cDMDataModel>("sub", parent, nullptr);
        state.ResumeTiming();
        for (const std::size_t i : order)
            subs[i].reset();
        benchmark::DoNotOptimize(parent.lstModels().empty());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
    state.SetComplexityN(static_cast<std::int64_t>(n));
}
BENCHMARK(BM_SubModels_Destroy)
    ->RangeMultiplier(10)
    ->Range(100, 10'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

class cListener : public krmi::cConnectable {
public:
    piVoid slt() { return {}; }
};

void BM_SlotCalls_DestroyObjects(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<std::size_t> order = scatteredOrder(n);
    for (auto _ : state) {
        state.PauseTiming();
        krmi::localSignal0<piVoid> signal;
        std::vector<std::unique_ptr<cListener>> listeners(n);
        for (std::size_t i = 0; i < n; ++i) {
            listeners[i] = std::make_unique<cListener>();
            signal.connect(krmi::slotCall(*listeners[i], &cListener::slt), 1);
        }
        state.ResumeTiming();
        for (const std::size_t i : order)
            listeners[i].reset();
        benchmark::DoNotOptimize(signal.isConnected());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
    state.SetComplexityN(static_cast<std::int64_t>(n));
}
BENCHMARK(BM_SlotCalls_DestroyObjects)
    ->RangeMultiplier(10)
    ->Range(100, 10'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
