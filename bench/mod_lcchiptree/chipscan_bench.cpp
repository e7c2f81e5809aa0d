// The chip database scan on generated databases of 10^4 and 5*10^4 definition files (one per
// device folder, written once per size into the temporary folder): the whole scan with
// UseIndex off (disk walk, new-files tree, device records, five sorted lists) against a plain
// opendir/readdir walk that collects the same paths and sorts them with std::stable_sort; and
// the start from the index (read, checked, devices and links taken over) and the index alone
// (read, parsed into the tree and checked) against reading the
// index file's bytes. Compare each pair's times at the same size: the scan's ratio, and how
// it moves from 10^4 to 5*10^4, and the index start's ratio. The scan's debug lines go to
// standard error.
#include "chipdbgenerator.h"
#include "mod_lcchiptree/ccfgdevtree.h"
#include "mod_lcchiptree/cdbreadimpl.h"
#include "mod_lcchiptree/cdevicelist.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

/// A generated database per size, with its index written by a scan.
struct cDatabase {
    explicit cDatabase(int files) : root(folder.path() + "/db") {
        chipdbgen::generate(root, static_cast<unsigned int>(files), 42);
        cDeviceList devices;
        cDBReadSettings settings;
        settings.useIndex = false;
        settings.checkConsistency = true;
        cDBReadImpl scan(kucs::cString(root.c_str()), kucs::cString(), devices, settings);
        while (scan.step()) {
        }
        index = root + "/index.cdt";
    }
    chipdbgen::cTempDir folder;
    std::string root;
    std::string index;
};

const cDatabase& database(int files) {
    static std::map<int, std::unique_ptr<cDatabase>> made;
    std::unique_ptr<cDatabase>& db = made[files];
    if (!db)
        db = std::make_unique<cDatabase>(files);
    return *db;
}

int scan(const std::string& root, bool useIndex) {
    cDeviceList devices;
    cDBReadSettings settings;
    settings.useIndex = useIndex;
    cDBReadImpl scan(kucs::cString(root.c_str()), kucs::cString(), devices, settings);
    while (scan.step()) {
    }
    return devices.count();
}

void BM_ChipScan_NoIndex(benchmark::State& state) {
    const cDatabase& db = database(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(scan(db.root, false));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// The paths of the ".cfg" files below path, depth first.
void walk(const std::string& path, std::vector<std::string>& out) {
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name == "." || name == "..")
            continue;
        std::string child = path + "/" + std::string(name);
        if (e->d_type == DT_DIR)
            walk(child, out);
        else if (name.size() > 4 && name.substr(name.find('.')) == ".cfg")
            out.push_back(std::move(child));
    }
    ::closedir(dir);
}

void BM_DirectoryWalkSort(benchmark::State& state) {
    const cDatabase& db = database(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> paths;
        walk(db.root, paths);
        std::stable_sort(paths.begin(), paths.end());
        benchmark::DoNotOptimize(paths.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ChipScan_IndexStart(benchmark::State& state) {
    const cDatabase& db = database(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (scan(db.root, true) != state.range(0))
            state.SkipWithError("the index did not give every device");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// The index file alone: read, parsed into the tree and checked, without devices.
void BM_IndexLoadOnly(benchmark::State& state) {
    const cDatabase& db = database(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        cCfgDevTree tree;
        tree.Load(kucs::cString(db.index.c_str()));
        if (tree.error() != 0)
            state.SkipWithError("the index did not load");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadIndexBytes(benchmark::State& state) {
    const cDatabase& db = database(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const int fd = ::open(db.index.c_str(), O_RDONLY);
        struct stat info {};
        ::fstat(fd, &info);
        std::vector<char> bytes(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ChipScan_NoIndex)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectoryWalkSort)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChipScan_IndexStart)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexLoadOnly)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIndexBytes)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
