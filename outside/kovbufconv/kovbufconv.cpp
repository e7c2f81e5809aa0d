// kovbufconv: converts a buffer file into another format through the buffer file library.
// kovbufconv [--from F] [--to F] [--offset N] [--size N] [--limit N] IN OUT
// F is bin, hex, mhx, ti or jed; without --from the format of IN comes from its extension,
// else from its content; without --to the format of OUT comes from its extension. --offset
// and --size select the read window of IN, --limit the buffer addresses written to OUT.
// Exit codes: 0 success (warnings on stderr), 1 failure (the error chain on stderr), 2 bad
// usage.
#include "kov_core/io/cfile.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"
#include "lib_vmmfilesupport/vmmfilesupportbin.h"
#include "lib_vmmfilesupport/vmmfilesupportintel.h"
#include "lib_vmmfilesupport/vmmfilesupportjedec.h"
#include "lib_vmmfilesupport/vmmfilesupportmotorola.h"
#include "lib_vmmfilesupport/vmmfilesupportti.h"
#include "mod_lcdocumentmgr/ckslvmmload.h"
#include "mod_lcdocumentmgr/ckslvmmsave.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr int cExitFailure = 1;
constexpr int cExitUsage = 2;

/// The formats by the index the document functions use.
enum class eFormat : std::uint32_t { None = 0, Bin = 1, Intel = 2, Motorola = 3, TI = 4, Jedec = 5 };

struct cOptions {
    eFormat from = eFormat::None;
    eFormat to = eFormat::None;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t limit = 0;
    std::string in;
    std::string out;
};

/// A failure of the conversion that the library does not report itself.
class cConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Swallows the framework's debug lines: the tool reports on its own.
class cSilentOut : public kpi::cAbstractOut {
public:
    void printChar(char) override {}
};

constexpr const char* cUsage =
    "usage: kovbufconv [--from F] [--to F] [--offset N] [--size N] [--limit N] IN OUT\n"
    "       kovbufconv --help\n"
    "  F: bin, hex (Intel), mhx (S-records), ti, jed; N: decimal or 0x hexadecimal\n"
    "  Without --from, IN's format comes from its extension, else from its content;\n"
    "  without --to, OUT's format comes from its extension:\n"
    "    .bin; .hex .ihex; .mhx .s19 .s28 .s37 .srec .mot; .ti; .jed\n"
    "  --offset and --size select the bytes of IN that are read, --limit the buffer\n"
    "  addresses written to OUT (0: all).\n"
    "  Exit status: 0 done, 1 conversion failed, 2 bad usage.\n";

int usage(const std::string& problem) {
    std::cerr << "kovbufconv: " << problem << "\n" << cUsage;
    return cExitUsage;
}

std::optional<eFormat> formatByName(std::string_view name) {
    struct cName {
        std::string_view name;
        eFormat format;
    };
    static constexpr cName cNames[] = {{"bin", eFormat::Bin},
                                       {"hex", eFormat::Intel},
                                       {"mhx", eFormat::Motorola},
                                       {"ti", eFormat::TI},
                                       {"jed", eFormat::Jedec}};
    for (const cName& entry : cNames)
        if (name == entry.name)
            return entry.format;
    return std::nullopt;
}

/// The format that the extension of file names, or None.
eFormat formatByExtension(const std::string& file) {
    struct cExtension {
        std::string_view extension;
        eFormat format;
    };
    static constexpr cExtension cExtensions[] = {
        {"bin", eFormat::Bin},        {"hex", eFormat::Intel},      {"ihex", eFormat::Intel},
        {"mhx", eFormat::Motorola},   {"s19", eFormat::Motorola},   {"s28", eFormat::Motorola},
        {"s37", eFormat::Motorola},   {"srec", eFormat::Motorola},  {"mot", eFormat::Motorola},
        {"ti", eFormat::TI},          {"jed", eFormat::Jedec}};
    const std::size_t slash = file.rfind('/');
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return eFormat::None;
    std::string extension = file.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const cExtension& entry : cExtensions)
        if (extension == entry.extension)
            return entry.format;
    return eFormat::None;
}

