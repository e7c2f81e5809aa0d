// Cost of rejecting a truncated binary input: cDeserializeBinary reads a blob of mixed values
// whose last string is cut, which raises the data view's range error (with its stack trace on
// the debug output), against a plain reader that makes the same length check and returns an
// error code, in the same binary. Arg: number of values in the blob. The _Filtered case links
// the system's debug output to a standard-error stream whose PIDBG_FILTER drops the trace.
// Compare BM_RejectTruncated_Binary (and _Filtered) with BM_RejectTruncated_ErrorCode by time
// per iteration; run with standard error sent to /dev/null. BM_RejectTruncated_StdThrow is the
// plain reader throwing std::out_of_range from the same check: the floor that a C++ throw
// alone sets for any rejection by exception.
// The error-code and exception runs read the same values on purpose: only the way a failure
// leaves the loop differs.
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coutofrangeexception.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// A blob of n values (u32, i64, 12-byte ASCII string in turn) whose last item, a string,
/// is cut in the middle of its payload.
std::vector<char> truncatedBlob(unsigned int n) {
    ksa::cSerializeBinary s;
    const kstd::cAsciiString text("name12345678");
    for (unsigned int i = 0; i < n; ++i) {
        if (i % 3 == 0)
            s.store(static_cast<unsigned int>(i));
        else if (i % 3 == 1)
            s.store(static_cast<std::int64_t>(i) << 20);
        else
            s.store(text);
    }
    s.store(text);
    const auto data = s.data();
    std::vector<char> bytes(data.length() - 6);
    data.proxyCopyPartTo(bytes.data(), 0, static_cast<unsigned int>(bytes.size()));
    return bytes;
}

/// Reads values of the blob's layout until the data end; the range error rejects it.
std::uint64_t readAll(ksa::cDeserializeBinary& d, unsigned int n, kstd::cAsciiString& text) {
    std::uint64_t sum = 0;
    for (unsigned int i = 0; i <= n; ++i) {
        if (i % 3 == 0 && i != n) {
            unsigned int a = 0;
            d.load(a);
            sum += a;
        } else if (i % 3 == 1 && i != n) {
            std::int64_t b = 0;
            d.load(b);
            sum += static_cast<std::uint64_t>(b);
        } else {
            d.load(text);
            sum += text.length();
        }
    }
    return sum;
}

void rejectBinary(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    const std::vector<char> blob = truncatedBlob(n);
    const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes(
        blob.data(), static_cast<unsigned int>(blob.size()));
    kstd::cAsciiString text;
    std::int64_t rejected = 0;
    for (auto _ : state) {
        ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
        try {
            benchmark::DoNotOptimize(readAll(d, n, text));
        } catch (const kstd::cOutOfRangeException& e) {
            benchmark::DoNotOptimize(e.errornousValue());
            ++rejected;
        }
    }
    if (rejected != state.iterations())
        state.SkipWithError("the truncated blob was not rejected");
}

void BM_RejectTruncated_Binary(benchmark::State& state) { rejectBinary(state); }
BENCHMARK(BM_RejectTruncated_Binary)->Arg(16)->Arg(256);

void BM_RejectTruncated_Filtered(benchmark::State& state) {
    // The filter is read when the stream is made.
    ::setenv("PIDBG_FILTER", "other cstdexceptions", 1);
    kpi::cDebugStdErr filtered;
    ::unsetenv("PIDBG_FILTER");
    kpi::system().debugOut.link(&filtered);
    rejectBinary(state);
    kpi::system().debugOut.link(nullptr);
}
BENCHMARK(BM_RejectTruncated_Filtered)->Arg(16)->Arg(256);

/// The plain reader of the same layout: each read checks the id and the remaining length
/// and returns false on failure.
class cCheckedReader {
public:
    cCheckedReader(const char* bytes, std::size_t size) : mBytes(bytes), mSize(size) {}
    [[nodiscard]] bool raw(void* p, std::size_t n) {
        if (n > mSize - mPos)
            return false;
        std::memcpy(p, mBytes + mPos, n);
        mPos += n;
        return true;
    }
    [[nodiscard]] bool item(std::uint32_t id, void* p, std::size_t n) {
        std::uint32_t found = 0;
        return raw(&found, 4) && found == id && raw(p, n);
    }
    [[nodiscard]] bool text(std::string& out) {
        std::uint32_t n = 0;
        if (!item(10, &n, 4) || n > mSize - mPos)
            return false;
        out.assign(mBytes + mPos, n);
        mPos += n;
        return true;
    }

private:
    const char* mBytes;
    std::size_t mSize;
    std::size_t mPos = 0;
};

void BM_RejectTruncated_ErrorCode(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    const std::vector<char> blob = truncatedBlob(n);
    std::string text;
    std::int64_t rejected = 0;
    for (auto _ : state) {
        cCheckedReader r(blob.data(), blob.size());
        std::uint64_t sum = 0;
        bool ok = true;
        for (unsigned int i = 0; ok && i <= n; ++i) {
            if (i % 3 == 0 && i != n) {
                std::uint32_t a = 0;
                ok = r.item(4, &a, 4);
                sum += a;
            } else if (i % 3 == 1 && i != n) {
                std::int64_t b = 0;
                ok = r.item(7, &b, 8);
                sum += static_cast<std::uint64_t>(b);
            } else {
                ok = r.text(text);
                sum += text.size();
            }
        }
        benchmark::DoNotOptimize(sum);
        if (!ok)
            ++rejected;
    }
    if (rejected != state.iterations())
        state.SkipWithError("the truncated blob was not rejected");
}
BENCHMARK(BM_RejectTruncated_ErrorCode)->Arg(16)->Arg(256);

/// Out of line, as the project's throw functions are.
[[noreturn, gnu::noinline]] void throwTruncated() { throw std::out_of_range("truncated"); }

void BM_RejectTruncated_StdThrow(benchmark::State& state) {
    const auto n = static_cast<unsigned int>(state.range(0));
    const std::vector<char> blob = truncatedBlob(n);
    std::string text;
    std::int64_t rejected = 0;
    for (auto _ : state) {
        cCheckedReader r(blob.data(), blob.size());
        std::uint64_t sum = 0;
        try {
            for (unsigned int i = 0; i <= n; ++i) {
                bool ok = true;
                if (i % 3 == 0 && i != n) {
                    std::uint32_t a = 0;
                    ok = r.item(4, &a, 4);
                    sum += a;
                } else if (i % 3 == 1 && i != n) {
                    std::int64_t b = 0;
                    ok = r.item(7, &b, 8);
                    sum += static_cast<std::uint64_t>(b);
                } else {
                    ok = r.text(text);
                    sum += text.size();
                }
                if (!ok)
                    throwTruncated();
            }
        } catch (const std::out_of_range&) {
            ++rejected;
        }
        benchmark::DoNotOptimize(sum);
    }
    if (rejected != state.iterations())
        state.SkipWithError("the truncated blob was not rejected");
}
BENCHMARK(BM_RejectTruncated_StdThrow)->Arg(16)->Arg(256);

} // namespace
