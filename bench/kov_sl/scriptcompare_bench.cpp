// The same small programs in the script interpreter and, as child processes in the same run,
// in lua5.4, tclsh8.6 and python3: a counting loop with modulo, branch and add, recursive
// fib, calls of a two-argument function, string appends in a loop, a double integration, a
// struct method, an int array filled and summed, calls with a string parameter, ints
// formatted into a string, ints formatted through a message, string appends with compares,
// and strings built with "+" and returned, arrays returned, from functions.
// BM_ScriptMemory_IntArray runs every language (the script through kslrun) as a child and
// reports its peak memory.
// KSL runs each program as execute(0) does (loops and calls as int code), as "KSL-polled"
// step by step as a host polls it (execute with a time limit), and as "KSL-script" through
// the hosts' script object on the main work queue. BM_ScriptResponsiveness runs a long
// computation as a script object beside a periodic 10 ms work on the same queue and reports
// the longest the work waited beyond its period (maxLateMs).
// Compare the times of one program across the languages (BM_Script_<Program>/<Language>/<n>);
// a child's time includes its start-up (a few milliseconds); its processor time is the
// counter childCpuMs, to be compared with the CPU column of the script's run. Every run
// checks the program's result, so a faster wrong answer cannot pass. Children missing from
// the system are skipped.
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ckslscript.h"
#include "kov_sl/objects/cabstractobject.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

enum class Language { Ksl, KslPolled, KslScript, Lua, Tcl, Python };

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

// The midpoint sum of 4 / (1 + x^2) over [0, 1]: pi, times 10^6, rounded.
const cProgram cDoubles = {
    "double h = 1.0 / %N%; double s = 0.0; for (int i = 0; i < %N%; i++) { "
    "double x = (i + 0.5) * h; s += 4.0 / (1.0 + x * x); } int r = s * h * 1000000;",
    "local h = 1.0 / %N%\nlocal s = 0.0\nfor i = 0, %N% - 1 do\n  local x = (i + 0.5) * h\n"
    "  s = s + 4.0 / (1.0 + x * x)\nend\nprint(math.floor(s * h * 1000000 + 0.5))\n",
    "proc main {} {\n  set h [expr {1.0 / %N%}]\n  set s 0.0\n"
    "  for {set i 0} {$i < %N%} {incr i} {\n    set x [expr {($i + 0.5) * $h}]\n"
    "    set s [expr {$s + 4.0 / (1.0 + $x * $x)}]\n  }\n"
    "  return [expr {int($s * $h * 1000000 + 0.5)}]\n}\nputs [main]\n",
    "def main():\n    h = 1.0 / %N%\n    s = 0.0\n    for i in range(%N%):\n"
    "        x = (i + 0.5) * h\n        s += 4.0 / (1.0 + x * x)\n"
    "    return int(s * h * 1000000 + 0.5)\nprint(main())\n"};

const cProgram cMethod = {
    "struct Acc { int n = 0; void add(int k) { n = n + k; } }; Acc a; "
    "for (int i = 0; i < %N%; i++) a.add(i); int r = a.n;",
    "local Acc = {}\nAcc.__index = Acc\nfunction Acc:add(k) self.n = self.n + k end\n"
    "local a = setmetatable({n = 0}, Acc)\nfor i = 0, %N% - 1 do a:add(i) end\nprint(a.n)\n",
    "oo::class create Acc {\n  variable n\n  constructor {} { set n 0 }\n"
    "  method add {k} { incr n $k }\n  method get {} { return $n }\n}\n"
    "proc main {} {\n  set a [Acc new]\n"
    "  for {set i 0} {$i < %N%} {incr i} { $a add $i }\n  return [$a get]\n}\nputs [main]\n",
    "class Acc:\n    def __init__(self):\n        self.n = 0\n"
    "    def add(self, k):\n        self.n = self.n + k\n"
    "def main():\n    a = Acc()\n    for i in range(%N%):\n        a.add(i)\n"
    "    return a.n\nprint(main())\n"};

const cProgram cIntArray = {
    "int[] a; for (int i = 0; i < %N%; i++) a.append(i); int r = 0; "
    "for (int i = 0; i < a.size(); i++) r += a[i];",
    "local a = {}\nfor i = 0, %N% - 1 do a[#a + 1] = i end\nlocal r = 0\n"
    "for i = 1, #a do r = r + a[i] end\nprint(r)\n",
    "proc main {} {\n  set a {}\n  for {set i 0} {$i < %N%} {incr i} { lappend a $i }\n"
    "  set r 0\n  set n [llength $a]\n"
    "  for {set i 0} {$i < $n} {incr i} { incr r [lindex $a $i] }\n  return $r\n}\n"
    "puts [main]\n",
    "def main():\n    a = []\n    for i in range(%N%):\n        a.append(i)\n    r = 0\n"
    "    for i in range(len(a)):\n        r += a[i]\n    return r\nprint(main())\n"};

