// kovbufconv: converts a buffer file into another format through the buffer file library.
// kovbufconv [--from F] [--to F] [--offset N] [--size N] [--limit N] [--] IN OUT
// F names a format of the format table (bin, hex, mhx, ti, jed); without --from the format of
// IN comes from its extension, else from its content; without --to the format of OUT comes
// from its extension. --offset and --size select the read window of IN, --limit the buffer
// addresses written to OUT.
// Exit codes: 0 success (warnings on stderr), 1 failure (the error chain on stderr), 2 bad
// usage.
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/vmmbufferfile.h"
#include "lib_vmmfilesupport/vmmfileformats.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"
#include "programoptions/cprogramoptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr int cExitFailure = 1;
constexpr int cExitUsage = 2;
/// The largest binary output written without --limit.
constexpr std::uint64_t cBinaryWithoutLimit = std::uint64_t{256} << 20;

struct cOptions {
    /// Null: not named.
    const cVMMFileFormat* from = nullptr;
    const cVMMFileFormat* to = nullptr;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t limit = 0;
    /// Whether --limit was given.
    bool limited = false;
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

/// The usage text; the formats and their extensions come from the format table.
std::string usageText() {
    // "bin, hex (Intel), ..." and ".bin; .hex .ihex; ...".
    std::string names;
    std::string extensions;
    for (const cVMMFileFormat& format : vmmFileFormats()) {
        if (!names.empty()) {
            names += ", ";
            extensions += "; ";
        }
        names += format.name;
        std::string note(format.note);
        if (!format.create()->canSave())
            note += note.empty() ? "load only" : ", load only";
        if (!note.empty())
            ((names += " (") += note) += ')';
        (extensions += '.') += format.extension();
        if (!format.aliases.empty())
            extensions += " .";
        for (const char c : format.aliases)
            extensions += c == ' ' ? std::string_view(" .") : std::string_view(&c, 1);
    }
    std::string text =
        "usage: kovbufconv [--from F] [--to F] [--offset N] [--size N] [--limit N] [--] IN OUT\n"
        "       kovbufconv --help | --version\n";
    text += "  F: " + names + "; N: decimal or 0x hexadecimal\n";
    text += "  Without --from, IN's format comes from its extension, else from its content;\n"
            "  without --to, OUT's format comes from its extension:\n";
    text += "    " + extensions + "\n";
    text += "  --offset and --size select the bytes of IN that are read, --limit the buffer\n"
            "  addresses written to OUT (0: all). A binary OUT of more than 256 MiB needs --limit.\n"
            "  Options come before IN and OUT, each at most once; \"--\" ends them. IN and OUT\n"
            "  are files (\"-\" is no file here). OUT must not be IN (also not through a link).\n"
            "  Exit status: 0 done, 1 conversion failed, 2 bad usage.\n";
    return text;
}

int usage(const std::string& problem) {
    std::cerr << "kovbufconv: " << problem << "\n" << usageText();
    return cExitUsage;
}

/// The format that the extension of file names (lower case, aliases too), or null.
const cVMMFileFormat* formatByExtension(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return nullptr;
    std::string extension = file.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return vmmFileFormatByExtension(extension, true);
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
    kucs::cString out;
    message.untranslated(out);
    return kucs::systemBytes(out, '?');
}

/// Parses the arguments; an error text in problem on failure. Options come before IN and
/// OUT; "--" ends them, so a file name may start with a dash.
std::optional<cOptions> parse(int argc, char** argv, std::string& problem) {
    cOptions options;
    std::vector<std::string_view> given;
    int i = 1;
    bool ended = false;
    for (; i < argc && std::string_view(argv[i]).starts_with("--"); i += 2) {
        const std::string_view option = argv[i];
        if (option == "--") {
            ++i;
            ended = true;
            break;
        }
        if (std::find(given.begin(), given.end(), option) != given.end()) {
            problem = std::string(option) + " is given twice";
            return std::nullopt;
        }
        given.push_back(option);
        if (i + 1 >= argc) {
            problem = "missing value of " + std::string(option);
            return std::nullopt;
        }
        const std::string_view value = argv[i + 1];
        if (option == "--from" || option == "--to") {
            const cVMMFileFormat* const format = vmmFileFormatNamed(value);
            if (format == nullptr) {
                problem = "bad value of " + std::string(option) + ": " + std::string(value);
                return std::nullopt;
            }
            (option == "--from" ? options.from : options.to) = format;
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
            problem = "bad value of " + std::string(option) + ": " + std::string(value) +
                      " (a number from 0 to 0xFFFFFFFF)";
            return std::nullopt;
        }
        *target = *parsed;
        if (option == "--limit")
            options.limited = true;
    }
    if (argc - i != 2) {
        problem = "expected IN and OUT";
        if (const std::optional<std::string> late =
                ended ? std::nullopt : optionAfterFiles(argc, argv, i + 1))
            problem = "the option " + *late + " comes after a file: options come before IN and OUT";
        return std::nullopt;
    }
    options.in = argv[i];
    options.out = argv[i + 1];
    for (const bool output : {false, true}) {
        if (std::optional<std::string> refused =
                fileArgumentProblem(output ? options.out : options.in, output)) {
            problem = std::move(*refused);
            return std::nullopt;
        }
    }
    if (options.to == nullptr)
        options.to = formatByExtension(options.out);
    if (options.to == nullptr) {
        problem = "no output format known for " + options.out + ": name it with --to";
        return std::nullopt;
    }
    if (!options.to->create()->canSave()) {
        problem = "the format " + std::string(options.to->name) +
                  " is read only: name another for " + options.out;
        return std::nullopt;
    }
    return options;
}

/// The format of the input: named, else the library's rule (by extension, else by
/// content). A file that no format takes is refused, not read as binary.
const cVMMFileFormat& inputFormat(const cOptions& options) {
    const cVMMFileFormat* chosen = options.from != nullptr
                                       ? options.from
                                       : vmmInputFileFormat(kucs::fromSystemBytes(options.in));
    if (chosen == nullptr)
        throw cConversionError(options.in +
                               ": no buffer file of a known kind (name its format with --from)");
    return *chosen;
}

/// Finds the first mapped address below a limit.
class cFirstMapped : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char*) override {
        if (size == 0)
            return true;
        first = address;
        return false;
    }
    std::optional<std::uint32_t> first;
};

