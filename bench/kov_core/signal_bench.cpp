// Cost of emitting a local signal without arguments to 1 and to 8 connected slots (each
// bumps a counter of its own receiver), against calling the same number of entries of a
// plain std::vector<std::function<void()>>. Compare BM_LocalSignal_Emit/N with
// BM_StdFunctionVector_Call/N; the target is at most 3 times the time of the latter.
// Attach: connecting one slot call and disconnecting it again, on a receiver that already
// holds N-1 other signals (N = 1: the common single-slot case), against appending and
// removing a std::function. Compare BM_Connectable_AttachDetach/N across N (the cost must
// not grow with N) and with BM_StdFunctionVector_PushPop.
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tlocalsignal.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr benchmark::IterationCount cEmissions = 10'000'000;

class cCounter : public krmi::cConnectable {
public:
    piVoid sltCount() {
        ++count;
        return {};
    }
    std::uint64_t count = 0;
};

struct cPlainCounter {
    void countOne() { ++count; }
    std::uint64_t count = 0;
};

} // namespace

static void BM_LocalSignal_Emit(benchmark::State& state) {
    const auto slots = static_cast<unsigned int>(state.range(0));
    std::vector<std::unique_ptr<cCounter>> counters;
    krmi::localSignal0<piVoid> signal;
    for (unsigned int i = 0; i < slots; ++i) {
        counters.push_back(std::make_unique<cCounter>());
        signal.connect(krmi::slotCall(*counters.back(), &cCounter::sltCount), 1);
    }
    for (auto _ : state)
        signal();
    for (const auto& c : counters)
        benchmark::DoNotOptimize(c->count);
    state.SetItemsProcessed(state.iterations() * slots);
}
BENCHMARK(BM_LocalSignal_Emit)->Arg(1)->Arg(8)->Iterations(cEmissions);

static void BM_StdFunctionVector_Call(benchmark::State& state) {
    const auto slots = static_cast<unsigned int>(state.range(0));
    std::vector<std::unique_ptr<cPlainCounter>> counters;
    std::vector<std::function<void()>> functions;
    for (unsigned int i = 0; i < slots; ++i) {
        counters.push_back(std::make_unique<cPlainCounter>());
        cPlainCounter* const c = counters.back().get();
        functions.emplace_back([c] { c->countOne(); });
    }
    for (auto _ : state) {
        for (const auto& f : functions)
            f();
        benchmark::ClobberMemory();
    }
    for (const auto& c : counters)
        benchmark::DoNotOptimize(c->count);
    state.SetItemsProcessed(state.iterations() * slots);
}
BENCHMARK(BM_StdFunctionVector_Call)->Arg(1)->Arg(8)->Iterations(cEmissions);

static void BM_Connectable_AttachDetach(benchmark::State& state) {
    const auto held = static_cast<unsigned int>(state.range(0)) - 1;
    cCounter receiver;
    std::vector<std::unique_ptr<krmi::localSignal0<piVoid>>> others;
    for (unsigned int i = 0; i < held; ++i) {
        others.push_back(std::make_unique<krmi::localSignal0<piVoid>>());
        others.back()->connect(krmi::slotCall(receiver, &cCounter::sltCount), 1);
    }
    krmi::localSignal0<piVoid> signal;
    const krmi::cDirectLocalSlotCall0<cCounter, piVoid> slot(receiver, &cCounter::sltCount);
    for (auto _ : state) {
        signal.connect(slot, 1);
        signal.disconnect(receiver);
    }
    benchmark::DoNotOptimize(receiver.count);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Connectable_AttachDetach)->Arg(1)->Arg(1000)->Arg(100000);

static void BM_StdFunctionVector_PushPop(benchmark::State& state) {
    cPlainCounter counter;
    std::vector<std::function<void()>> functions;
    for (auto _ : state) {
        functions.emplace_back([&counter] { counter.countOne(); });
        benchmark::DoNotOptimize(functions.data());
        functions.pop_back();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdFunctionVector_PushPop);
