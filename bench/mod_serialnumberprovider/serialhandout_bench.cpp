// Handing out serial-number blocks with auto-write: each hand-out marks a block pending and
// rewrites the whole file (temporary file, fsync, rename), so one hand-out costs one rewrite of
// the file. Measured on a 10^5-line file against writing the same lines with plain stdio,
// fsync and rename in the same run; compare the two per-iteration times (a ratio near 1 means
// the handler adds little to the rewrite itself). The handler hands out up to 10^4 blocks.
#include "mod_serialnumberprovider/csvvrkserialnumber/cvrkserialnumberhandler.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int cLines = 100000;

std::string lineOf(int i) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d, %08X, 7F00, 4, R \n", i, i);
    return buf;
}

/// A folder with the serial file of cLines blocks; removed at the end.
struct cFolder {
    cFolder() {
        char pattern[] = "/tmp/serialbenchXXXXXX";
        dir = ::mkdtemp(pattern);
        file = dir + "/serials.csv";
        std::ofstream out(file, std::ios::binary);
        for (int i = 1; i <= cLines; ++i)
            out << lineOf(i);
    }
    ~cFolder() { std::filesystem::remove_all(dir); }
    std::string dir;
    std::string file;
};

void BM_SerialHandOut_AutoWrite(benchmark::State& state) {
    const cFolder folder;
    cVrkSerialNumberHandler handler(kucs::cString("doc"), kucs::cString(folder.file.c_str()), 0,
                                    true);
    static_cast<void>(handler.readCSVSerialNumberFile());
    for (auto _ : state) {
        cCSVSerialDataRecordBlock* block = handler.getNextRecordBlock();
        benchmark::DoNotOptimize(block);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SerialHandOut_AutoWrite)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_SerialHandOut_StdioRewrite(benchmark::State& state) {
    const cFolder folder;
    std::string lines;
    for (int i = 1; i <= cLines; ++i)
        lines += lineOf(i);
    const std::string temp = folder.file + ".tmp";
    for (auto _ : state) {
        std::FILE* f = std::fopen(temp.c_str(), "w");
        // Line by line, as a plain writer would.
        std::size_t at = 0;
        while (at < lines.size()) {
            const std::size_t end = lines.find('\n', at) + 1;
            std::fwrite(lines.data() + at, 1, end - at, f);
            at = end;
        }
        std::fflush(f);
        ::fsync(::fileno(f));
        std::fclose(f);
        std::rename(temp.c_str(), folder.file.c_str());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SerialHandOut_StdioRewrite)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
