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
#include <link.h>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unwind.h>

namespace {

constexpr unsigned int cMaxFrames = 128;

unsigned int clampFrames(unsigned int count) {
    return count == 0 ? 1 : (count > cMaxFrames ? cMaxFrames : count);
}

/// Entries of one walk: this function, the asker and up to cMaxFrames frames further out.
constexpr unsigned int cMaxWalk = cMaxFrames + 2;

/// The last walk of a thread: for each frame, innermost first, the return address into it
/// and its stack pointer at that call (the CFA of the frame it called). Entry 0 is the
/// capture function's own frame, entry 1 the asker's.
struct cWalk {
    const void* key = nullptr; ///< the capture function's CFA when it walked
    unsigned int n = 0;
    bool whole = false; ///< the walk reached the end of the stack
    void* ip[cMaxWalk];
    std::uintptr_t cfa[cMaxWalk];
};

/// The last walks of a thread, one per place that captures often (an exception is built
/// after the trace of its throw function is written); the oldest is replaced. A thread runs
/// on one stack, so the stack addresses of a walk stay readable while it lives.
struct cWalks {
    static constexpr unsigned int cCount = 4;
    cWalk walk[cCount];
    unsigned int next = 0;
    bool busy = false; ///< a capture is running (a signal may start another)
};

thread_local cWalks tWalks;

struct cWalkArg {
    cWalk* walk;
    unsigned int limit;
};

/// One frame of _Unwind_Backtrace; stops like glibc's backtrace() where a frame repeats.
_Unwind_Reason_Code walkStep(_Unwind_Context* context, void* data) {
    auto* arg = static_cast<cWalkArg*>(data);
    cWalk& w = *arg->walk;
    void* const ip = reinterpret_cast<void*>(_Unwind_GetIP(context));
    const std::uintptr_t cfa = _Unwind_GetCFA(context);
    if (w.n > 0 && w.ip[w.n - 1] == ip && w.cfa[w.n - 1] == cfa)
        return _URC_END_OF_STACK;
    w.ip[w.n] = ip;
    w.cfa[w.n] = cfa;
    ++w.n;
    return w.n == arg->limit ? _URC_END_OF_STACK : _URC_NO_REASON;
}

/// Whether the stack still holds the frames of w up to entry upTo - 1, given that the asker
/// is called from the same return address at the same stack pointer. A call stores the
/// return address just below the callee's CFA, so each entry names the slot that holds its
/// return address; the slots lie in live frames above the caller. A null address ends the
/// stack: the frame before it has no return address, and no slot is read for it.
[[gnu::no_sanitize_address]] bool sameFrames(const cWalk& w, unsigned int upTo) {
    for (unsigned int i = 2; i < upTo && w.ip[i] != nullptr; ++i) {
        if (*reinterpret_cast<void* const*>(w.cfa[i] - sizeof(void*)) != w.ip[i])
            return false;
    }
    return true;
}

#if defined(__x86_64__) || defined(__i386__)
constexpr bool cReturnAddressBelowCfa = true;
#else
constexpr bool cReturnAddressBelowCfa = false;
#endif

/// Return addresses of the caller's caller and further out; at most count. The frames are
/// walked with the unwinder once; a later capture from the same return address and stack
/// depth reuses the walk when every return address slot still holds the same value.
/// noinline keeps the frame it returns to known.
[[gnu::noinline]] unsigned int captureFrames(void** frames, unsigned int count) {
    void* const intoAsker = __builtin_return_address(0);
    const void* const key = __builtin_dwarf_cfa();
    cWalks& walks = tWalks;
    cWalk own; // for a capture started while another one runs on this thread
    cWalk* walk = &own;
    bool reuse = false;
    const bool mine = !walks.busy;
    if (mine) {
        walks.busy = true;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        walk = nullptr;
        for (cWalk& w : walks.walk) {
            if (cReturnAddressBelowCfa && w.key == key && w.n > 1 && w.ip[1] == intoAsker) {
                walk = &w;
                reuse = (w.whole || w.n >= count + 2) && sameFrames(w, std::min(w.n, count + 2));
                break;
            }
        }
        if (walk == nullptr) {
            walk = &walks.walk[walks.next];
            walks.next = (walks.next + 1) % cWalks::cCount;
        }
    }
    if (!reuse) {
        walk->n = 0;
        walk->key = nullptr;
        cWalkArg arg{walk, count + 2};
        _Unwind_Backtrace(walkStep, &arg);
        walk->whole = walk->n < count + 2;
        walk->key = key;
    }
    // The entries up to the return into the asker are the capture's own: usually this
    // function and the asker.
    unsigned int end = walk->n;
    if (end > 1 && walk->ip[end - 1] == nullptr)
        --end; // the unwinder ends with a null address above the entry point
    unsigned int first = 2;
    for (unsigned int i = 0; i < end && i < 2; ++i) {
        if (walk->ip[i] == intoAsker) {
            first = i + 1;
            break;
        }
    }
    unsigned int n = end > first ? end - first : 0;
    if (n > count)
        n = count;
    for (unsigned int i = 0; i < n; ++i)
        frames[i] = walk->ip[first + i];
    if (mine) {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        walks.busy = false;
    }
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

/// Address -> symbol for every address named so far, and the text of the last trace named.
/// Names stay valid while no library is loaded or unloaded; the cache is emptied when the
/// loader's counters change. Guarded by its own mutex: traces are taken on any thread.
class cSymbolCache {
public:
    /// Names the frames and calls use(names) while the names are valid (under the cache's
    /// lock): names[i] is frames[i]'s demangled name, empty when none.
    template <class tUse>
    void withNames(void* const* frames, unsigned int n, const std::string** names, tUse use) {
        const std::lock_guard<std::mutex> lock(mMutex);
        dropWhenLibrariesChanged();
        nameFrames(frames, n, names);
        use();
    }

    /// Calls use(text) under the cache's lock, text being the readable trace of
    /// frames[0 .. n-1] (layout: see piStackTrace) and a line feed. The text of the same
    /// frames as last time is reused.
    template <class tUse> void withTrace(void* const* frames, unsigned int n, tUse use) {
        const std::lock_guard<std::mutex> lock(mMutex);
        dropWhenLibrariesChanged();
        if (n != mLastCount || !std::equal(frames, frames + n, mLastFrames))
            keepTrace(frames, n);
        use(static_cast<const std::string&>(mLastText));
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

    void nameFrames(void* const* frames, unsigned int n, const std::string** names);
    /// Makes mLastText the text of withTrace for frames.
    void keepTrace(void* const* frames, unsigned int n);
    void dropWhenLibrariesChanged();

    std::mutex mMutex;
    std::unordered_map<std::uintptr_t, cSymbol> mSymbols;
    cLoaderCounters mCounters;
    unsigned int mLastCount = ~0u; ///< frames of mLastText; ~0u when none is kept
    void* mLastFrames[cMaxFrames];
    std::string mLastText;
};

void cSymbolCache::nameFrames(void* const* frames, unsigned int n, const std::string** names) {
    for (unsigned int i = 0; i < n; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        auto found = mSymbols.find(address);
        if (found == mSymbols.end())
            found = mSymbols.emplace(address, resolve(frames[i])).first;
        names[i] = &found->second.name;
    }
}

void cSymbolCache::keepTrace(void* const* frames, unsigned int n) {
    mLastCount = ~0u;
    mLastText.assign("\n\n");
    const std::string* names[cMaxFrames];
    nameFrames(frames, n, names);
    for (unsigned int i = 0; i < n; ++i) {
        if (frames[i]) {
            mLastText.append(2 * i, ' ');
            if (names[i]->empty())
                appendHex(mLastText, reinterpret_cast<std::uintptr_t>(frames[i]));
            else
                mLastText += *names[i];
        }
        mLastText += '\n';
        if (frames[i] && *names[i] == "main")
            break;
    }
    mLastText += '\n';
    std::copy(frames, frames + n, mLastFrames);
    mLastCount = n;
}

void cSymbolCache::dropWhenLibrariesChanged() {
    const cLoaderCounters now = loaderCounters();
    if (!(now == mCounters)) {
        mSymbols.clear();
        mLastCount = ~0u;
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
    symbolCache().withTrace(frames, n, [&out](const std::string& text) {
        out.append(text, 0, text.size() - 1); // without the line feed that ends a message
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
    if (out.endLineIfDropped(file)) {
        // Every line of the trace would be dropped, as is the pending line it ends.
        out << kpi::cAbstractOut::clearDebugMessage();
        return;
    }
    void* frames[cMaxFrames];
    const unsigned int n = captureFrames(frames, cMaxFrames);
    std::string text; // one allocation of the text's size
    symbolCache().withTrace(frames, n, [&text](const std::string& trace) { text = trace; });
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
