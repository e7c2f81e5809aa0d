// Sequential reading and writing of a 256 MiB file (in the page cache, so the numbers show
// the code's overhead, not the disk's): plain read/write on a file descriptor, kio::cFile
// read/write, and the block device used as a byte array (reading block by block through
// the cache with tConstArrayRef::proxyProvideData, writing with tArrayRef::proxyPatchData).
// Every transfer moves 1 MiB (the view reads in its preferred block size, 64 KiB). The file
// lives in a fresh folder under TMPDIR (default /tmp) and is removed afterwards. Compare the
// bytes per second of the Plain, File and View runs of the same direction.
#include "kov_core/io/cfile.h"
#include "kov_core/std/tarrayref.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t cFileSize = std::size_t(256) << 20;
constexpr std::size_t cChunk = std::size_t(1) << 20;

/// A 256 MiB file of patterned bytes in its own temporary folder; both go at the end.
class cBenchFile {
public:
    cBenchFile() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/kovbenchXXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        mDir = pattern;
        mPath = mDir + "/data.bin";
        std::vector<char> chunk(cChunk);
        for (std::size_t i = 0; i < cChunk; ++i)
            chunk[i] = static_cast<char>(i * 131 + 7);
        const int fd = ::open(mPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        for (std::size_t done = 0; fd >= 0 && done < cFileSize; done += cChunk) {
            if (::write(fd, chunk.data(), cChunk) != static_cast<ssize_t>(cChunk))
                throw std::runtime_error("writing the bench file failed");
        }
        if (fd < 0 || ::close(fd) != 0)
            throw std::runtime_error("creating the bench file failed");
    }
    cBenchFile(const cBenchFile&) = delete;
    cBenchFile& operator=(const cBenchFile&) = delete;
    ~cBenchFile() {
        ::unlink(mPath.c_str());
        ::rmdir(mDir.c_str());
    }

    [[nodiscard]] const std::string& path() const { return mPath; }
    [[nodiscard]] kucs::cString name() const { return kucs::cString(mPath.c_str()); }

private:
    std::string mDir;
    std::string mPath;
};

void BM_FileRead_Plain(benchmark::State& state) {
    const cBenchFile file;
    const int fd = ::open(file.path().c_str(), O_RDONLY);
    std::vector<char> buffer(cChunk);
    for (auto _ : state) {
        ::lseek(fd, 0, SEEK_SET);
        std::size_t total = 0;
        ssize_t n = 0;
        while ((n = ::read(fd, buffer.data(), cChunk)) > 0)
            total += static_cast<std::size_t>(n);
        benchmark::DoNotOptimize(buffer.data());
        if (total != cFileSize)
            state.SkipWithError("short read");
    }
    ::close(fd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cFileSize));
}
BENCHMARK(BM_FileRead_Plain)->Unit(benchmark::kMillisecond);

void BM_FileRead_File(benchmark::State& state) {
    const cBenchFile bench;
    kio::cFile file(bench.name(), kio::OpenRead, kio::CreateNone, kio::WriteTruncate);
    std::vector<char> buffer(cChunk);
    for (auto _ : state) {
        file.seek(0, kio::SeekStart);
        std::uint64_t total = 0;
        std::uint64_t n = 0;
        while ((n = file.read(buffer.data(), cChunk)) > 0)
            total += n;
        benchmark::DoNotOptimize(buffer.data());
        if (total != cFileSize)
            state.SkipWithError("short read");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cFileSize));
}
BENCHMARK(BM_FileRead_File)->Unit(benchmark::kMillisecond);

void BM_FileRead_View(benchmark::State& state) {
    const cBenchFile bench;
    kio::cFile file(bench.name(), kio::OpenRead, kio::CreateNone, kio::WriteTruncate);
    const kstd::tConstArrayRef<char> view(file, 0);
    const unsigned int block = file.proxyPreferredBlockSize();
    std::vector<char> buffer(block);
    for (auto _ : state) {
        for (unsigned int pos = 0; pos < view.length(); pos += block) {
            const unsigned int n = std::min(block, view.length() - pos);
            std::memcpy(buffer.data(), view.proxyProvideData(pos, n), n);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cFileSize));
}
BENCHMARK(BM_FileRead_View)->Unit(benchmark::kMillisecond);

void BM_FileWrite_Plain(benchmark::State& state) {
    const cBenchFile file;
    const int fd = ::open(file.path().c_str(), O_WRONLY);
    const std::vector<char> chunk(cChunk, 'w');
    for (auto _ : state) {
        ::lseek(fd, 0, SEEK_SET);
        for (std::size_t done = 0; done < cFileSize; done += cChunk) {
            if (::write(fd, chunk.data(), cChunk) != static_cast<ssize_t>(cChunk))
                state.SkipWithError("short write");
        }
    }
    ::close(fd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cFileSize));
}
BENCHMARK(BM_FileWrite_Plain)->Unit(benchmark::kMillisecond);

/// Fills file from its position with cFileSize bytes of chunk and flushes it.
void writeWhole(kio::cFile& file, const std::vector<char>& chunk) {
    for (std::size_t done = 0; done < cFileSize; done += cChunk)
        (void)file.write(chunk.data(), cChunk);
    file.flush();
}

void BM_FileWrite_File(benchmark::State& state) {
    const cBenchFile bench;
    // "a" modes append wherever the position stands and "w" modes empty the file: it is
    // emptied and filled once, then overwritten from the start in every iteration.
    kio::cFile file(bench.name(), kio::OpenWrite, kio::CreateUpdate, kio::WriteTruncate);
    const std::vector<char> chunk(cChunk, 'w');
    writeWhole(file, chunk);
    for (auto _ : state) {
        file.seek(0, kio::SeekStart);
        for (std::size_t done = 0; done < cFileSize; done += cChunk) {
            if (file.write(chunk.data(), cChunk) != cChunk)
                state.SkipWithError("short write");
        }
        file.flush();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cFileSize));
}
BENCHMARK(BM_FileWrite_File)->Unit(benchmark::kMillisecond);

void BM_FileWrite_View(benchmark::State& state) {
    const cBenchFile bench;
    kio::cFile file(bench.name(), kio::OpenWrite, kio::CreateUpdate, kio::WriteTruncate);
    const std::vector<char> chunk(cChunk, 'w');
    writeWhole(file, chunk);
    kstd::tArrayRef<char> view(file, 0);
    for (auto _ : state) {
        for (unsigned int pos = 0; pos < view.length(); pos += cChunk)
            view.proxyPatchData(pos, cChunk, chunk.data());
        file.flush();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cFileSize));
}
BENCHMARK(BM_FileWrite_View)->Unit(benchmark::kMillisecond);

} // namespace
