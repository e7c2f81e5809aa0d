// Stack traces from glibc's backtrace(); frame names come from backtrace_symbols(), which
// knows the dynamic symbols (exported functions of the shared libraries).
#include "kov_core/pi/pistacktrace.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <memory>
#include <string>

namespace {

constexpr unsigned int cMaxFrames = 128;

unsigned int clampFrames(unsigned int count) {
    return count == 0 ? 1 : (count > cMaxFrames ? cMaxFrames : count);
}

/// Return addresses of the caller's caller and further out; at most count.
/// noinline keeps the frames to skip fixed.
[[gnu::noinline]] unsigned int captureFrames(void** frames, unsigned int count) {
    void* raw[cMaxFrames + 2];
    const int got = backtrace(raw, static_cast<int>(count + 2));
    // raw[0] is this function, raw[1] the piXxx function that asked.
    unsigned int n = got > 2 ? static_cast<unsigned int>(got - 2) : 0;
    if (n > count)
        n = count;
    for (unsigned int i = 0; i < n; ++i)
        frames[i] = raw[i + 2];
    return n;
}

void appendHex(kstd::cAsciiString& out, std::uintptr_t address) {
    char digits[2 + 2 * sizeof address + 1];
    std::snprintf(digits, sizeof digits, "0x%jx", static_cast<std::uintmax_t>(address));
    out += digits;
}

/// The demangled function name within a backtrace_symbols() line "module(name+0x1f) [..]";
/// empty when the frame has no name.
std::string functionName(const char* line) {
    const char* open = std::strchr(line, '(');
    if (!open)
        return {};
    const char* end = open + 1;
    while (*end && *end != '+' && *end != ')')
        ++end;
    std::string mangled(open + 1, end);
    if (mangled.empty())
        return {};
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : mangled;
}

/// Taken while a dump is being made; a dump from inside that (a signal, a failure in the
/// trace code) writes nothing.
std::atomic<int> gStackDumpDepth{0};

} // namespace

void piBackTrace(unsigned int* buffer, unsigned int count) {
    count = clampFrames(count);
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
    kstd::cAsciiString trace("\n\n");
    if (n == 0)
        return trace;
    std::unique_ptr<char*, decltype(&std::free)> lines(
        backtrace_symbols(frames, static_cast<int>(n)), &std::free);
    std::string indentation;
    for (unsigned int i = 0; i < n; ++i) {
        std::string name;
        if (frames[i]) {
            trace += indentation.c_str();
            name = lines ? functionName(lines.get()[i]) : std::string();
            if (name.empty())
                appendHex(trace, reinterpret_cast<std::uintptr_t>(frames[i]));
            else
                trace += name.c_str();
        }
        trace += '\n';
        indentation += "  ";
        if (name == "main")
            break;
    }
    return trace;
}

bool piResolveAddress(unsigned int address, kstd::cAsciiString& out) {
    Dl_info info{};
    const void* where = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address));
    kstd::cAsciiString text;
    bool resolved = false;
    if (address != 0 && dladdr(where, &info) != 0 && info.dli_sname) {
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
        text += status == 0 && demangled ? demangled.get() : info.dli_sname;
        resolved = true;
    } else {
        appendHex(text, address);
    }
    out = text;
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
