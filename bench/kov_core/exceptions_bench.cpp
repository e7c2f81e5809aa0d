// Cost of raising and catching a range error (the path every checked container access
// takes on failure).
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/cstdexceptions.h"

#include <benchmark/benchmark.h>

static void BM_ThrowOutOfRange(benchmark::State& state) {
    for (auto _ : state) {
        try {
            kstd::cSTDExceptions::throwOutOfRange("tArray", "at", kstd::cSTDExceptions::Index,
                                                  5, 0, 3);
        } catch (const kstd::cOutOfRangeException& e) {
            benchmark::DoNotOptimize(e.errornousValue());
        }
    }
}
BENCHMARK(BM_ThrowOutOfRange);
