// The file logger's records: each record is formatted into one fixed-width line and appended
// to the log file, which is opened and closed for every record (as the log file must stay
// readable and movable between records). Measured for 10^5 records against a loop of
// fopen/fputs/fclose appending a preformatted line of the same length in the same run;
// compare the two times per iteration (the target is a ratio of at most 1.5).
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mod_filelogger/cfilelogger.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

/// A fresh folder with the path of its log file; removed at the end.
struct cFolder {
    cFolder() {
        char pattern[] = "/tmp/filelogbenchXXXXXX";
        dir = ::mkdtemp(pattern);
        file = dir + "/quillon.log";
    }
    ~cFolder() { std::filesystem::remove_all(dir); }
    std::string dir;
    std::string file;
};

/// text padded with blanks to width, then the two blanks between columns.
std::string column(const std::string& text, std::size_t width) {
    return text + std::string(width - text.size(), ' ') + "  ";
}

/// The line the file logger writes for the record of BM_FileLogger_Records.
const std::string cLine = column("12:34:56 UTC", 12) + column("UI", 15) + column("Message", 15) +
                          column("Record 4711 of the benchmark run", 40) + "job.ksl:42\n";

void BM_FileLogger_Records(benchmark::State& state) {
    const cFolder folder;
    kcs::cModuleMgr mgr(kpi::system().coreExtensionMgr);
    kfilejournal::cFileLogger::tEnableNode enable("enable", true);
    kfilejournal::cFileLogger::tFileNameNode fileName("setFilename",
                                                      kucs::cString(folder.file.c_str()));
    kfilejournal::cFileLogger logger(mgr, enable, fileName);
    const kucs::cString source("UI");
    const kucs::cString kind("message");
    const kucs::cString file("job.ksl");
    kucs::cLIMessage message;
    message << "$KTR$Record %n% of the benchmark run" << 4711;
    const auto records = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < records; ++i)
            logger.sltLogMessage(source, kind, message, file, 42, 0);
        state.PauseTiming();
        std::filesystem::remove(folder.file);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_FileLogger_Records)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Stdio_Records(benchmark::State& state) {
    const cFolder folder;
    const auto records = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < records; ++i) {
            std::FILE* f = std::fopen(folder.file.c_str(), "a");
            std::fputs(cLine.c_str(), f);
            std::fclose(f);
        }
        state.PauseTiming();
        std::filesystem::remove(folder.file);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_Stdio_Records)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