const cProgram cStringParameter = {
    "int f(string s) { return s.length(); } string t = \"hello\"; int r = 0; "
    "for (int i = 0; i < %N%; i++) r += f(t);",
    "local function f(s) return #s end\nlocal t = \"hello\"\nlocal r = 0\n"
    "for i = 1, %N% do r = r + f(t) end\nprint(r)\n",
    "proc f {s} { return [string length $s] }\nproc main {} {\n  set t hello\n  set r 0\n"
    "  for {set i 0} {$i < %N%} {incr i} { incr r [f $t] }\n  return $r\n}\nputs [main]\n",
    "def f(s):\n    return len(s)\ndef main():\n    t = \"hello\"\n    r = 0\n"
    "    for i in range(%N%):\n        r += f(t)\n    return r\nprint(main())\n"};

// The script language has no number formatting: its digits are appended by character code.
const cProgram cFormat = {
    "string s = \"\"; for (int i = 0; i < %N%; i++) { int p = 1; while (p * 10 <= i) p *= 10; "
    "while (p > 0) { s += 48 + i / p % 10; p /= 10; } s += 44; } int r = s.length();",
    "local t = {}\nfor i = 0, %N% - 1 do t[#t + 1] = tostring(i) .. \",\" end\n"
    "print(#table.concat(t))\n",
    "proc main {} {\n  set s \"\"\n  for {set i 0} {$i < %N%} {incr i} { append s \"$i,\" }\n"
    "  return [string length $s]\n}\nputs [main]\n",
    "def main():\n    s = []\n    for i in range(%N%):\n        s.append(str(i) + \",\")\n"
    "    return len(\"\".join(s))\nprint(main())\n"};

const cProgram cCompares = {
    "string s = \"\"; string t = \"ab\"; int r = 0; for (int i = 0; i < %N%; i++) { "
    "s += \"x\"; if (t == \"ab\") r++; if (t != \"ab\") r--; } r += s.length();",
    "local t = {}\nlocal u = \"ab\"\nlocal r = 0\nfor i = 1, %N% do\n  t[#t + 1] = \"x\"\n"
    "  if u == \"ab\" then r = r + 1 end\n  if u ~= \"ab\" then r = r - 1 end\nend\n"
    "print(r + #table.concat(t))\n",
    "proc main {} {\n  set s \"\"\n  set t ab\n  set r 0\n"
    "  for {set i 0} {$i < %N%} {incr i} {\n    append s x\n"
    "    if {$t eq \"ab\"} { incr r }\n    if {$t ne \"ab\"} { incr r -1 }\n  }\n"
    "  return [expr {$r + [string length $s]}]\n}\nputs [main]\n",
    "def main():\n    s = \"\"\n    t = \"ab\"\n    r = 0\n    for i in range(%N%):\n"
    "        s += \"x\"\n        if t == \"ab\":\n            r += 1\n"
    "        if t != \"ab\":\n            r -= 1\n    return r + len(s)\nprint(main())\n"};

// "m << key << value" binds the value to the key's %a%; "s += m" appends the message's text.
const cProgram cMessageFormat = {
    "string s = \"\"; for (int i = 0; i < %N%; i++) { message m; m << \"%a%;\" << i; s += m; } "
    "int r = s.length();",
    "local t = {}\nfor i = 0, %N% - 1 do t[#t + 1] = string.format(\"%d;\", i) end\n"
    "print(#table.concat(t))\n",
    "proc main {} {\n  set s \"\"\n  for {set i 0} {$i < %N%} {incr i} {\n"
    "    append s [format \"%d;\" $i]\n  }\n"
    "  return [string length $s]\n}\nputs [main]\n",
    "def main():\n    s = \"\"\n    for i in range(%N%):\n        s += \"%d;\" % i\n"
    "    return len(s)\nprint(main())\n"};

