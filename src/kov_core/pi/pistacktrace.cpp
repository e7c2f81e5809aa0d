// Stack traces from glibc's backtrace(). Frames are captured as raw return addresses; names
// are looked up with dladdr() (the dynamic symbols of the shared libraries) only for traces
// that are printed, and kept in a process-wide cache so that a repeated trace costs no
// lookup or demangling.
#include "kov_core/pi/pistacktrace.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

constexpr unsigned int cMaxFrames = 128;

unsigned int clampFrames(unsigned int count) {
    return count == 0 ? 1 : (count > cMaxFrames ? cMaxFrames : count);
}

/// Return addresses of the caller's caller and further out; at most count.
/// noinline keeps the frame it returns to known.
[[gnu::noinline]] unsigned int captureFrames(void** frames, unsigned int count) {
    constexpr int cOwnFrames = 3; // at most: an interceptor of backtrace(), this, the asker
    void* raw[cMaxFrames + cOwnFrames];
    const int got = backtrace(raw, static_cast<int>(count) + cOwnFrames);
    // The frames up to the return into the piXxx function that asked are the capture's own:
    // usually this function and the asker, one more under a sanitizer.
    void* const intoAsker = __builtin_return_address(0);
    int first = 2;
    for (int i = 0; i < got && i < cOwnFrames; ++i) {
        if (raw[i] == intoAsker) {
            first = i + 1;
            break;
        }
    }
    unsigned int n = got > first ? static_cast<unsigned int>(got - first) : 0;
    if (n > count)
        n = count;
    for (unsigned int i = 0; i < n; ++i)
        frames[i] = raw[first + i];
    return n;
}

void appendHex(std::string& out, std::uintptr_t address) {
    char digits[2 + 2 * sizeof address];
    digits[0] = '0';
    digits[1] = 'x';
    const char* end = std::to_chars(digits + 2, digits + sizeof digits, address, 16).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

/// The demangled name of a symbol; the name itself when it is no C++ name.
std::string demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> text(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}

/// The loader's counters of loaded and unloaded objects; they change with every dlopen and
/// dlclose that maps or unmaps an object.
struct cLoaderCounters {
    unsigned long long adds = 0;
    unsigned long long subs = 0;
    bool operator==(const cLoaderCounters&) const = default;
};

cLoaderCounters loaderCounters() {
    cLoaderCounters counters;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* c = static_cast<cLoaderCounters*>(data);
            c->adds = info->dlpi_adds;
            c->subs = info->dlpi_subs;
            return 1; // every entry carries the counters
        },
        &counters);
    return counters;
}

/// The symbol looked up for one address.
struct cSymbol {
    std::string name; ///< demangled; empty when none was found
};

/// Address -> symbol for every address named so far. Names stay valid while no library is
/// loaded or unloaded; the cache is emptied when the loader's counters change. Guarded by
/// its own mutex: traces are taken on any thread.
class cSymbolCache {
public:
    /// Names the frames and calls use(names) while the names are valid (under the cache's
    /// lock): names[i] is frames[i]'s demangled name, empty when none.
    template <class tUse>
    void withNames(void* const* frames, unsigned int n, const std::string** names, tUse use) {
        const std::lock_guard<std::mutex> lock(mMutex);
        dropWhenLibrariesChanged();
        for (unsigned int i = 0; i < n; ++i) {
            const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
            auto found = mSymbols.find(address);
            if (found == mSymbols.end())
                found = mSymbols.emplace(address, resolve(frames[i])).first;
            names[i] = &found->second.name;
        }
        use();
    }

private:
    /// The symbol of the function that contains a return address; like backtrace_symbols(),
    /// the address itself is looked up.
    static cSymbol resolve(const void* address) {
        Dl_info info{};
        if (dladdr(address, &info) == 0 || info.dli_sname == nullptr)
            return {};
        return {demangled(info.dli_sname)};
    }

    void dropWhenLibrariesChanged();

    std::mutex mMutex;
    std::unordered_map<std::uintptr_t, cSymbol> mSymbols;
    cLoaderCounters mCounters;
};

void cSymbolCache::dropWhenLibrariesChanged() {
    const cLoaderCounters now = loaderCounters();
    if (!(now == mCounters)) {
        mSymbols.clear();
        mCounters = now;
    }
}

cSymbolCache& symbolCache() {
    // Never destroyed: traces may be taken by static destructors of other libraries.
    static auto* const cache = new cSymbolCache;
    return *cache;
}