std::string hexText(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned int>(value));
    return text;
}

void convert(const cOptions& options) {
    std::error_code error;
    if (std::filesystem::is_regular_file(options.in, error) &&
        std::filesystem::file_size(options.in, error) == 0 && !error)
        throw cConversionError(options.in + ": the file is empty");
    cVMM buffer;
    const kucs::cString in = kucs::fromSystemBytes(options.in);
    const kstd::tAutoPtr<cVMMAbstractFile> reader = inputFormat(options).create();
    if (options.offset == 0 && options.size == 0)
        loadBufferFromFile(in, *reader, options.from != nullptr ? options.from->index : 0, buffer);
    else
        loadBufferWindow(in, *reader, buffer, options.offset, options.size);
    for (const cVMMFileWarning& warning : reader->warnings())
        std::cerr << "kovbufconv: warning: " << text(vmmPlacedWarning(in, warning)) << "\n";
    if (cVMMBase::getvmmdatasize(buffer) == 0) {
        const std::string filter(reader->filter().c_str());
        throw cConversionError(options.in + ": no data read as " + filter +
                               " (is it a file of that format?)");
    }
    // An output without data is refused as an input without data is.
    if (options.limit != 0) {
        cFirstMapped first;
        buffer.foreachMappedBlock(first, 0);
        if (first.first && *first.first >= options.limit)
            throw cConversionError(options.out + ": no data below --limit " +
                                   hexText(options.limit) + " (the data of " + options.in +
                                   " start at " + hexText(*first.first) + "); nothing written");
    }
    // A binary image holds every address from 0: a byte at the top of the address space
    // would make a file of gigabytes.
    const std::uint64_t end = cVMMBase::getvmmdatasize(buffer);
    if (options.to->index == 1 && !options.limited && end > cBinaryWithoutLimit)
        throw cConversionError(
            options.out + ": the binary image would be " + std::to_string(end) + " bytes (" +
            std::to_string((end + (1u << 20) - 1) >> 20) +
            " MiB, addresses 0 to the last byte read); more than 256 MiB is written only with "
            "--limit N (the addresses below N), or read less of " + options.in +
            " with --offset and --size");
    const kstd::tAutoPtr<cVMMAbstractFile> writer = options.to->create();
    saveBufferToFile(kucs::fromSystemBytes(options.out), *writer, buffer, options.to->index, 0,
                     options.limit);
}

void printChain(const kstd::cAbstractException& e) {
    kucs::cString chain;
    e.createMessage(chain, kucs::cString("\n  because: "), 1, nullptr);
    // A reader's error names its file and line in its text.
    std::cerr << "kovbufconv: " << kucs::systemBytes(chain, '?') << "\n";
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered =
            answerProgramOptions(argc, argv, "kovbufconv", usageText))
        return *answered;
    std::string problem;
    const std::optional<cOptions> options = parse(argc, argv, problem);
    if (!options)
        return usage(problem);
    if (isSameFile(options->in, options->out)) {
        std::cerr << "kovbufconv: the output would replace the input file " << options->in
                  << " (" << options->out << " is that file)\n";
        return cExitUsage;
    }
    cSilentOut silent;
    kpi::system().debugOut.link(&silent);
    int status = 0;
    try {
        convert(*options);
    } catch (const kstd::cAbstractException& e) {
        printChain(e);
        status = cExitFailure;
    } catch (const std::bad_alloc&) {
        std::cerr << "kovbufconv: out of memory\n";
        status = cExitFailure;
    } catch (const std::exception& e) {
        std::cerr << "kovbufconv: " << e.what() << "\n";
        status = cExitFailure;
    }
    kpi::system().debugOut.link(nullptr);
    return status;
}
