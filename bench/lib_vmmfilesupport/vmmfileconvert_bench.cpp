// Loading and saving 16 and 64 MiB images as Intel hex and S-records through the buffer
// file library, beside objcopy and srec_cat doing the same conversions as child processes
// on the same files in the same run. A conversion is hex to binary (a hex load) or binary
// to hex (a hex save); our side is measured in process (_Library) and through kovbufconv as
// a child, so that the child rows compare like with like (process start and file I/O
// included). Targets: our conversions >= 2x faster than objcopy's, >= 4x faster than
// srec_cat's. peak_KiB is a child's peak resident memory from one extra run under
// /usr/bin/time. Buffers are cVMM (4 KiB pages), as in kovbufconv; the image is fixed random
// data (seed 1), one run from address 0. Compare runs by the bytes_per_second column.
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/vmmbufferfile.h"
#include "lib_vmmfilesupport/vmmfilesupportbin.h"
#include "lib_vmmfilesupport/vmmfilesupportintel.h"
#include "lib_vmmfilesupport/vmmfilesupportmotorola.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

/// The fixture files of one image size, made once per process and removed at exit.
class cImageFiles {
public:
    explicit cImageFiles(std::uint32_t mib)
        : mDir(std::filesystem::temp_directory_path() /
               ("vmmfilebench-" + std::to_string(::getpid()) + "-" + std::to_string(mib))) {
        std::filesystem::create_directories(mDir);
        cVMM buffer;
        std::mt19937 random(1);
        std::vector<char> block(1u << 20);
        for (std::uint32_t m = 0; m < mib; ++m) {
            for (char& c : block)
                c = static_cast<char>(random());
            buffer.setBlock(m << 20, block.data(), static_cast<std::uint32_t>(block.size()));
        }
        cVMMHexIntel hex;
        saveBufferToFile(name(file("image.hex")), hex, buffer, 2, 0, 0);
        cVMMBin bin;
        saveBufferToFile(name(file("image.bin")), bin, buffer, 1, 0, 0);
        cVMMHexMotorola srec;
        saveBufferToFile(name(file("image.mhx")), srec, buffer, 3, 0, 0);
    }
    ~cImageFiles() { std::filesystem::remove_all(mDir); }
    cImageFiles(const cImageFiles&) = delete;
    cImageFiles& operator=(const cImageFiles&) = delete;

    [[nodiscard]] std::string file(const std::string& leaf) const { return (mDir / leaf).string(); }
    static kucs::cString name(const std::string& path) { return kucs::cString(path.c_str()); }

private:
    std::filesystem::path mDir;
};

const cImageFiles& images(std::uint32_t mib) {
    static std::map<std::uint32_t, std::unique_ptr<cImageFiles>> made;
    auto& slot = made[mib];
    if (!slot)
        slot = std::make_unique<cImageFiles>(mib);
    return *slot;
}

/// Runs a program (no shell); false when it fails.
bool runChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

/// The peak resident memory of one run in KiB, measured by /usr/bin/time: a child forked
/// from this large process would report this process's memory too. -1 when unavailable.
long peakKiB(const std::vector<std::string>& args, const std::string& report) {
    std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", report};
    timed.insert(timed.end(), args.begin(), args.end());
    if (::access("/usr/bin/time", X_OK) != 0 || !runChild(timed))
        return -1;
    std::ifstream in(report);
    long kib = -1;
    in >> kib;
    return kib;
}

bool haveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

void setImageCounters(benchmark::State& state, std::uint32_t mib) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            (std::int64_t{mib} << 20));
}

template <class Format> void libraryLoad(benchmark::State& state, const char* file) {
    const auto mib = static_cast<std::uint32_t>(state.range(0));
    const cImageFiles& files = images(mib);
    for (auto _ : state) {
        cVMM buffer;
        Format format;
        loadBufferFromFile(cImageFiles::name(files.file(file)), format, 0, buffer);
        benchmark::DoNotOptimize(buffer);
    }
    setImageCounters(state, mib);
}

template <class Format> void librarySave(benchmark::State& state, const char* file) {
    const auto mib = static_cast<std::uint32_t>(state.range(0));
    const cImageFiles& files = images(mib);
    cVMM buffer;
    cVMMBin bin;
    loadBufferFromFile(cImageFiles::name(files.file("image.bin")), bin, 1, buffer);
    for (auto _ : state) {
        Format format;
        saveBufferToFile(cImageFiles::name(files.file(file)), format, buffer, 0, 0, 0);
    }
    setImageCounters(state, mib);
}