std::unique_ptr<cVMMAbstractFile> makeFormat(eFormat format) {
    switch (format) {
    case eFormat::Bin:
        return std::make_unique<cVMMBin>();
    case eFormat::Intel:
        return std::make_unique<cVMMHexIntel>();
    case eFormat::Motorola:
        return std::make_unique<cVMMHexMotorola>();
    case eFormat::TI:
        return std::make_unique<cVMMHexTI>();
    case eFormat::Jedec:
        return std::make_unique<cVMMHexJedec>();
    case eFormat::None:
        break;
    }
    return nullptr;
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
        if (option == "--from" || option == "--to") {
            const std::optional<eFormat> format = formatByName(value);
            if (!format) {
                problem = "bad value of " + std::string(option) + ": " + std::string(value);
                return std::nullopt;
            }
            (option == "--from" ? options.from : options.to) = *format;
            continue;
        }
        std::uint32_t* const target = option == "--offset"  ? &options.offset
                                      : option == "--size"  ? &options.size
                                      : option == "--limit" ? &options.limit
                                                            : nullptr;
        if (target == nullptr) {
            problem = "unknown option " + std::string(option);
            return std::nullopt;
        }
        const std::optional<std::uint32_t> parsed = number(value);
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
    if (options.to == eFormat::None)
        options.to = formatByExtension(options.out);
    if (options.to == eFormat::None) {
        problem = "no output format known for " + options.out + ": name it with --to";
        return std::nullopt;
    }
    return options;
}

/// The format of the input: named, by extension, else the first whose probe takes the
/// content. A file that no format takes is refused, not read as binary.
std::unique_ptr<cVMMAbstractFile> inputFormat(const cOptions& options) {
    eFormat chosen = options.from != eFormat::None ? options.from : formatByExtension(options.in);
    if (chosen == eFormat::None) {
        kio::cFile file(kucs::cString(options.in.c_str()), kio::OpenRead, kio::CreateUpdate,
                        kio::WriteTruncate);
        const cVMMFileData data = fileData(file);
        if (data.size() != 0) {
            const eFormat probed[] = {eFormat::Intel, eFormat::Motorola, eFormat::TI,
                                      eFormat::Jedec};
            for (const eFormat candidate : probed)
                if (makeFormat(candidate)->probe(data)) {
                    chosen = candidate;
                    break;
                }
        }
    }
    if (chosen == eFormat::None)
        throw cConversionError(options.in +
                               ": no buffer file of a known kind (name its format with --from)");
    return makeFormat(chosen);
}

void convert(const cOptions& options) {
    cVMM buffer;
    const kucs::cString in(options.in.c_str());
    const std::unique_ptr<cVMMAbstractFile> reader = inputFormat(options);
    if (options.offset == 0 && options.size == 0) {
        loadBufferFromFile(in, *reader, static_cast<std::uint32_t>(options.from), buffer);
    } else {
        kio::cFile file(in, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
        kstd::cAsciiString reserved;
        reader->load(fileData(file), buffer, options.offset, options.size, reserved, 0);
    }
    for (const cVMMFileWarning& warning : reader->warnings()) {
        std::cerr << "kovbufconv: warning: " << text(warning.message);
        if (warning.line != 0)
            std::cerr << " (line " << warning.line << ")";
        std::cerr << "\n";
    }
    if (cVMMBase::getvmmdatasize(buffer) == 0) {
        const std::string filter(reader->filter().c_str());
        throw cConversionError(options.in + ": no data read as " + filter +
                               " (is it a file of that format?)");
    }
    const std::unique_ptr<cVMMAbstractFile> writer = makeFormat(options.to);
    saveBufferToFile(kucs::cString(options.out.c_str()), *writer, buffer,
                     static_cast<std::uint32_t>(options.to), 0, options.limit);
}

void printChain(const kstd::cAbstractException& e) {
    kucs::cString chain;
    e.createMessage(chain, kucs::cString("\n  caused by: "), 1, nullptr);
    const kstd::cAsciiString ascii = chain.ascii('?');
    std::cerr << "kovbufconv: " << std::string(ascii.c_str(), ascii.length());
    for (const kstd::cAbstractException* p = &e; p != nullptr; p = p->history())
        if (p->sourceFileLine() != 0 && p->sourceFileName()[0] == '\0')
            std::cerr << " (line " << p->sourceFileLine() << ")";
    std::cerr << "\n";
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << cUsage;
            return 0;
        }
    }
    std::string problem;
    const std::optional<cOptions> options = parse(argc, argv, problem);
    if (!options)
        return usage(problem);
    cSilentOut silent;
    kpi::system().debugOut.link(&silent);
    int status = 0;
    try {
        convert(*options);
    } catch (const kstd::cAbstractException& e) {
        printChain(e);
        status = cExitFailure;
    } catch (const std::exception& e) {
        std::cerr << "kovbufconv: " << e.what() << "\n";
        status = cExitFailure;
    }
    kpi::system().debugOut.link(nullptr);
    return status;
}
