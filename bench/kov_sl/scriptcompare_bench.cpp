// The same small programs in the script interpreter and, as child processes in the same run,
// in lua5.4, tclsh8.6 and python3: a counting loop with modulo, branch and add, recursive
// fib, calls of a two-argument function, and string appends in a loop. Compare the times of
// one program across the languages (BM_Script_<Program>/<Language>/<n>); a child's time
// includes its start-up (a few milliseconds). Every run checks the program's result, so a
// faster wrong answer cannot pass. Children missing from the system are skipped.
#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/objects/cabstractobject.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

enum class Language { Ksl, Lua, Tcl, Python };

/// One program in every language; %N% stands for the size. The KSL text leaves its result
/// in the global "r"; the others print it.
struct cProgram {
    const char* ksl;
    const char* lua;
    const char* tcl;
    const char* python;
};

const cProgram cCounting = {
    "int r = 0; for (int i = 0; i < %N%; i++) { if (i % 3 == 0) r += i; else r += 1; }",
    "local r = 0\nfor i = 0, %N% - 1 do\n  if i % 3 == 0 then r = r + i else r = r + 1 end\nend\n"
    "print(r)\n",
    "proc main {} {\n  set r 0\n  for {set i 0} {$i < %N%} {incr i} {\n"
    "    if {$i % 3 == 0} { incr r $i } else { incr r }\n  }\n  return $r\n}\nputs [main]\n",
    "def main():\n    r = 0\n    for i in range(%N%):\n        if i % 3 == 0:\n"
    "            r += i\n        else:\n            r += 1\n    return r\nprint(main())\n"};

const cProgram cFib = {
    "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } int r = fib(%N%);",
    "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
    "print(fib(%N%))\n",
    "proc fib {n} {\n  if {$n < 2} { return $n }\n"
    "  return [expr {[fib [expr {$n - 1}]] + [fib [expr {$n - 2}]]}]\n}\nputs [fib %N%]\n",
    "def fib(n):\n    if n < 2:\n        return n\n    return fib(n - 1) + fib(n - 2)\n"
    "print(fib(%N%))\n"};

const cProgram cCalls = {
    "int add(int a, int b) { return a + b; } int r = 0; for (int i = 0; i < %N%; i++) "
    "r = add(r, i);",
    "local function add(a, b) return a + b end\nlocal r = 0\n"
    "for i = 0, %N% - 1 do r = add(r, i) end\nprint(r)\n",
    "proc add {a b} { return [expr {$a + $b}] }\nproc main {} {\n  set r 0\n"
    "  for {set i 0} {$i < %N%} {incr i} { set r [add $r $i] }\n  return $r\n}\nputs [main]\n",
    "def add(a, b):\n    return a + b\ndef main():\n    r = 0\n    for i in range(%N%):\n"
    "        r = add(r, i)\n    return r\nprint(main())\n"};

const cProgram cAppends = {
    "string s = \"\"; for (int i = 0; i < %N%; i++) s += \"x\"; int r = s.length();",
    "local t = {}\nfor i = 1, %N% do t[#t + 1] = \"x\" end\nprint(#table.concat(t))\n",
    "proc main {} {\n  set s \"\"\n  for {set i 0} {$i < %N%} {incr i} { append s x }\n"
    "  return [string length $s]\n}\nputs [main]\n",
    "def main():\n    s = \"\"\n    for i in range(%N%):\n        s += \"x\"\n"
    "    return len(s)\nprint(main())\n"};

std::string withSize(const char* text, std::int64_t n) {
    std::string out(text);
    const std::string size = std::to_string(n);
    for (std::size_t at = out.find("%N%"); at != std::string::npos; at = out.find("%N%", at))
        out.replace(at, 3, size);
    return out;
}

/// Runs the KSL program once; its "r" as text.
std::string runKsl(ksl::cInterpreter& interpreter, const kstd::cAsciiString& text) {
    interpreter.reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
    interpreter.execute(0);
    kstd::cAsciiString name("r");
    const kstd::tSharedObject<ksl::cAbstractObject> r =
        interpreter.globalScope().tryFindObject(kstd::tConstArrayRef<char>(name, 0, 1), 0);
    if (!r)
        return "(none)";
    const kstd::cAsciiString value = r->toString();
    return std::string(value.c_str(), value.length());
}

/// Runs program path with interpreter binary as a child process and returns what it printed
/// (first line), or an empty string when it could not run.
std::string runChild(const char* binary, const std::string& path) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string arg0(binary);
    std::string arg1(path);
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string printed;
    if (spawned == 0) {
        char buffer[256];
        ssize_t got = 0;
        while ((got = read(out[0], buffer, sizeof buffer)) > 0)
            printed.append(buffer, static_cast<std::size_t>(got));
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            printed.clear();
    }
    close(out[0]);
    const std::size_t end = printed.find('\n');
    return end == std::string::npos ? printed : printed.substr(0, end);
}

