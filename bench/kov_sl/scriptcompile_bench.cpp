// A long straight script, "x = x + 1;" on every line, in the script interpreter beside Lua
// 5.4: BM_ScriptCompile_Straight/KSL runs it through kslrun, /Lua through lua5.4, each as a
// child under /usr/bin/time, which reports the child's own peak memory (a child spawned
// from here would count this process's memory as its own peak). Counters: peakMB,
// bytesPerSourceByte (peak memory over the script's size), childCpuMs (user and system
// time) and wallMs; compare KSL's with Lua's of the same size. BM_ScriptCompile_Parse
// parses the text in this process alone (the compile without the run) and reports the
// bytes its compiled script charges against the memory limit per byte of source
// (chargedPerSourceByte).
#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cinterpreter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* cTime = "/usr/bin/time";
constexpr const char* cLua = "/usr/bin/lua5.4";

enum class Language { Ksl, Lua };

/// The script of n lines "x = x + 1;" after the declaration of x, and the line that tells
/// x's value at the end.
std::string straightScript(Language language, std::int64_t n) {
    std::string text = language == Language::Ksl ? "int x = 0;\n" : "local x = 0\n";
    text.reserve(text.size() + static_cast<std::size_t>(n) * 11 + 16);
    for (std::int64_t i = 0; i < n; ++i)
        text += "x = x + 1;\n";
    if (language == Language::Lua)
        text += "print(x)\n";
    return text;
}

/// A temporary file, removed when this goes.
class cTempFile {
public:
    cTempFile() {
        const int fd = mkstemp(mPath);
        if (fd >= 0) {
            close(fd);
            mMade = true;
        }
    }
    ~cTempFile() {
        if (mMade)
            unlink(mPath);
    }
    cTempFile(const cTempFile&) = delete;
    cTempFile& operator=(const cTempFile&) = delete;

    [[nodiscard]] bool made() const { return mMade; }
    [[nodiscard]] const char* path() const { return mPath; }

private:
    char mPath[24] = "/tmp/kslcompileXXXXXX";
    bool mMade = false;
};

/// What /usr/bin/time measured of one child run.
struct cFigures {
    bool ok = false;
    std::string printed;
    double peakKiB = 0;
    double cpuMs = 0;
    double wallMs = 0;
};

/// Runs binary with the script file under /usr/bin/time and reads its figures.
cFigures runTimed(const char* binary, const std::string& script) {
    cFigures figures;
    cTempFile out;
    cTempFile measured;
    if (!out.made() || !measured.made())
        return figures;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.path(), O_WRONLY | O_TRUNC, 0);
    std::string args[] = {cTime, "-f", "%M %U %S %e", "-o", measured.path(), binary, script};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                    args[4].data(), args[5].data(), args[6].data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cTime, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return figures;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream printed(out.path());
    std::stringstream text;
    text << printed.rdbuf();
    figures.printed = text.str();
    std::ifstream numbers(measured.path());
    double user = 0;
    double system = 0;
    double wall = 0;
    numbers >> figures.peakKiB >> user >> system >> wall;
    figures.cpuMs = (user + system) * 1000.0;
    figures.wallMs = wall * 1000.0;
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && numbers;
    return figures;
}

/// The middle value (values must not be empty).
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <Language L> void BM_ScriptCompile_Straight(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    const char* binary = L == Language::Ksl ? KOV_KSLRUN : cLua;
    if (access(cTime, X_OK) != 0 || access(binary, X_OK) != 0) {
        state.SkipWithError("/usr/bin/time or the interpreter is not installed");
        return;
    }
    const std::string text = straightScript(L, n);
    cTempFile script;
    {
        std::ofstream file(script.path(), std::ios::binary);
        file << text;
    }
    const std::string wanted =
        L == Language::Ksl ? "x\tint\t" + std::to_string(n) + "\n" : std::to_string(n) + "\n";
    std::vector<double> peaks;
    std::vector<double> cpus;
    std::vector<double> walls;
    for (auto _ : state) {
        const cFigures figures = runTimed(binary, script.path());
        if (!figures.ok || figures.printed != wanted) {
            state.SkipWithError((std::string(binary) + " gave '" + figures.printed + "'").c_str());
            return;
        }
        peaks.push_back(figures.peakKiB);
        cpus.push_back(figures.cpuMs);
        walls.push_back(figures.wallMs);
    }
    // The median run: one slow or lucky run does not move it.
    const double peakKiB = median(peaks);
    state.counters["peakMB"] = peakKiB / 1024.0;
    state.counters["bytesPerSourceByte"] = peakKiB * 1024.0 / static_cast<double>(text.size());
    state.counters["childCpuMs"] = median(cpus);
    state.counters["wallMs"] = median(walls);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_ScriptCompile_Parse(benchmark::State& state) {
    const std::string source = straightScript(Language::Ksl, state.range(0));
    const kstd::cAsciiString text(source.c_str());
    ksl::cInterpreter interpreter;
    double charged = 0;
    for (auto _ : state) {
        interpreter.reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
        charged = static_cast<double>(interpreter.typeMgr().compiledBytes());
        state.PauseTiming();
        interpreter.clear();
        state.ResumeTiming();
    }
    state.counters["chargedPerSourceByte"] = charged / static_cast<double>(source.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

} // namespace

BENCHMARK_TEMPLATE(BM_ScriptCompile_Straight, Language::Ksl)
    ->Name("BM_ScriptCompile_Straight/KSL")
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_TEMPLATE(BM_ScriptCompile_Straight, Language::Lua)
    ->Name("BM_ScriptCompile_Straight/Lua")
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_ScriptCompile_Parse)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(3);