void BM_HexLoad_Library(benchmark::State& state) { libraryLoad<cVMMHexIntel>(state, "image.hex"); }
void BM_HexSave_Library(benchmark::State& state) { librarySave<cVMMHexIntel>(state, "out.hex"); }
void BM_SrecLoad_Library(benchmark::State& state) {
    libraryLoad<cVMMHexMotorola>(state, "image.mhx");
}
void BM_SrecSave_Library(benchmark::State& state) {
    librarySave<cVMMHexMotorola>(state, "out.mhx");
}

/// One child conversion per iteration; skipped when the program is missing.
void childConversion(benchmark::State& state, const std::string& program,
                     const std::vector<std::string>& args) {
    if (!haveProgram(program)) {
        state.SkipWithError((program + " not installed").c_str());
        return;
    }
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    for (auto _ : state) {
        if (!runChild(all)) {
            state.SkipWithError((program + " failed").c_str());
            return;
        }
    }
    const std::string report = (std::filesystem::temp_directory_path() /
                                ("vmmfilebench-" + std::to_string(::getpid()) + ".rss"))
                                   .string();
    state.counters["peak_KiB"] = static_cast<double>(peakKiB(all, report));
    std::filesystem::remove(report);
    setImageCounters(state, static_cast<std::uint32_t>(state.range(0)));
}

void BM_HexToBin_Kovbufconv(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, KOV_KOVBUFCONV, {files.file("image.hex"), files.file("k.bin")});
}

void BM_HexToBin_Objcopy(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, "objcopy",
                    {"-I", "ihex", "-O", "binary", files.file("image.hex"), files.file("o.bin")});
}

void BM_HexToBin_SrecCat(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, "srec_cat",
                    {files.file("image.hex"), "-intel", "-o", files.file("s.bin"), "-binary"});
}

void BM_BinToHex_Kovbufconv(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, KOV_KOVBUFCONV, {files.file("image.bin"), files.file("k.hex")});
}

void BM_BinToHex_Objcopy(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, "objcopy",
                    {"-I", "binary", "-O", "ihex", files.file("image.bin"), files.file("o.hex")});
}

void BM_BinToHex_SrecCat(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, "srec_cat",
                    {files.file("image.bin"), "-binary", "-o", files.file("s.hex"), "-intel"});
}

void BM_SrecToBin_Kovbufconv(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, KOV_KOVBUFCONV, {files.file("image.mhx"), files.file("k.bin")});
}

void BM_SrecToBin_Objcopy(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, "objcopy",
                    {"-I", "srec", "-O", "binary", files.file("image.mhx"), files.file("o.bin")});
}

void BM_SrecToBin_SrecCat(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, "srec_cat",
                    {files.file("image.mhx"), "-motorola", "-o", files.file("s.bin"), "-binary"});
}

void BM_BinToSrec_Kovbufconv(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, KOV_KOVBUFCONV, {files.file("image.bin"), files.file("k.mhx")});
}

void BM_BinToSrec_Objcopy(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, "objcopy",
                    {"-I", "binary", "-O", "srec", files.file("image.bin"), files.file("o.mhx")});
}

void BM_BinToSrec_SrecCat(benchmark::State& state) {
    const cImageFiles& files = images(static_cast<std::uint32_t>(state.range(0)));
    childConversion(state, "srec_cat",
                    {files.file("image.bin"), "-binary", "-o", files.file("s.mhx"), "-motorola"});
}

} // namespace

#define KOV_IMAGE_SIZES ->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_HexLoad_Library) KOV_IMAGE_SIZES;
BENCHMARK(BM_HexSave_Library) KOV_IMAGE_SIZES;
BENCHMARK(BM_HexToBin_Kovbufconv) KOV_IMAGE_SIZES;
BENCHMARK(BM_HexToBin_Objcopy) KOV_IMAGE_SIZES;
BENCHMARK(BM_HexToBin_SrecCat) KOV_IMAGE_SIZES;
BENCHMARK(BM_BinToHex_Kovbufconv) KOV_IMAGE_SIZES;
BENCHMARK(BM_BinToHex_Objcopy) KOV_IMAGE_SIZES;
BENCHMARK(BM_BinToHex_SrecCat) KOV_IMAGE_SIZES;
BENCHMARK(BM_SrecLoad_Library) KOV_IMAGE_SIZES;
BENCHMARK(BM_SrecSave_Library) KOV_IMAGE_SIZES;
BENCHMARK(BM_SrecToBin_Kovbufconv) KOV_IMAGE_SIZES;
BENCHMARK(BM_SrecToBin_Objcopy) KOV_IMAGE_SIZES;
BENCHMARK(BM_SrecToBin_SrecCat) KOV_IMAGE_SIZES;
BENCHMARK(BM_BinToSrec_Kovbufconv) KOV_IMAGE_SIZES;
BENCHMARK(BM_BinToSrec_Objcopy) KOV_IMAGE_SIZES;
BENCHMARK(BM_BinToSrec_SrecCat) KOV_IMAGE_SIZES;
