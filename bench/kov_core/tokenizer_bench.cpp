// Reading locale files whose statements are mostly one-character keys: N "(" after a Name
// statement, read whole by kucs::cLILocale::loadFromFile (the tokenizer's nearest-special
// search dominates), N quoted entries, and one text of N escaped quotation marks (the
// escape removal dominates). The baseline counts the "(" of the same bytes in
// one pass. Compare the time ratio of Arg 16000 to Arg 4000 of each case with that of the
// baseline: a linear reader stays near 4x.
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

/// A locale file with the given text in a fresh temporary folder; both go at the end.
class cBenchLocaleFile {
public:
    explicit cBenchLocaleFile(const std::string& text) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/kovtokXXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        mDir = pattern;
        mPath = mDir + "/bench.loc";
        std::ofstream(mPath, std::ios::binary) << text;
    }
    ~cBenchLocaleFile() {
        std::remove(mPath.c_str());
        ::rmdir(mDir.c_str());
    }
    cBenchLocaleFile(const cBenchLocaleFile&) = delete;
    cBenchLocaleFile& operator=(const cBenchLocaleFile&) = delete;

    [[nodiscard]] const std::string& path() const { return mPath; }

private:
    std::string mDir;
    std::string mPath;
};

std::string parentheses(int n) { return "Name = \"Bench\"\n" + std::string(std::size_t(n), '('); }

std::string escapes(int n) {
    std::string text = "Name = \"Bench\"\n\"key\" = \"";
    for (int i = 0; i < n; ++i)
        text += "\\\"";
    return text + "\"\n";
}

std::string entries(int n) {
    std::string text = "Name = \"Bench\"\n";
    for (int i = 0; i < n; ++i)
        text += "\"key" + std::to_string(i) + "\" = \"text\"\n";
    return text;
}

void loadLocale(benchmark::State& state, const std::string& text) {
    const cBenchLocaleFile file(text);
    const kucs::cString path(file.path().c_str());
    for (auto _ : state) {
        kucs::cLILocale locale;
        locale.loadFromFile(path);
        benchmark::DoNotOptimize(locale.name().length());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void BM_LocaleFile_Parentheses(benchmark::State& state) {
    loadLocale(state, parentheses(int(state.range(0))));
}
BENCHMARK(BM_LocaleFile_Parentheses)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000);

void BM_LocaleFile_Entries(benchmark::State& state) {
    loadLocale(state, entries(int(state.range(0))));
}
BENCHMARK(BM_LocaleFile_Entries)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000);

void BM_LocaleFile_Escapes(benchmark::State& state) {
    loadLocale(state, escapes(int(state.range(0))));
}
BENCHMARK(BM_LocaleFile_Escapes)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000);

void BM_Baseline_CountParentheses(benchmark::State& state) {
    const std::string text = parentheses(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '('));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Baseline_CountParentheses)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000);

} // namespace
