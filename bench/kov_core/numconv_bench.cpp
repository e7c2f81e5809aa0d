// Integer formatting and parsing with kstd::cNumberConversion (base 10, default format)
// against std::to_chars / std::from_chars on the same values in the same binary. Each
// iteration handles a batch of 1024 values (fixed seed); Arg 0 draws small values
// (0..999), Arg 1 values over the whole signed 64-bit range. Compare items/s of the
// BM_NumConv_* and BM_Std_* rows with the same argument.
// Doubles: the default format (14 fractional digits) against std::to_chars in fixed form with
// precision 14; Arg 0 draws values in [0, 1000), Arg 1 magnitudes from 10^-6 to 10^12, both
// signs. Target: BM_NumConv_FormatDouble within 3x the time of BM_Std_FormatDouble.
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversion.h"
#include "kov_core/std/cnumberconversionformat.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr unsigned int batch = 1024;

std::vector<std::int64_t> makeValues(bool wide) {
    std::mt19937_64 rng(20240611);
    std::vector<std::int64_t> values(batch);
    for (std::int64_t& v : values)
        v = wide ? static_cast<std::int64_t>(rng()) : static_cast<std::int64_t>(rng() % 1000);
    return values;
}

std::vector<kstd::cAsciiString> makeTexts(bool wide) {
    const kstd::cNumberConversionFormat format;
    std::vector<kstd::cAsciiString> texts;
    for (const std::int64_t v : makeValues(wide))
        texts.push_back(kstd::cNumberConversion::toString(v, format));
    return texts;
}

std::vector<double> makeDoubles(bool wide) {
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> values(batch);
    for (double& v : values)
        v = wide ? (rng() % 2 ? -1.0 : 1.0) * std::pow(10.0, -6.0 + 18.0 * unit(rng))
                 : 1000.0 * unit(rng);
    return values;
}

void BM_NumConv_FormatDouble(benchmark::State& state) {
    const std::vector<double> values = makeDoubles(state.range(0) != 0);
    const kstd::cNumberConversionFormat format;
    kstd::cAsciiString target;
    target.setFitOnErase(false); // keep the pool between batches
    for (auto _ : state) {
        target.truncate(0);
        for (const double v : values)
            kstd::cNumberConversion::toStringFromDouble(target, v, format);
        benchmark::DoNotOptimize(target.c_str());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * batch);
}

void BM_Std_FormatDouble(benchmark::State& state) {
    const std::vector<double> values = makeDoubles(state.range(0) != 0);
    std::vector<char> buffer(batch * 40);
    for (auto _ : state) {
        char* p = buffer.data();
        char* const end = p + buffer.size();
        for (const double v : values)
            p = std::to_chars(p, end, v, std::chars_format::fixed, 14).ptr;
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * batch);
}

void BM_NumConv_Format(benchmark::State& state) {
    const std::vector<std::int64_t> values = makeValues(state.range(0) != 0);
    const kstd::cNumberConversionFormat format;
    kstd::cAsciiString target;
    target.setFitOnErase(false); // keep the pool between batches
    for (auto _ : state) {
        target.truncate(0);
        for (const std::int64_t v : values)
            kstd::cNumberConversion::toString(target, v, format);
        benchmark::DoNotOptimize(target.c_str());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * batch);
}

void BM_Std_Format(benchmark::State& state) {
    const std::vector<std::int64_t> values = makeValues(state.range(0) != 0);
    std::vector<char> buffer(batch * 21);
    for (auto _ : state) {
        char* p = buffer.data();
        char* const end = p + buffer.size();
        for (const std::int64_t v : values)
            p = std::to_chars(p, end, v).ptr;
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * batch);
}

void BM_NumConv_FormatNewString(benchmark::State& state) {
    const std::vector<std::int64_t> values = makeValues(state.range(0) != 0);
    const kstd::cNumberConversionFormat format;
    for (auto _ : state) {
        for (const std::int64_t v : values) {
            const kstd::cAsciiString text = kstd::cNumberConversion::toString(v, format);
            benchmark::DoNotOptimize(text.c_str());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * batch);
}

void BM_NumConv_Parse(benchmark::State& state) {
    const std::vector<kstd::cAsciiString> texts = makeTexts(state.range(0) != 0);
    const kstd::cNumberConversionFormat format;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const kstd::cAsciiString& t : texts)
            sum += kstd::cNumberConversion::fromString(t, format);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * batch);
}

void BM_Std_Parse(benchmark::State& state) {
    const std::vector<kstd::cAsciiString> texts = makeTexts(state.range(0) != 0);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const kstd::cAsciiString& t : texts) {
            std::int64_t v = 0;
            std::from_chars(t.c_str(), t.c_str() + t.length(), v);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * batch);
}

} // namespace

BENCHMARK(BM_NumConv_Format)->Arg(0)->Arg(1);
BENCHMARK(BM_Std_Format)->Arg(0)->Arg(1);
BENCHMARK(BM_NumConv_FormatNewString)->Arg(0)->Arg(1);
BENCHMARK(BM_NumConv_Parse)->Arg(0)->Arg(1);
BENCHMARK(BM_Std_Parse)->Arg(0)->Arg(1);
BENCHMARK(BM_NumConv_FormatDouble)->Arg(0)->Arg(1);
BENCHMARK(BM_Std_FormatDouble)->Arg(0)->Arg(1);
