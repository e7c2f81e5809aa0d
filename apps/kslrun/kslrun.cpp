// kslrun: runs one script file to its end in a bare interpreter and prints every global
// object it leaves as "name<TAB>type<TAB>value", in declaration order.
// Exit codes: 0 success, 1 script error (on stderr), 2 bad usage or unreadable file.
// --time-limit SECONDS ends a script that runs longer (its parse counted) with runtime error
// 1601; --memory-limit BYTES bounds the memory of all values (runtime error 1604),
// --text-limit BYTES the script text parsed with every include (syntax error 136; a script
// file above it is refused); 0 for no limit.
// The debug output goes to a log file of the run (named on stderr) or, with
// --debug-terminal, to stderr.
#include "kov_core/io/cfile.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kovhost/ckovhostdebuglog.h"
#include "programoptions/cprogramoptions.h"

#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr int cExitScriptError = 1;
constexpr int cExitUsage = 2;

std::string usageText() {
    return "usage: kslrun [--include-path DIR]... [--time-limit SECONDS] "
           "[--memory-limit BYTES] [--text-limit BYTES]\n"
           "              [--debug-log FILE | --debug-terminal] [--] FILE.ksl\n"
           "       kslrun --help | --version\n"
           "  Runs the script file to its end and prints every global object it leaves as\n"
           "  \"name<TAB>type<TAB>value\". Exit status: 0 done, 1 script error, 2 bad usage.\n";
}

int usage(const std::string& problem) {
    std::cerr << "kslrun: " << problem << "\n" << usageText();
    return cExitUsage;
}

/// A file that cannot be used (the script, the debug log): one line, no usage text.
int fileProblem(const std::string& problem) {
    std::cerr << "kslrun: " << problem << "\n";
    return cExitUsage;
}

std::string text(const kstd::cAsciiString& ascii) {
    return std::string(ascii.c_str(), ascii.length());
}

/// One line: line feeds and tabs of a value's text become blanks.
std::string oneLine(std::string value) {
    for (char& c : value)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return value;
}

/// The type's own text of a value; an array as "{e1, e2, ...}" of its elements' texts.
void appendValue(const ksl::cAbstractObject& object, std::string& out) {
    if (!object.isBuiltInArrayType()) {
        out += oneLine(text(object.toString()));
        return;
    }
    out += '{';
    // Element by element: packed elements are not made objects for good.
    const ksl::cArrayObject& array = object.builtInArrayType();
    const std::size_t size = array.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (i != 0)
            out += ", ";
        if (const auto element = array.peek(i))
            appendValue(*element, out);
    }
    out += '}';
}

/// " at line L, column C in FILE" of a place; nothing without a line, no file without one.
void printPlace(const kstd::cAsciiString& file, unsigned int line, unsigned int column) {
    if (line == 0)
        return;
    std::cerr << " at line " << line << ", column " << column;
    if (file.length() != 0)
        std::cerr << " in " << text(file);
}

/// "error CODE[ at line L, column C[ in FILE]]: " and the message with its linked details.
/// The place is the innermost one of the chain: an error inside an included file or a
/// function body follows the error that names the include or the function.
void printError(const kstd::cAbstractException& e) {
    const kstd::cAbstractException* located = nullptr;
    for (const kstd::cAbstractException* x = &e; x != nullptr; x = x->history()) {
        if (dynamic_cast<const ksl::cSyntaxErrorException*>(x) ||
            dynamic_cast<const ksl::cRuntimeErrorException*>(x))
            located = x;
    }
    std::cerr << "kslrun: error";
    if (const auto* syntax = dynamic_cast<const ksl::cSyntaxErrorException*>(located)) {
        std::cerr << ' ' << syntax->errorCode();
        printPlace(syntax->fileName(), syntax->line(), syntax->column());
    } else if (const auto* runtime = dynamic_cast<const ksl::cRuntimeErrorException*>(located)) {
        std::cerr << ' ' << runtime->errorCode();
        printPlace(runtime->fileName(), runtime->line(), runtime->column());
    }
    kucs::cString message;
    e.createMessage(message, kucs::cString("\n  "), 1, nullptr);
    std::cerr << ": " << kucs::systemBytes(message, '?') << "\n";
}

/// The milliseconds of a time limit given in seconds (decimals allowed, more than 0, at most
/// 1,000,000); false for anything else.
bool parseTimeLimit(const char* text, unsigned int& ms) {
    char* end = nullptr;
    errno = 0;
    const double seconds = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !(seconds > 0) || seconds > 1e6)
        return false;
    ms = static_cast<unsigned int>(std::ceil(seconds * 1000));
    return true;
}

/// A byte count: decimal digits, at most 2^63.
bool parseBytes(const char* text, std::uint64_t& bytes) {
    char* end = nullptr;
    errno = 0;
    if (*text < '0' || *text > '9')
        return false;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (*end != '\0' || errno != 0 || value > (1ull << 63))
        return false;
    bytes = value;
    return true;
}

} // namespace

