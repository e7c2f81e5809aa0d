// UTF-8 decoding (bytes to code points) and encoding (code points to bytes) with
// kucs::cEnDecUTF8 against glibc's iconv (UTF-8 <-> UCS-4LE) on the same text: mostly ASCII
// words with Latin, Greek, Cyrillic, CJK and emoji mixed in (fixed seed), 64 KiB and 16 MiB
// of UTF-8. Bytes processed are UTF-8 bytes in every case, so the throughputs compare
// directly. Second argument: 0 writes into a target kept from the previous iteration (pure
// conversion speed), 1 into a fresh one per iteration (as callers do; for large texts this
// adds the page faults of new memory). Compare Iconv and EnDec runs with equal arguments.
#include "kov_core/ucs/cendecutf8.h"
#include "kov_core/ucs/cstring.h"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tByteArray = kucs::cAbstractEnDec::tByteArray;
using tConstByteRef = kucs::cAbstractEnDec::tConstByteRef;

/// The same text as UTF-8 bytes and as code points.
struct cText {
    std::string utf8;
    std::vector<std::uint32_t> points;
};

void appendUTF8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

/// Words of random letters separated by blanks, until the UTF-8 form holds bytes bytes.
const cText& textOf(std::size_t bytes) {
    static std::map<std::size_t, cText> cache;
    auto it = cache.find(bytes);
    if (it != cache.end())
        return it->second;
    cText& t = cache[bytes];
    std::mt19937 rng(12345);
    // Script of a word: ASCII most of the time.
    std::discrete_distribution<int> script({70, 10, 6, 6, 6, 2});
    std::uniform_int_distribution<int> wordLength(1, 9);
    std::uniform_int_distribution<std::uint32_t> letter(0, 25);
    while (t.utf8.size() < bytes) {
        const int s = script(rng);
        const int n = wordLength(rng);
        for (int k = 0; k < n; ++k) {
            std::uint32_t c = 'a' + letter(rng);
            switch (s) {
            case 1:
                c = 0xE0 + letter(rng);
                break; // Latin-1 letters
            case 2:
                c = 0x3B1 + letter(rng) % 24;
                break; // Greek
            case 3:
                c = 0x430 + letter(rng);
                break; // Cyrillic
            case 4:
                c = 0x4E00 + letter(rng) * 97;
                break; // CJK
            case 5:
                c = 0x1F600 + letter(rng);
                break; // emoji
            default:
                break;
            }
            t.points.push_back(c);
            appendUTF8(t.utf8, c);
        }
        t.points.push_back(' ');
        t.utf8 += ' ';
    }
    return t;
}

/// A conversion descriptor, closed when done.
struct cIconv {
    cIconv(const char* to, const char* from) : cd(iconv_open(to, from)) {
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv_open failed");
    }
    ~cIconv() { iconv_close(cd); }
    cIconv(const cIconv&) = delete;
    cIconv& operator=(const cIconv&) = delete;

    /// Converts all of in into out; returns the bytes written.
    std::size_t convert(const char* in, std::size_t inLength, char* out, std::size_t outLength) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        char* dst = out;
        std::size_t inLeft = inLength, outLeft = outLength;
        if (iconv(cd, &src, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1))
            throw std::runtime_error("iconv failed");
        return outLength - outLeft;
    }

    iconv_t cd;
};

void BM_UTF8Decode_EnDec(benchmark::State& state) {
    const cText& t = textOf(static_cast<std::size_t>(state.range(0)));
    const tByteArray bytes(t.utf8.data(), static_cast<unsigned int>(t.utf8.size()));
    const tConstByteRef view(bytes, 0);
    const bool fresh = state.range(1) != 0;
    kucs::cEnDecUTF8 endec;
    kucs::cString kept;
    for (auto _ : state) {
        kucs::cString local;
        kucs::cString& text = fresh ? local : kept;
        text.truncate(0); // keeps the pool: strings do not fit it on erase
        endec.decode(view, text);
        benchmark::DoNotOptimize(text.data(true));
        if (text.length() != t.points.size())
            state.SkipWithError("wrong length");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(t.utf8.size()));
}

void BM_UTF8Decode_Iconv(benchmark::State& state) {
    const cText& t = textOf(static_cast<std::size_t>(state.range(0)));
    cIconv cd("UCS-4LE", "UTF-8");
    const bool fresh = state.range(1) != 0;
    const std::size_t outLength = t.utf8.size() * 4;
    std::unique_ptr<char[]> out(new char[outLength]);
    for (auto _ : state) {
        if (fresh)
            out.reset(new char[outLength]);
        const std::size_t n = cd.convert(t.utf8.data(), t.utf8.size(), out.get(), outLength);
        benchmark::DoNotOptimize(out.get());
        if (n != t.points.size() * 4)
            state.SkipWithError("wrong length");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(t.utf8.size()));
}

void BM_UTF8Encode_EnDec(benchmark::State& state) {
    const cText& t = textOf(static_cast<std::size_t>(state.range(0)));
    kucs::cString text;
    text.append(t.points.data(), static_cast<unsigned int>(t.points.size()));
    const bool fresh = state.range(1) != 0;
    kucs::cEnDecUTF8 endec;
    tByteArray kept;
    kept.setFitOnErase(false);
    for (auto _ : state) {
        tByteArray local;
        tByteArray& bytes = fresh ? local : kept;
        bytes.truncate(0);
        endec.encode(text, bytes);
        benchmark::DoNotOptimize(bytes.data(true));
        if (bytes.length() != t.utf8.size())
            state.SkipWithError("wrong length");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(t.utf8.size()));
}

void BM_UTF8Encode_Iconv(benchmark::State& state) {
    const cText& t = textOf(static_cast<std::size_t>(state.range(0)));
    cIconv cd("UTF-8", "UCS-4LE");
    const bool fresh = state.range(1) != 0;
    const std::size_t outLength = t.utf8.size();
    std::unique_ptr<char[]> out(new char[outLength]);
    for (auto _ : state) {
        if (fresh)
            out.reset(new char[outLength]);
        const std::size_t n = cd.convert(reinterpret_cast<const char*>(t.points.data()),
                                         t.points.size() * 4, out.get(), outLength);
        benchmark::DoNotOptimize(out.get());
        if (n != t.utf8.size())
            state.SkipWithError("wrong length");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(t.utf8.size()));
}

} // namespace

BENCHMARK(BM_UTF8Decode_EnDec)
    ->ArgsProduct({{64 << 10, 16 << 20}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UTF8Decode_Iconv)
    ->ArgsProduct({{64 << 10, 16 << 20}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UTF8Encode_EnDec)
    ->ArgsProduct({{64 << 10, 16 << 20}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UTF8Encode_Iconv)
    ->ArgsProduct({{64 << 10, 16 << 20}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
