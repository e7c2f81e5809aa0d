// Running scripts in the interpreter: n calls of a two-argument script function and n string
// appends, each as n straight statements (the script is parsed outside the timed region).
// Items per second should stay flat from n = 10^3 to 10^4: a call or an append costs the
// same however many ran before it, and entering a function allocates no level once the
// deepest call depth has been reached. A loop nested in d blocks takes as long per
// iteration at d = 64 as at d = 0: a step resumes the innermost running statement instead
// of walking down to it from the script's root.
#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cinterpreter.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

/// Parses script into interpreter outside the timed region, then runs it to its end.
void runTimed(benchmark::State& state, const std::string& script) {
    kstd::cAsciiString text;
    text.append(script.data(), static_cast<unsigned int>(script.size()));
    for (auto _ : state) {
        state.PauseTiming();
        auto interpreter = std::make_unique<ksl::cInterpreter>();
        interpreter->reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
        state.ResumeTiming();
        interpreter->execute(0);
        benchmark::DoNotOptimize(interpreter->globalScope().numObjects());
        state.PauseTiming();
        interpreter.reset(); // the script's statements go outside the timed region
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Interpreter_Calls(benchmark::State& state) {
    std::string script = "int add(int a, int b) { return a + b; }\nint x = 0;\n";
    for (int i = 0; i < state.range(0); ++i)
        script += "x = add(x, 3);\n";
    runTimed(state, script);
}
BENCHMARK(BM_Interpreter_Calls)->Arg(1000)->Arg(10000);

void BM_Interpreter_StringAppends(benchmark::State& state) {
    std::string script = "string s = \"\";\n";
    for (int i = 0; i < state.range(0); ++i)
        script += "s += \"x\";\n";
    runTimed(state, script);
}
BENCHMARK(BM_Interpreter_StringAppends)->Arg(1000)->Arg(10000);

void BM_Interpreter_LoopInBlocks(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(1));
    std::string script = "int r = 0;\n";
    for (int i = 0; i < depth; ++i)
        script += "{ ";
    script += "for (int i = 0; i < " + std::to_string(state.range(0)) + "; i++) { r += i; }";
    for (int i = 0; i < depth; ++i)
        script += " }";
    runTimed(state, script);
}
BENCHMARK(BM_Interpreter_LoopInBlocks)->Args({100000, 0})->Args({100000, 64});

} // namespace