namespace {

/// The program; main adds the guard against allocation failures.
int runProgram(int argc, char** argv) {
    std::vector<std::string> includePaths;
    std::string file;
    unsigned int timeLimitMs = 0;
    ksl::cScriptLimits limits;
    std::string debugLog;
    bool debugOnTerminal = false;
    bool ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (ended || !arg.starts_with("--")) {
            if (!file.empty())
                return usage("more than one script file given");
            file = arg;
            if (const std::optional<std::string> refused = fileArgumentProblem(file, false))
                return usage(*refused);
        } else if (arg == "--") {
            ended = true;
        } else if (arg == "--include-path") {
            if (++i == argc)
                return usage("--include-path needs a directory");
            includePaths.emplace_back(argv[i]);
        } else if (arg == "--time-limit") {
            if (++i == argc || !parseTimeLimit(argv[i], timeLimitMs))
                return usage("--time-limit needs a number of seconds above 0");
        } else if (arg == "--memory-limit") {
            if (++i == argc || !parseBytes(argv[i], limits.miMaxValueBytes))
                return usage("--memory-limit needs a number of bytes");
        } else if (arg == "--text-limit") {
            if (++i == argc || !parseBytes(argv[i], limits.miMaxParsedBytes))
                return usage("--text-limit needs a number of bytes");
        } else if (arg == "--debug-log") {
            if (++i == argc || *argv[i] == '\0')
                return usage("--debug-log needs a file");
            debugLog = argv[i];
        } else if (arg == "--debug-terminal") {
            debugOnTerminal = true;
        } else {
            return usage("unknown option " + std::string(arg));
        }
    }
    if (file.empty())
        return usage("no script file given");
    if (debugOnTerminal && !debugLog.empty())
        return usage("--debug-log and --debug-terminal exclude each other");
    // Standard output carries the globals: the log is named on standard error, and made
    // only when there is debug output at all.
    std::optional<cKovHostLaterDebugLog> debugOut;
    if (!debugOnTerminal) {
        try {
            debugOut.emplace("kslrun", debugLog, stderr);
        } catch (const std::exception& e) {
            return fileProblem(e.what());
        }
    }

    std::optional<kio::cFile> in;
    try {
        in.emplace(kucs::fromSystemBytes(file), kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
    } catch (const kstd::cAbstractException& e) {
        // The last cause says why: missing, a folder, no regular file, ...
        const kstd::cAbstractException* cause = &e;
        while (cause->history() != nullptr)
            cause = cause->history();
        kucs::cString message;
        cause->createMessage(message, kucs::cString("\n  "), 1, nullptr);
        return fileProblem("cannot read " + file + " (" + kucs::systemBytes(message, '?') + ")");
    }
    kstd::cAsciiString source;
    try {
        // Refused as soon as the read passes the text limit.
        const std::uint64_t textLimit = limits.miMaxParsedBytes;
        const kio::tFileBytes script = kio::readWholeFile(
            *in, textLimit != 0 && textLimit < kio::cWholeFileLimit ? textLimit
                                                                      : kio::cWholeFileLimit);
        source = kstd::cAsciiString(kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>(
            script, 0, script.length()));
    } catch (const kstd::cAbstractException& e) {
        // Too large, or the read failed: the file layer says which.
        kucs::cString message;
        e.createMessage(message, kucs::cString(" "), 1, nullptr);
        return fileProblem(kucs::systemBytes(message, '?'));
    }
    in.reset();

    ksl::cInterpreter interpreter;
    interpreter.setLimits(limits);
    kstd::cAsciiString sourceName;
    sourceName.append(file.data(), static_cast<unsigned int>(file.size()));
    interpreter.setSourceName(sourceName);
    for (const std::string& path : includePaths) {
        const kucs::cString dir = kucs::fromSystemBytes(path);
        interpreter.localIncludeSearchPaths().addPath(dir);
        interpreter.globalIncludeSearchPaths().addPath(dir);
    }
    try {
        interpreter.reset(kstd::tConstArrayRef<char>(source, 0, source.length()), timeLimitMs);
        interpreter.execute(timeLimitMs);
    } catch (const kstd::cAbstractException& e) {
        printError(e);
        return cExitScriptError;
    }

    for (const auto& object : interpreter.globalScope().objects()) {
        if (!object || object->isBuiltIn())
            continue;
        std::string value;
        appendValue(*object, value);
        std::cout << object->nameView() << '\t' << text(object->type().name()) << '\t' << value
                  << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered = answerProgramOptions(argc, argv, "kslrun", usageText))
        return *answered;
    try {
        return runProgram(argc, argv);
    } catch (const std::bad_alloc&) {
        // Outside the interpreter, which reports its own as a script error.
        std::cerr << "kslrun: out of memory\n";
        return cExitScriptError;
    }
}
