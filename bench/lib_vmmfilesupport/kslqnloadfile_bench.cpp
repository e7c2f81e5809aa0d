// qnLoadFile of a 16 MiB file into a script array: its time and the peak resident memory of
// the process while it runs (counter peakMB, read from /proc after resetting the peak).
// Target: under 100 MB.
#include "kov_core/io/csearchpaths.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/objects/carrayobject.h"
#include "lib_vmmfilesupport/ckslqnloadfile.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

/// The peak resident memory of this process in KiB since the last reset (0 when unknown).
long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

/// Lets the peak start again from the present resident memory.
void resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

void BM_QnLoadFile(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("kslqnloadfile-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream file(folder / "image.bin", std::ios::binary);
        std::string block(1 << 16, '\0');
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 7);
        for (std::size_t done = 0; done < size; done += block.size())
            file.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    kio::cSearchPaths paths;
    paths.addPath(kucs::cString((folder.string() + "/").c_str()));
    const kstd::cAsciiString text("uint[] a; qnLoadFile(a, \"image.bin\"); uint n = a.size(); "
                                  "uint last = a[n - 1];");
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        state.ResumeTiming();
        {
            ksl::cInterpreter interpreter;
            interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(new cKSLQnLoadFile(
                interpreter.globalScope(), interpreter.typeMgr(), paths)));
            interpreter.reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
            interpreter.execute(0);
            const kstd::cAsciiString name("n");
            const auto n = interpreter.globalScope().tryFindObject(
                kstd::tConstArrayRef<char>(name, 0, name.length()), 0);
            if (!n || n->varData().uinteger() != size) {
                state.SkipWithError("qnLoadFile did not load every byte");
                break;
            }
            peak = peakKiB();
        }
    }
    std::filesystem::remove_all(folder);
    state.counters["peakMB"] = static_cast<double>(peak) / 1024.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

BENCHMARK(BM_QnLoadFile)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