const char* binaryOf(Language language) {
    switch (language) {
    case Language::Lua:
        return "/usr/bin/lua5.4";
    case Language::Tcl:
        return "/usr/bin/tclsh8.6";
    case Language::Python:
        return "/usr/bin/python3";
    case Language::Ksl:
        break;
    }
    return "";
}

void runProgram(benchmark::State& state, const cProgram& program, Language language,
                const char* expectedOf) {
    const std::int64_t n = state.range(0);
    const std::string expected = withSize(expectedOf, n);
    if (language == Language::Ksl) {
        const std::string script = withSize(program.ksl, n);
        kstd::cAsciiString text;
        text.append(script.data(), static_cast<unsigned int>(script.size()));
        ksl::cInterpreter interpreter;
        for (auto _ : state) {
            const std::string result = runKsl(interpreter, text);
            if (result != expected) {
                state.SkipWithError(("KSL gave " + result + ", expected " + expected).c_str());
                return;
            }
        }
        return;
    }
    const char* binary = binaryOf(language);
    if (access(binary, X_OK) != 0) {
        state.SkipWithError((std::string(binary) + " is not installed").c_str());
        return;
    }
    const char* text = language == Language::Lua   ? program.lua
                       : language == Language::Tcl ? program.tcl
                                                   : program.python;
    char path[] = "/tmp/kslbenchXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    const std::string script = withSize(text, n);
    const bool written =
        write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
    close(fd);
    for (auto _ : state) {
        const std::string result = written ? runChild(binary, path) : std::string();
        if (result != expected) {
            state.SkipWithError((std::string(binary) + " gave '" + result + "'").c_str());
            break;
        }
    }
    unlink(path);
}

/// The expected results, by size: computed here so that every language is checked.
std::string countingResult(std::int64_t n) {
    std::int64_t r = 0;
    for (std::int64_t i = 0; i < n; ++i)
        r += i % 3 == 0 ? i : 1;
    return std::to_string(r);
}

std::string fibResult(std::int64_t n) {
    std::int64_t a = 0;
    std::int64_t b = 1;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t next = a + b;
        a = b;
        b = next;
    }
    return std::to_string(a);
}

std::string callsResult(std::int64_t n) { return std::to_string(n * (n - 1) / 2); }

template <Language L> void BM_Script_Counting(benchmark::State& state) {
    const std::string expected = countingResult(state.range(0));
    runProgram(state, cCounting, L, expected.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <Language L> void BM_Script_Fib(benchmark::State& state) {
    const std::string expected = fibResult(state.range(0));
    runProgram(state, cFib, L, expected.c_str());
}

template <Language L> void BM_Script_Calls(benchmark::State& state) {
    const std::string expected = callsResult(state.range(0));
    runProgram(state, cCalls, L, expected.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <Language L> void BM_Script_Appends(benchmark::State& state) {
    runProgram(state, cAppends, L, "%N%");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define KSL_COMPARE_ONE(Program, Lang, Label, Sizes)                                               \
    BENCHMARK_TEMPLATE(BM_Script_##Program, Language::Lang)                                        \
        ->Name("BM_Script_" #Program "/" Label)                                                    \
        ->Apply(Sizes)                                                                             \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->UseRealTime()                                                                            \
        ->Iterations(1)

#define KSL_COMPARE(Program, Sizes)                                                                \
    KSL_COMPARE_ONE(Program, Ksl, "KSL", Sizes);                                                   \
    KSL_COMPARE_ONE(Program, Lua, "Lua", Sizes);                                                   \
    KSL_COMPARE_ONE(Program, Tcl, "Tcl", Sizes);                                                   \
    KSL_COMPARE_ONE(Program, Python, "Python", Sizes)

void countingSizes(benchmark::internal::Benchmark* b) { b->Arg(10000000); }
void fibSizes(benchmark::internal::Benchmark* b) { b->Arg(27); }
void callSizes(benchmark::internal::Benchmark* b) { b->Arg(1000000); }
// Linear growth: 10^5 appends should take at most about ten times as long as 10^4.
void appendSizes(benchmark::internal::Benchmark* b) { b->Arg(10000)->Arg(100000); }

KSL_COMPARE(Counting, countingSizes);
KSL_COMPARE(Fib, fibSizes);
KSL_COMPARE(Calls, callSizes);
KSL_COMPARE(Appends, appendSizes);

} // namespace
