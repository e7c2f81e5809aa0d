// Cost of one value change of a 64-bit integer node that is announced to 0, 1 and 10 view
// nodes, each view with one listener on its sigChanged: assigned on the model node
// (BM_NodeSubmit_Model/N) and on one of the views, as a widget writes (BM_NodeSubmit_View/N),
// against storing the value and calling N entries of a plain
// std::vector<std::function<void()>> (BM_ObserverList_Notify/N). 10^6 changes per run;
// compare the per-item times of the same N. BM_NodeSubmit_Typed/N assigns on the model node
// through its typed interface (tDMTypedUI&), as code that does not know the node class does:
// one indirect call more. BM_VirtualAssign_Empty is the loop of BM_NodeSubmit_Typed/0 around
// an assignment that does nothing: its indirect call and the value kept in memory, the floor
// of that row.
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/// An assignment through an interface, as a node's typed face offers it. Not file-local:
/// the compiler cannot know every class that implements it and calls it indirectly.
class cAssignTarget {
public:
    virtual ~cAssignTarget() = default;
    virtual cAssignTarget& operator=(const std::int64_t& v) = 0;
};

/// Takes nothing; the compiler may neither drop the call nor see through it.
class cEmptyTarget final : public cAssignTarget {
public:
    [[gnu::noipa]] cAssignTarget& operator=(const std::int64_t& v) override {
        static_cast<void>(v);
        return *this;
    }
};

namespace {

using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

constexpr benchmark::IterationCount cChanges = 1'000'000;

class cListener : public krmi::cConnectable {
public:
    piVoid sltChanged() {
        ++count;
        return {};
    }
    std::uint64_t count = 0;
};

/// A model node with views, each view with one listener.
struct cStar {
    explicit cStar(unsigned int views) {
        for (unsigned int i = 0; i < views; ++i) {
            nodes.push_back(std::make_unique<tIntNode>(model));
            listeners.push_back(std::make_unique<cListener>());
            nodes.back()->sigChanged().connect(
                krmi::slotCall(*listeners.back(), &cListener::sltChanged), 1);
        }
    }
    tIntNode model{"Value"};
    std::vector<std::unique_ptr<tIntNode>> nodes;
    std::vector<std::unique_ptr<cListener>> listeners;
};

enum class eTarget { model, view, typed };

void runChanges(benchmark::State& state, eTarget target) {
    const auto views = static_cast<unsigned int>(state.range(0));
    cStar star(views);
    std::int64_t value = 0;
    switch (target) {
    case eTarget::model:
        for (auto _ : state)
            star.model = ++value;
        break;
    case eTarget::view: {
        tIntNode& view = *star.nodes.front();
        for (auto _ : state)
            view = ++value;
        break;
    }
    case eTarget::typed: {
        // The compiler may not know the node class behind the interface.
        kmva::tDMTypedUI<std::int64_t, kmva::cRangeModelProperties>* typed = &star.model;
        benchmark::DoNotOptimize(typed);
        for (auto _ : state)
            *typed = ++value;
        break;
    }
    }
    for (const auto& l : star.listeners)
        benchmark::DoNotOptimize(l->count);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

static void BM_NodeSubmit_Model(benchmark::State& state) { runChanges(state, eTarget::model); }
BENCHMARK(BM_NodeSubmit_Model)->Arg(0)->Arg(1)->Arg(10)->Iterations(cChanges);

static void BM_NodeSubmit_View(benchmark::State& state) { runChanges(state, eTarget::view); }
BENCHMARK(BM_NodeSubmit_View)->Arg(1)->Arg(10)->Iterations(cChanges);

static void BM_NodeSubmit_Typed(benchmark::State& state) { runChanges(state, eTarget::typed); }
BENCHMARK(BM_NodeSubmit_Typed)->Arg(0)->Arg(10)->Iterations(cChanges);

static void BM_ObserverList_Notify(benchmark::State& state) {
    const auto observers = static_cast<unsigned int>(state.range(0));
    std::vector<std::uint64_t> counts(observers, 0);
    std::vector<std::function<void()>> list;
    for (unsigned int i = 0; i < observers; ++i) {
        std::uint64_t* const count = &counts[i];
        list.emplace_back([count] { ++*count; });
    }
    std::int64_t stored = 0;
    std::int64_t value = 0;
    for (auto _ : state) {
        stored = ++value;
        benchmark::DoNotOptimize(stored);
        for (const std::function<void()>& f : list)
            f();
    }
    benchmark::DoNotOptimize(counts.data());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ObserverList_Notify)->Arg(0)->Arg(1)->Arg(10)->Iterations(cChanges);

static void BM_VirtualAssign_Empty(benchmark::State& state) {
    cEmptyTarget empty;
    cAssignTarget* target = &empty;
    benchmark::DoNotOptimize(target);
    std::int64_t value = 0;
    for (auto _ : state)
        *target = ++value;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VirtualAssign_Empty)->Iterations(cChanges);