/// Appends the readable trace of frames to out (layout: see piStackTrace).
void appendTrace(std::string& out, void* const* frames, unsigned int n) {
    out += "\n\n";
    if (n == 0)
        return;
    const std::string* names[cMaxFrames];
    symbolCache().withNames(frames, n, names, [&] {
        for (unsigned int i = 0; i < n; ++i) {
            if (frames[i]) {
                out.append(2 * i, ' ');
                if (names[i]->empty())
                    appendHex(out, reinterpret_cast<std::uintptr_t>(frames[i]));
                else
                    out += *names[i];
            }
            out += '\n';
            if (frames[i] && *names[i] == "main")
                break;
        }
    });
}

/// Whether any loaded object (the vDSO included) maps a segment that starts below 4 GiB.
/// Return addresses lie in loaded code, so when none does, every frame of a raw trace is
/// stored as 0. Computed again only after the loader's counters change.
bool codeBelow4GiB() {
    struct cState {
        std::mutex mutex;
        cLoaderCounters counters{~0ull, ~0ull};
        bool below = true;
    };
    static auto* const state = new cState; // never destroyed, as the symbol cache
    const cLoaderCounters now = loaderCounters();
    const std::lock_guard<std::mutex> lock(state->mutex);
    if (!(now == state->counters)) {
        bool below = false;
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* data) {
                for (unsigned int i = 0; i < info->dlpi_phnum; ++i) {
                    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                    if (segment.p_type == PT_LOAD &&
                        info->dlpi_addr + segment.p_vaddr <= UINT32_MAX)
                        *static_cast<bool*>(data) = true;
                }
                return 0;
            },
            &below);
        state->below = below;
        state->counters = now;
    }
    return state->below;
}

/// Taken while a dump is being made; a dump from inside that (a signal, a failure in the
/// trace code) writes nothing.
std::atomic<int> gStackDumpDepth{0};

} // namespace

void piBackTrace(unsigned int* buffer, unsigned int count) {
    count = clampFrames(count);
    if (!codeBelow4GiB()) {
        // No return address would fit: the unwinding can be saved.
        std::fill_n(buffer, count, 0u);
        return;
    }
    void* frames[cMaxFrames];
    const unsigned int n = captureFrames(frames, count);
    for (unsigned int i = 0; i < count; ++i) {
        const auto address = i < n ? reinterpret_cast<std::uintptr_t>(frames[i]) : 0u;
        buffer[i] = address <= UINT32_MAX ? static_cast<unsigned int>(address) : 0u;
    }
    buffer[count - 1] = 0;
}

kstd::cAsciiString piStackTrace(unsigned int limit) {
    limit = clampFrames(limit);
    void* frames[cMaxFrames];
    const unsigned int n = captureFrames(frames, limit);
    std::string text;
    appendTrace(text, frames, n);
    return kstd::cAsciiString(text.c_str());
}

void piWriteStackTrace(kpi::cDebugStdErr& out, const char* file, unsigned int line) {
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(file, line);
    if (out.dropsLinesOf(file)) {
        // Every line of the trace would be dropped; the line feed ends a pending line the
        // same way.
        out << "\n" << kpi::cAbstractOut::clearDebugMessage();
        return;
    }
    void* frames[cMaxFrames];
    const unsigned int n = captureFrames(frames, cMaxFrames);
    std::string text;
    text.reserve(4096);
    appendTrace(text, frames, n);
    text += '\n';
    out << text.c_str() << kpi::cAbstractOut::clearDebugMessage();
}

bool piResolveAddress(unsigned int address, kstd::cAsciiString& out) {
    void* frame = reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
    std::string text;
    if (address != 0) {
        const std::string* name = nullptr;
        symbolCache().withNames(&frame, 1, &name, [&] { text = *name; });
    }
    const bool resolved = !text.empty();
    if (!resolved)
        appendHex(text, address);
    out = kstd::cAsciiString(text.c_str());
    return resolved;
}

void piStackDump() {
    if (gStackDumpDepth.fetch_add(1) != 0) {
        gStackDumpDepth.fetch_sub(1);
        return;
    }
    const kstd::cAsciiString trace = piStackTrace(cMaxFrames);
    gStackDumpDepth.fetch_sub(1);
    std::fprintf(stderr, "Stackdump: \n%s\n", trace.c_str());
}
