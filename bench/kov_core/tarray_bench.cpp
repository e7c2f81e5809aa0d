// tArray against the standard library in the same binary: appending 10^6 single bytes and
// 10^4 blocks of 1 KiB to a fresh byte array (sector growth with realloc) against
// std::vector<char> (geometric growth), and the byte search tArray::find against glibc's
// memmem over 1 MiB, on random binary data and on a 27-letter text alphabet (where the
// needle's last byte recurs often). The needle sits at the end and nowhere before it.
// Compare the _tArray and _Std rows of one case; the target is at most twice the time.
#include "kov_core/std/tarray.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string.h>
#include <string>
#include <vector>

namespace {

using cBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

constexpr unsigned int cSingleBytes = 1000000;
constexpr unsigned int cBlocks = 10000;
constexpr unsigned int cBlockSize = 1024;
constexpr unsigned int cHaystack = 1 << 20;

void BM_AppendBytes_tArray(benchmark::State& state) {
    for (auto _ : state) {
        cBytes a;
        for (unsigned int i = 0; i < cSingleBytes; ++i)
            a.append(static_cast<char>(i));
        benchmark::DoNotOptimize(a.data());
    }
    state.SetItemsProcessed(state.iterations() * cSingleBytes);
}
BENCHMARK(BM_AppendBytes_tArray);

void BM_AppendBytes_Std(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<char> v;
        for (unsigned int i = 0; i < cSingleBytes; ++i)
            v.push_back(static_cast<char>(i));
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * cSingleBytes);
}
BENCHMARK(BM_AppendBytes_Std);

void BM_AppendBlocks_tArray(benchmark::State& state) {
    const std::string block(cBlockSize, 'x');
    for (auto _ : state) {
        cBytes a;
        for (unsigned int i = 0; i < cBlocks; ++i)
            a.append(block.data(), cBlockSize);
        benchmark::DoNotOptimize(a.data());
    }
    state.SetBytesProcessed(state.iterations() * cBlocks * cBlockSize);
}
BENCHMARK(BM_AppendBlocks_tArray);

void BM_AppendBlocks_Std(benchmark::State& state) {
    const std::string block(cBlockSize, 'x');
    for (auto _ : state) {
        std::vector<char> v;
        for (unsigned int i = 0; i < cBlocks; ++i)
            v.insert(v.end(), block.begin(), block.end());
        benchmark::DoNotOptimize(v.data());
    }
    state.SetBytesProcessed(state.iterations() * cBlocks * cBlockSize);
}
BENCHMARK(BM_AppendBlocks_Std);

/// Haystack of 1 MiB with the needle of the given length at its end and nowhere else.
struct SearchData {
    std::string haystack;
    std::string needle;
};

SearchData makeSearchData(unsigned int needleLength, bool text) {
    std::mt19937 rng(42);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz ";
    auto next = [&] {
        return text ? letters[rng() % letters.size()] : static_cast<char>(rng() % 255);
    };
    SearchData d;
    d.haystack.resize(cHaystack);
    for (char& c : d.haystack)
        c = next();
    d.needle.resize(needleLength);
    for (char& c : d.needle)
        c = next();
    d.needle[0] = text ? 'Z' : '\xff'; // a byte the rest of the haystack never holds
    d.haystack.replace(cHaystack - needleLength, needleLength, d.needle);
    return d;
}

void BM_Find_tArray(benchmark::State& state, bool text) {
    const SearchData d = makeSearchData(static_cast<unsigned int>(state.range(0)), text);
    const cBytes hay(d.haystack.data(), cHaystack);
    for (auto _ : state) {
        bool found = false;
        const unsigned int at =
            hay.find(d.needle.data(), static_cast<unsigned int>(d.needle.size()), found);
        benchmark::DoNotOptimize(at);
        if (!found || at != cHaystack - d.needle.size())
            state.SkipWithError("wrong result");
    }
    state.SetBytesProcessed(state.iterations() * cHaystack);
}

void BM_Find_Std(benchmark::State& state, bool text) {
    const SearchData d = makeSearchData(static_cast<unsigned int>(state.range(0)), text);
    for (auto _ : state) {
        const void* hit =
            ::memmem(d.haystack.data(), d.haystack.size(), d.needle.data(), d.needle.size());
        benchmark::DoNotOptimize(hit);
        if (hit != d.haystack.data() + cHaystack - d.needle.size())
            state.SkipWithError("wrong result");
    }
    state.SetBytesProcessed(state.iterations() * cHaystack);
}

void BM_FindBinary_tArray(benchmark::State& state) { BM_Find_tArray(state, false); }
void BM_FindBinary_Std(benchmark::State& state) { BM_Find_Std(state, false); }
void BM_FindText_tArray(benchmark::State& state) { BM_Find_tArray(state, true); }
void BM_FindText_Std(benchmark::State& state) { BM_Find_Std(state, true); }

BENCHMARK(BM_FindBinary_tArray)->Arg(1)->Arg(2)->Arg(4)->Arg(16)->Arg(64)->Arg(300);
BENCHMARK(BM_FindBinary_Std)->Arg(1)->Arg(2)->Arg(4)->Arg(16)->Arg(64)->Arg(300);
BENCHMARK(BM_FindText_tArray)->Arg(2)->Arg(4)->Arg(16)->Arg(64)->Arg(300);
BENCHMARK(BM_FindText_Std)->Arg(2)->Arg(4)->Arg(16)->Arg(64)->Arg(300);

} // namespace
