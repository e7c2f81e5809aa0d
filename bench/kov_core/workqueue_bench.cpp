// Cost of the work queue against a plain timer heap (std::priority_queue of deadlines) in
// the same binary. Pass: one process() over 10^3 to 10^5 started periodic works, none due
// (an idle pass; the target is a cost independent of the number of idle works), 10^4 all
// due with interval 0 (each runs a trivial slot and is restarted), or ten such among 10^3
// and 10^5 idle ones (PassFewDue: a pass should cost with the due works, not the idle
// ones). Schedule: kpi::schedule of 10^5 single tasks due now (handles dropped at once), then one process()
// that runs and drops them all. The heap baselines do the same work: peek at the earliest
// deadline; pop, call and push back every entry; push 10^5 closures and pop-and-call them.
// Compare items per second of BM_WorkQueue_* with the BM_TimerHeap_* run of the same size.
#include "kov_core/pi/cabstractprocessevents.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace {

/// A synchronous events object that never waits, so that only the queue is measured.
class cNoWaitEvents : public kpi::cAbstractProcessEvents {
public:
    [[nodiscard]] bool supportsAIO() const override { return true; }
    [[nodiscard]] bool isAsynchronous() const override { return false; }
    void yield(unsigned int, kstd::tList<kstd::tSharedObject<kpi::cWork>>&, unsigned int) override {
    }
    void wakeUp() override {}
};

/// The slot every work calls.
class cCounter : public krmi::cConnectable {
public:
    piVoid slt() {
        ++count;
        return {};
    }
    std::uint64_t count = 0;
};

krmi::cDirectLocalSlotCall0<cCounter, piVoid> slotOf(cCounter& counter) {
    return {counter, &cCounter::slt};
}

using tClock = std::chrono::steady_clock;

/// One timer of the baseline: deadline, period and what to call.
struct cTimer {
    tClock::time_point deadline;
    tClock::duration period;
    std::function<void()> call;
};

struct cLater {
    bool operator()(const cTimer& a, const cTimer& b) const { return a.deadline > b.deadline; }
};

using tTimerHeap = std::priority_queue<cTimer, std::vector<cTimer>, cLater>;

/// A queue of n started periodic works with interval ms, all calling counter.
void fillQueue(kpi::cWorkQueue& queue, std::vector<kstd::tSharedObject<kpi::cWork>>& works,
               cCounter& counter, unsigned int n, unsigned int ms) {
    queue.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new cNoWaitEvents));
    for (unsigned int i = 0; i < n; ++i) {
        kstd::tSharedObject<kpi::cWork> work = queue.createJob();
        work->sigAction.connect(slotOf(counter), 1);
        work->start(ms, kpi::cWork::Periodic);
        works.push_back(work);
    }
}

void fillHeap(tTimerHeap& heap, std::uint64_t& count, unsigned int n, tClock::duration period) {
    const tClock::time_point now = tClock::now();
    for (unsigned int i = 0; i < n; ++i)
        heap.push(cTimer{now + period, period, [&count] { ++count; }});
}

/// One pass of the baseline: pop and call every due timer, then push each back, restarted
/// from now like the queue's periodic works.
void runDueTimers(tTimerHeap& heap, std::vector<cTimer>& ran) {
    const tClock::time_point now = tClock::now();
    while (!heap.empty() && !(now < heap.top().deadline)) {
        ran.push_back(heap.top());
        heap.pop();
        ran.back().call();
    }
    for (cTimer& t : ran) {
        t.deadline = tClock::now() + t.period;
        heap.push(std::move(t));
    }
    ran.clear();
}

void BM_WorkQueue_PassNotDue(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    kpi::cWorkQueue queue;
    std::vector<kstd::tSharedObject<kpi::cWork>> works;
    cCounter counter;
    fillQueue(queue, works, counter, n, 1000000);
    for (auto _ : state)
        queue.process();
    benchmark::DoNotOptimize(counter.count);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WorkQueue_PassNotDue)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_TimerHeap_PassNotDue(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    tTimerHeap heap;
    std::uint64_t count = 0;
    fillHeap(heap, count, n, std::chrono::seconds(1000));
    for (auto _ : state) {
        const tClock::time_point now = tClock::now();
        // The earliest deadline decides; nothing is due.
        while (!heap.empty() && !(now < heap.top().deadline))
            heap.pop();
        benchmark::DoNotOptimize(heap.top().deadline);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TimerHeap_PassNotDue)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_WorkQueue_PassFewDue(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    kpi::cWorkQueue queue;
    std::vector<kstd::tSharedObject<kpi::cWork>> works;
    cCounter counter;
    fillQueue(queue, works, counter, n, 1000000);
    // Ten works due in every pass among n idle ones.
    for (unsigned int i = 0; i < 10; ++i) {
        kstd::tSharedObject<kpi::cWork> work = queue.createJob();
        work->sigAction.connect(slotOf(counter), 1);
        work->start(0, kpi::cWork::Periodic);
        works.push_back(work);
    }
    for (auto _ : state)
        queue.process();
    benchmark::DoNotOptimize(counter.count);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_WorkQueue_PassFewDue)->Arg(1000)->Arg(100000);

void BM_TimerHeap_PassFewDue(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    tTimerHeap heap;
    std::uint64_t count = 0;
    fillHeap(heap, count, n, std::chrono::seconds(1000));
    fillHeap(heap, count, 10, tClock::duration::zero());
    std::vector<cTimer> ran;
    for (auto _ : state)
        runDueTimers(heap, ran);
    benchmark::DoNotOptimize(count);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_TimerHeap_PassFewDue)->Arg(1000)->Arg(100000);

void BM_WorkQueue_PassAllDue(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    kpi::cWorkQueue queue;
    std::vector<kstd::tSharedObject<kpi::cWork>> works;
    cCounter counter;
    fillQueue(queue, works, counter, n, 0);
    for (auto _ : state)
        queue.process();
    benchmark::DoNotOptimize(counter.count);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WorkQueue_PassAllDue)->Arg(10000);

void BM_TimerHeap_PassAllDue(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    tTimerHeap heap;
    std::uint64_t count = 0;
    fillHeap(heap, count, n, tClock::duration::zero());
    std::vector<cTimer> ran;
    ran.reserve(n);
    for (auto _ : state)
        runDueTimers(heap, ran);
    benchmark::DoNotOptimize(count);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TimerHeap_PassAllDue)->Arg(10000);

void BM_WorkQueue_ScheduleAndRun(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    kpi::cWorkQueue& queue = kpi::system().workQueue;
    queue.clear();
    cCounter counter;
    for (auto _ : state) {
        for (unsigned int i = 0; i < n; ++i)
            (void)kpi::schedule(slotOf(counter), 0, "bench task");
        queue.process();
    }
    if (counter.count != static_cast<std::uint64_t>(state.iterations()) * n)
        state.SkipWithError("not every task ran once");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WorkQueue_ScheduleAndRun)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TimerHeap_ScheduleAndRun(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    std::uint64_t count = 0;
    for (auto _ : state) {
        tTimerHeap heap;
        for (unsigned int i = 0; i < n; ++i)
            heap.push(cTimer{tClock::now(), tClock::duration::zero(), [&count] { ++count; }});
        const tClock::time_point now = tClock::now();
        while (!heap.empty() && !(now < heap.top().deadline)) {
            cTimer t = heap.top();
            heap.pop();
            t.call();
        }
    }
    if (count != static_cast<std::uint64_t>(state.iterations()) * n)
        state.SkipWithError("not every task ran once");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TimerHeap_ScheduleAndRun)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
