// kovbufconv: converts a buffer file into another format through the buffer file library.
// kovbufconv [--from F] [--to F] [--offset N] [--size N] [--limit N] IN OUT
// F is bin, hex, mhx, ti or jed (by file extension or content when not given); --offset and
// --size select the read window of IN, --limit the buffer addresses written to OUT.
// Exit codes: 0 success (warnings on stderr), 1 bad usage or failure (the error chain on
// stderr).
#include "kov_core/io/cfile.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"
#include "mod_lcdocumentmgr/ckslvmmload.h"
#include "mod_lcdocumentmgr/ckslvmmsave.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr int cExitFailure = 1;

struct cOptions {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t limit = 0;
    std::string in;
    std::string out;
};

int usage(const std::string& problem) {
    std::cerr << "kovbufconv: " << problem << "\n"
              << "usage: kovbufconv [--from F] [--to F] [--offset N] [--size N] [--limit N] IN "
                 "OUT\n       F: bin, hex, mhx, ti, jed; N: decimal or 0x hexadecimal\n";
    return cExitFailure;
}

std::optional<std::uint32_t> formatIndex(std::string_view name) {
    const std::string_view names[] = {"bin", "hex", "mhx", "ti", "jed"};
    for (std::uint32_t i = 0; i < 5; ++i)
        if (name == names[i])
            return i + 1;
    return std::nullopt;
}

std::optional<std::uint32_t> number(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string text(const kucs::cString& s) {
    const kstd::cAsciiString ascii = s.ascii('?');
    return std::string(ascii.c_str(), ascii.length());
}

std::string text(const kucs::cLIMessage& message) {
    kstd::cAsciiString out;
    message.untranslated(out);
    return std::string(out.c_str(), out.length());
}

/// Parses the arguments; an error text in problem on failure.
std::optional<cOptions> parse(int argc, char** argv, std::string& problem) {
    cOptions options;
    int i = 1;
    for (; i < argc && std::string_view(argv[i]).starts_with("--"); i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) {
            problem = "missing value of " + std::string(option);
            return std::nullopt;
        }
        const std::string_view value = argv[i + 1];
        std::optional<std::uint32_t> parsed;
        std::uint32_t* target = nullptr;
        if (option == "--from" || option == "--to") {
            parsed = formatIndex(value);
            target = option == "--from" ? &options.from : &options.to;
        } else {
            parsed = number(value);
            target = option == "--offset"  ? &options.offset
                     : option == "--size"  ? &options.size
                     : option == "--limit" ? &options.limit
                                           : nullptr;
        }
        if (target == nullptr) {
            problem = "unknown option " + std::string(option);
            return std::nullopt;
        }
        if (!parsed) {
            problem = "bad value of " + std::string(option) + ": " + std::string(value);
            return std::nullopt;
        }
        *target = *parsed;
    }
    if (argc - i != 2) {
        problem = "expected IN and OUT";
        return std::nullopt;
    }
    options.in = argv[i];
    options.out = argv[i + 1];
    return options;
}

kstd::tAutoPtr<cVMMAbstractFile> format(const std::string& file, std::uint32_t index) {
    kstd::tAutoPtr<cVMMAbstractFile> chosen = createFileFormat(kucs::cString(file.c_str()), index);
    if (chosen.get() == nullptr)
        throw std::runtime_error("format not available for " + file);
    return chosen;
}

void convert(const cOptions& options) {
    cVMM buffer;
    const kucs::cString in(options.in.c_str());
    kstd::tAutoPtr<cVMMAbstractFile> reader = format(options.in, options.from);
    if (options.offset == 0 && options.size == 0) {
        loadBufferFromFile(in, *reader, options.from, buffer);
    } else {
        kio::cFile file(in, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
        kstd::cAsciiString reserved;
        reader->load(cVMMFileData(file, 0), buffer, options.offset, options.size, reserved, 0);
    }
    for (const cVMMFileWarning& warning : reader->warnings()) {
        std::cerr << "kovbufconv: warning: " << text(warning.message);
        if (warning.line != 0)
            std::cerr << " (line " << warning.line << ")";
        std::cerr << "\n";
    }
    kstd::tAutoPtr<cVMMAbstractFile> writer = format(options.out, options.to);
    saveBufferToFile(kucs::cString(options.out.c_str()), *writer, buffer, options.to, 0,
                     options.limit);
}

} // namespace

int main(int argc, char** argv) {
    std::string problem;
    const std::optional<cOptions> options = parse(argc, argv, problem);
    if (!options)
        return usage(problem);
    try {
        convert(*options);
    } catch (const kstd::cAbstractException& e) {
        kucs::cString chain;
        e.createMessage(chain, kucs::cString("\n  caused by: "), 1, nullptr);
        std::cerr << "kovbufconv: " << text(chain);
        for (const kstd::cAbstractException* p = &e; p != nullptr; p = p->history())
            if (p->sourceFileLine() != 0 && p->sourceFileName()[0] == '\0')
                std::cerr << " (line " << p->sourceFileLine() << ")";
        std::cerr << "\n";
        return cExitFailure;
    } catch (const std::exception& e) {
        std::cerr << "kovbufconv: " << e.what() << "\n";
        return cExitFailure;
    }
    return 0;
}