// Strings built with "+" in a string local and returned, and arrays returned, from functions.
const cProgram cReturns = {
    "string wrap(string s, int i) { string t = \"<\" + s + \">\"; if (i % 2 == 0) t += \"!\"; "
    "return t; } int[] pair(int i) { int[] a; a.append(i, i + 1); return a; } int r = 0; "
    "for (int i = 0; i < %N%; i++) { string w = wrap(\"ab\", i); int[] p = pair(i); "
    "r += w.length() + p[1] - p[0]; }",
    "local function wrap(s, i)\n  local t = \"<\" .. s .. \">\"\n"
    "  if i % 2 == 0 then t = t .. \"!\" end\n  return t\nend\n"
    "local function pair(i) return {i, i + 1} end\nlocal r = 0\n"
    "for i = 0, %N% - 1 do\n  local w = wrap(\"ab\", i)\n  local p = pair(i)\n"
    "  r = r + #w + p[2] - p[1]\nend\nprint(r)\n",
    "proc wrap {s i} {\n  set t \"<$s>\"\n  if {$i % 2 == 0} { append t ! }\n  return $t\n}\n"
    "proc pair {i} { return [list $i [expr {$i + 1}]] }\n"
    "proc main {} {\n  set r 0\n  for {set i 0} {$i < %N%} {incr i} {\n"
    "    set w [wrap ab $i]\n    set p [pair $i]\n"
    "    incr r [expr {[string length $w] + [lindex $p 1] - [lindex $p 0]}]\n  }\n"
    "  return $r\n}\nputs [main]\n",
    "def wrap(s, i):\n    t = \"<\" + s + \">\"\n    if i % 2 == 0:\n        t += \"!\"\n"
    "    return t\ndef pair(i):\n    return [i, i + 1]\ndef main():\n    r = 0\n"
    "    for i in range(%N%):\n        w = wrap(\"ab\", i)\n        p = pair(i)\n"
    "        r += len(w) + p[1] - p[0]\n    return r\nprint(main())\n"};

std::string withSize(const char* text, std::int64_t n) {
    std::string out(text);
    const std::string size = std::to_string(n);
    for (std::size_t at = out.find("%N%"); at != std::string::npos; at = out.find("%N%", at))
        out.replace(at, 3, size);
    return out;
}

/// The value of the global "r" of interpreter as text.
std::string resultOf(ksl::cInterpreter& interpreter) {
    kstd::cAsciiString name("r");
    const kstd::tSharedObject<ksl::cAbstractObject> r =
        interpreter.globalScope().tryFindObject(kstd::tConstArrayRef<char>(name, 0, 1), 0);
    if (!r)
        return "(none)";
    const kstd::cAsciiString value = r->toString();
    return std::string(value.c_str(), value.length());
}

/// Runs the KSL program once, polled or to its end; its "r" as text.
std::string runKsl(ksl::cInterpreter& interpreter, const kstd::cAsciiString& text, bool polled) {
    // A time limit makes the interpreter poll step by step; an hour never runs out here.
    constexpr unsigned int cHourMs = 3600000;
    interpreter.reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
    interpreter.execute(polled ? cHourMs : 0);
    return resultOf(interpreter);
}

/// Runs the KSL program once as a host does: a script object stepped by the main work
/// queue. The program pauses at its end, so that its "r" can be read.
std::string runKslScript(ksl::cKSLScript& script, const kstd::cAsciiString& text, bool& scheduled) {
    kstd::cAsciiString paused(text);
    paused.append(" pause();");
    script.reset(kstd::tConstArrayRef<char>(paused, 0, paused.length()));
    kpi::cWorkQueue& queue = kpi::system().workQueue;
    // The works join the queue once, after the first reset.
    if (!scheduled)
        script.schedule(queue);
    scheduled = true;
    while (!script.hasPaused() && !script.isError() && !script.isFinished())
        queue.process();
    const std::string result = script.hasPaused() ? resultOf(script.interpreter()) : "(error)";
    script.stop();
    return result;
}

/// Runs program path with interpreter binary as a child process and returns what it printed,
/// or an empty string when it could not run; its peak resident memory in KiB into peakKiB,
/// the processor time it took in milliseconds added to cpuMs.
std::string runChildOutput(const char* binary, const std::string& path, long* peakKiB = nullptr,
                           double* cpuMs = nullptr) {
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
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            printed.clear();
        if (peakKiB)
            *peakKiB = usage.ru_maxrss;
        if (cpuMs)
            *cpuMs += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }
    close(out[0]);
    return printed;
}

