// Binary serialization throughput: 10^6 mixed values (u32, i64, 12-byte ASCII strings and
// 16-byte raw blocks, in turn) written with cSerializeBinary and read back with
// cDeserializeBinary, against a plain memcpy writer and reader of the same byte layout in
// the same binary. Compare BM_Serialize_Binary with BM_Serialize_Memcpy (and the two
// Deserialize cases) by their items per second; the ratio is the cost of the framework's
// checks, virtual calls and all-or-nothing rules.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr unsigned int cValues = 1000000;

/// The values written by every case, made once outside the timed loops.
struct cMixedValues {
    std::vector<std::uint32_t> u32;
    std::vector<std::int64_t> i64;
    std::vector<kstd::cAsciiString> text;
    std::vector<std::string> plainText;
    char block[16];

    cMixedValues() {
        std::mt19937 random(42);
        for (unsigned int i = 0; i < cValues / 4; ++i) {
            u32.push_back(random());
            i64.push_back(static_cast<std::int64_t>(random()) << 20);
            std::string s = "name" + std::to_string(random() % 100000000);
            s.resize(12, '_');
            plainText.push_back(s);
            text.emplace_back(s.c_str());
        }
        for (char& c : block)
            c = static_cast<char>(random());
    }
};

const cMixedValues& values() {
    static const cMixedValues v;
    return v;
}

void writeBinary(ksa::cSerializeBinary& s) {
    const cMixedValues& v = values();
    for (unsigned int i = 0; i < cValues / 4; ++i) {
        s.store(v.u32[i]);
        s.store(v.i64[i]);
        s.store(v.text[i]);
        s.storeBlock(v.block, sizeof v.block);
    }
}

/// The plain writer: ids and payloads appended with memcpy, no checks.
class cPlainWriter {
public:
    void reserve(std::size_t n) { mBytes.reserve(n); }
    void clear() { mBytes.clear(); }
    void raw(const void* p, std::size_t n) {
        const std::size_t at = mBytes.size();
        mBytes.resize(at + n);
        std::memcpy(mBytes.data() + at, p, n);
    }
    void item(std::uint32_t id, const void* p, std::size_t n) {
        raw(&id, 4);
        raw(p, n);
    }
    [[nodiscard]] const std::vector<char>& bytes() const noexcept { return mBytes; }

private:
    std::vector<char> mBytes;
};

void writePlain(cPlainWriter& w) {
    const cMixedValues& v = values();
    for (unsigned int i = 0; i < cValues / 4; ++i) {
        w.item(4, &v.u32[i], 4);
        w.item(7, &v.i64[i], 8);
        const auto n = static_cast<std::uint32_t>(v.plainText[i].size());
        w.item(10, &n, 4);
        w.raw(v.plainText[i].data(), n);
        const std::uint32_t blockSize = sizeof v.block;
        w.item(1, &blockSize, 4);
        w.raw(v.block, sizeof v.block);
    }
}

void BM_Serialize_Binary(benchmark::State& state) {
    (void)values();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        ksa::cSerializeBinary s;
        writeBinary(s);
        bytes = s.currentPos();
        benchmark::DoNotOptimize(s.data().length());
    }
    state.SetItemsProcessed(state.iterations() * cValues);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_Serialize_Binary)->Unit(benchmark::kMillisecond);

void BM_Serialize_Memcpy(benchmark::State& state) {
    (void)values();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        cPlainWriter w;
        writePlain(w);
        bytes = static_cast<std::int64_t>(w.bytes().size());
        benchmark::DoNotOptimize(w.bytes().data());
    }
    state.SetItemsProcessed(state.iterations() * cValues);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_Serialize_Memcpy)->Unit(benchmark::kMillisecond);

void BM_Deserialize_Binary(benchmark::State& state) {
    ksa::cSerializeBinary s;
    writeBinary(s);
    const auto data = s.data();
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> block;
    kstd::cAsciiString text;
    for (auto _ : state) {
        ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(data, 0));
        std::uint64_t sum = 0;
        for (unsigned int i = 0; i < cValues / 4; ++i) {
            unsigned int a = 0;
            std::int64_t b = 0;
            d.load(a);
            d.load(b);
            d.load(text);
            d.loadBlock(block);
            sum += a + static_cast<std::uint64_t>(b) + text.length() + block.length();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * cValues);
    state.SetBytesProcessed(state.iterations() * data.length());
}
BENCHMARK(BM_Deserialize_Binary)->Unit(benchmark::kMillisecond);

/// The plain reader: checks the id and the remaining length, copies with memcpy.
class cPlainReader {
public:
    explicit cPlainReader(const std::vector<char>& bytes) : mBytes(bytes) {}
    void raw(void* p, std::size_t n) {
        if (n > mBytes.size() - mPos)
            throw std::out_of_range("plain reader");
        std::memcpy(p, mBytes.data() + mPos, n);
        mPos += n;
    }
    void expect(std::uint32_t id) {
        std::uint32_t found = 0;
        raw(&found, 4);
        if (found != id)
            throw std::runtime_error("plain reader");
    }
    [[nodiscard]] const char* skip(std::size_t n) {
        if (n > mBytes.size() - mPos)
            throw std::out_of_range("plain reader");
        const char* p = mBytes.data() + mPos;
        mPos += n;
        return p;
    }

private:
    const std::vector<char>& mBytes;
    std::size_t mPos = 0;
};

void BM_Deserialize_Memcpy(benchmark::State& state) {
    cPlainWriter w;
    writePlain(w);
    std::vector<char> block;
    std::string text;
    for (auto _ : state) {
        cPlainReader r(w.bytes());
        std::uint64_t sum = 0;
        for (unsigned int i = 0; i < cValues / 4; ++i) {
            std::uint32_t a = 0;
            std::int64_t b = 0;
            std::uint32_t n = 0;
            r.expect(4);
            r.raw(&a, 4);
            r.expect(7);
            r.raw(&b, 8);
            r.expect(10);
            r.raw(&n, 4);
            const char* p = r.skip(n);
            text.assign(p, n);
            r.expect(1);
            r.raw(&n, 4);
            p = r.skip(n);
            block.assign(p, p + n);
            sum += a + static_cast<std::uint64_t>(b) + text.size() + block.size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * cValues);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w.bytes().size()));
}
BENCHMARK(BM_Deserialize_Memcpy)->Unit(benchmark::kMillisecond);

} // namespace