/// The first line a child printed (see runChildOutput).
std::string runChild(const char* binary, const std::string& path, double* cpuMs) {
    const std::string printed = runChildOutput(binary, path, nullptr, cpuMs);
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
    case Language::KslPolled:
    case Language::KslScript:
        break;
    }
    return "";
}

/// The program text at size n in a temporary file for binary, removed when this goes. Skips
/// the benchmark with an error when binary cannot run or no file can be made (not ready).
class cChildScript {
public:
    cChildScript(benchmark::State& state, const char* binary, const char* text, std::int64_t n) {
        if (access(binary, X_OK) != 0) {
            state.SkipWithError((std::string(binary) + " is not installed").c_str());
            return;
        }
        const int fd = mkstemp(mPath);
        if (fd < 0) {
            state.SkipWithError("no temporary file");
            return;
        }
        mMade = true;
        const std::string script = withSize(text, n);
        mWritten = write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
        close(fd);
    }
    ~cChildScript() {
        if (mMade)
            unlink(mPath);
    }
    cChildScript(const cChildScript&) = delete;
    cChildScript& operator=(const cChildScript&) = delete;

    [[nodiscard]] bool ready() const { return mMade; }
    [[nodiscard]] bool written() const { return mWritten; }
    [[nodiscard]] const char* path() const { return mPath; }

private:
    char mPath[20] = "/tmp/kslbenchXXXXXX";
    bool mMade = false;
    bool mWritten = false;
};

void runProgram(benchmark::State& state, const cProgram& program, Language language,
                const char* expectedOf) {
    const std::int64_t n = state.range(0);
    const std::string expected = withSize(expectedOf, n);
    if (language == Language::KslScript) {
        const std::string script = withSize(program.ksl, n);
        kstd::cAsciiString text;
        text.append(script.data(), static_cast<unsigned int>(script.size()));
        ksl::cKSLScript host("bench");
        bool scheduled = false;
        for (auto _ : state) {
            const std::string result = runKslScript(host, text, scheduled);
            if (result != expected) {
                state.SkipWithError(("KSL gave " + result + ", expected " + expected).c_str());
                break;
            }
        }
        kpi::system().workQueue.removeJob(host.stepWork());
        kpi::system().workQueue.removeJob(host.suspendTimerWork());
        return;
    }
    if (language == Language::Ksl || language == Language::KslPolled) {
        const std::string script = withSize(program.ksl, n);
        kstd::cAsciiString text;
        text.append(script.data(), static_cast<unsigned int>(script.size()));
        ksl::cInterpreter interpreter;
        for (auto _ : state) {
            const std::string result = runKsl(interpreter, text, language == Language::KslPolled);
            if (result != expected) {
                state.SkipWithError(("KSL gave " + result + ", expected " + expected).c_str());
                return;
            }
        }
        return;
    }
    const char* binary = binaryOf(language);
    const char* text = language == Language::Lua   ? program.lua
                       : language == Language::Tcl ? program.tcl
                                                   : program.python;
    const cChildScript script(state, binary, text, n);
    if (!script.ready())
        return;
    double cpuMs = 0.0;
    for (auto _ : state) {
        const std::string result =
            script.written() ? runChild(binary, script.path(), &cpuMs) : std::string();
        if (result != expected) {
            state.SkipWithError((std::string(binary) + " gave '" + result + "'").c_str());
            break;
        }
    }
    // On a loaded machine the processor time compares better than the real time.
    state.counters["childCpuMs"] =
        benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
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

std::string doublesResult(std::int64_t n) {
    const double h = 1.0 / static_cast<double>(n);
    double s = 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        const double x = (static_cast<double>(i) + 0.5) * h;
        s += 4.0 / (1.0 + x * x);
    }
    return std::to_string(static_cast<std::int64_t>(std::floor(s * h * 1000000 + 0.5)));
}

std::string formatResult(std::int64_t n) {
    std::int64_t length = 0;
    for (std::int64_t i = 0; i < n; ++i)
        length += static_cast<std::int64_t>(std::to_string(i).size()) + 1;
    return std::to_string(length);
}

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

template <Language L> void BM_Script_Doubles(benchmark::State& state) {
    const std::string expected = doublesResult(state.range(0));
    runProgram(state, cDoubles, L, expected.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <Language L> void BM_Script_Method(benchmark::State& state) {
    const std::string expected = callsResult(state.range(0));
    runProgram(state, cMethod, L, expected.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <Language L> void BM_Script_IntArray(benchmark::State& state) {
    const std::string expected = callsResult(state.range(0));
    runProgram(state, cIntArray, L, expected.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <Language L> void BM_Script_StringParameter(benchmark::State& state) {
    const std::string expected = std::to_string(5 * state.range(0));
    runProgram(state, cStringParameter, L, expected.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <Language L> void BM_Script_Format(benchmark::State& state) {
    const std::string expected = formatResult(state.range(0));
    runProgram(state, cFormat, L, expected.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <Language L> void BM_Script_MessageFormat(benchmark::State& state) {
    std::int64_t length = 0;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        length += static_cast<std::int64_t>(std::to_string(i).size()) + 1;
    runProgram(state, cMessageFormat, L, std::to_string(length).c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <Language L> void BM_Script_Compares(benchmark::State& state) {
    const std::string expected = std::to_string(2 * state.range(0));
    runProgram(state, cCompares, L, expected.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <Language L> void BM_Script_Returns(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    // "<ab>" and one more per round, "!" in every second round.
    const std::string expected = std::to_string(5 * n + (n + 1) / 2);
    runProgram(state, cReturns, L, expected.c_str());
    state.SetItemsProcessed(state.iterations() * n);
}

/// The int array program run as a child in every language (the script by kslrun, which
/// prints "r<TAB>int<TAB>value"); the counter peakMB is the child's peak resident memory.
template <Language L> void BM_ScriptMemory_IntArray(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    const std::string expected = callsResult(n);
    const char* binary = L == Language::Ksl ? KOV_KSLRUN : binaryOf(L);
    const char* text = L == Language::Ksl   ? cIntArray.ksl
                       : L == Language::Lua ? cIntArray.lua
                       : L == Language::Tcl ? cIntArray.tcl
                                            : cIntArray.python;
    const cChildScript script(state, binary, text, n);
    if (!script.ready())
        return;
    long peakKiB = 0;
    for (auto _ : state) {
        const std::string printed =
            script.written() ? runChildOutput(binary, script.path(), &peakKiB) : "";
        const std::string wanted = L == Language::Ksl ? "r\tint\t" + expected : expected;
        if (printed.find(wanted + "\n") == std::string::npos) {
            state.SkipWithError((std::string(binary) + " gave '" + printed + "'").c_str());
            break;
        }
    }
    state.counters["peakMB"] = static_cast<double>(peakKiB) / 1024.0;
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
    KSL_COMPARE_ONE(Program, KslPolled, "KSL-polled", Sizes);                                      \
    KSL_COMPARE_ONE(Program, KslScript, "KSL-script", Sizes);                                      \
    KSL_COMPARE_ONE(Program, Lua, "Lua", Sizes);                                                   \
    KSL_COMPARE_ONE(Program, Tcl, "Tcl", Sizes);                                                   \
    KSL_COMPARE_ONE(Program, Python, "Python", Sizes)

void countingSizes(benchmark::internal::Benchmark* b) { b->Arg(10000000); }
void fibSizes(benchmark::internal::Benchmark* b) { b->Arg(27); }
void callSizes(benchmark::internal::Benchmark* b) { b->Arg(1000000); }
// Linear growth: 10^5 appends should take at most about ten times as long as 10^4.
void appendSizes(benchmark::internal::Benchmark* b) { b->Arg(10000)->Arg(100000); }

void millionSizes(benchmark::internal::Benchmark* b) { b->Arg(1000000); }
void hundredThousandSizes(benchmark::internal::Benchmark* b) { b->Arg(100000); }
void compareSizes(benchmark::internal::Benchmark* b) { b->Arg(100000)->Arg(200000); }

// First: a child's peak memory counts from its parent's at the spawn (Linux keeps the high
// water mark across exec), which is small only before the in-process runs.
#define KSL_MEMORY_ONE(Lang, Label)                                                                \
    BENCHMARK_TEMPLATE(BM_ScriptMemory_IntArray, Language::Lang)                                   \
        ->Name("BM_ScriptMemory_IntArray/" Label)                                                  \
        ->Arg(1000000)                                                                             \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->UseRealTime()                                                                            \
        ->Iterations(1)
KSL_MEMORY_ONE(Ksl, "KSL");
KSL_MEMORY_ONE(Lua, "Lua");
KSL_MEMORY_ONE(Tcl, "Tcl");
KSL_MEMORY_ONE(Python, "Python");

KSL_COMPARE(Counting, countingSizes);
KSL_COMPARE(Fib, fibSizes);
KSL_COMPARE(Calls, callSizes);
KSL_COMPARE(Appends, appendSizes);
KSL_COMPARE(Doubles, millionSizes);
KSL_COMPARE(Method, millionSizes);
KSL_COMPARE(IntArray, millionSizes);
KSL_COMPARE(StringParameter, hundredThousandSizes);
KSL_COMPARE(Format, hundredThousandSizes);
KSL_COMPARE(MessageFormat, hundredThousandSizes);
KSL_COMPARE(Compares, compareSizes);
KSL_COMPARE(Returns, hundredThousandSizes);

/// The processor time of the calling thread in microseconds.
std::uint64_t threadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

/// The monotonic wall clock in microseconds.
std::uint64_t wallUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

/// Counts the periodic work's runs and the longest gap between two of them, in wall-clock
/// time and in the processor time the thread took meanwhile (on a loaded machine the first
/// also holds the time the thread waited for a processor).
class cTicker : public krmi::cConnectable {
public:
    piVoid sltTick() {
        const std::uint64_t now = wallUs();
        const std::uint64_t cpu = threadCpuUs();
        if (mbStarted) {
            miMaxGapUs = std::max<std::uint64_t>(miMaxGapUs, now - miLast);
            miMaxCpuGapUs = std::max<std::uint64_t>(miMaxCpuGapUs, cpu - miLastCpu);
        }
        miLast = now;
        miLastCpu = cpu;
        mbStarted = true;
        ++miTicks;
        return {};
    }
    std::uint64_t miLast = 0;
    std::uint64_t miLastCpu = 0;
    std::uint64_t miMaxGapUs = 0;
    std::uint64_t miMaxCpuGapUs = 0;
    std::uint64_t miTicks = 0;
    bool mbStarted = false;
};

/// A script computing for about range(0) ms (a counting loop, then recursive calls) as a
/// host runs it, beside a periodic 10 ms work on the same queue: maxLateMs is the longest
/// the work waited beyond its period in wall-clock time (the figure to take on an idle
/// core), maxCpuGapMs the most processor time the thread took between two of its runs.
void BM_ScriptResponsiveness(benchmark::State& state) {
    const std::int64_t ms = state.range(0);
    // Int code takes some 100,000 of these loop rounds a millisecond on an idle core.
    const std::string text = "int r = 0; for (int i = 0; i < " + std::to_string(ms * 100000) +
                             "; i++) { if (i % 3 == 0) r += i; else r += 1; } "
                             "int fib(int n) { if (n < 2) return n; return fib(n - 1) + "
                             "fib(n - 2); } r = fib(30); pause();";
    kstd::cAsciiString source;
    source.append(text.data(), static_cast<unsigned int>(text.size()));
    kpi::cWorkQueue& queue = kpi::system().workQueue;
    cTicker ticker;
    kpi::cWork tick;
    tick.connectAction(krmi::slotCall(ticker, &cTicker::sltTick));
    queue.addJob(tick);
    ksl::cKSLScript script("responsiveness");
    double scriptMs = 0.0;
    bool scheduled = false;
    for (auto _ : state) {
        script.reset(kstd::tConstArrayRef<char>(source, 0, source.length()));
        if (!scheduled)
            script.schedule(queue);
        scheduled = true;
        ticker.mbStarted = false;
        ticker.miMaxGapUs = 0;
        ticker.miMaxCpuGapUs = 0;
        ticker.miTicks = 0;
        tick.start(10, kpi::cWork::Periodic);
        const std::uint64_t start = wallUs();
        while (!script.hasPaused() && !script.isError() && !script.isFinished())
            queue.process();
        scriptMs += static_cast<double>(wallUs() - start) / 1000.0;
        tick.stop();
        if (!script.hasPaused() || resultOf(script.interpreter()) != "832040") {
            state.SkipWithError("the script did not compute fib(30)");
            break;
        }
        script.stop();
    }
    queue.removeJob(tick);
    queue.removeJob(script.stepWork());
    queue.removeJob(script.suspendTimerWork());
    state.counters["scriptMs"] = benchmark::Counter(scriptMs, benchmark::Counter::kAvgIterations);
    state.counters["ticks"] = static_cast<double>(ticker.miTicks);
    state.counters["maxLateMs"] =
        ticker.miMaxGapUs > 10000 ? static_cast<double>(ticker.miMaxGapUs - 10000) / 1000.0 : 0.0;
    state.counters["maxCpuGapMs"] = static_cast<double>(ticker.miMaxCpuGapUs) / 1000.0;
}
BENCHMARK(BM_ScriptResponsiveness)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);



} // namespace
