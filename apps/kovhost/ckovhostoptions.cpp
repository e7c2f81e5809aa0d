// The headless host's options: their definition for the command-line parser, the checks
// of what was given, and the help text.
#include "kovhost/ckovhostoptions.h"

#include "kcl/libkcl/ccmdline.h"
#include "kcl/libkcl/ccmdlinehelp.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/systembytes.h"
#include "kovhost/ckovhostexceptions.h"
#include "textgrid/ctextgrid.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// The options that take a value.
const char* const cValueOptions[] = {"on-error", "retries",       "announce-timeout",
                                     "script",   "script-memory", "title",
                                     "mode",     "exit-on-close", "debug-log"};

/// Whether word is "--<name>" of a value option, without "=<value>".
bool isValueOption(std::string_view word) {
    for (const char* name : cValueOptions)
        if (word.size() == std::strlen(name) + 2 && word.starts_with("--") &&
            word.substr(2) == name)
            return true;
    return false;
}

/// Defines the options of the host on cmdLine. A value option takes its value after "=" or
/// as the next argument; the parser then hands it every later word as well, and parse()
/// gives those back to the configuration file (one minimum and one maximum: the help
/// shows exactly one argument).
void define(cCmdLine& cmdLine) {
    cmdLine.add("help").setShortChar('h').setClosed(true).setDescription("Shows this help.");
    cmdLine.add("version").setClosed(true).setDescription(
        "Shows the program's name and version.");
    cmdLine.add("on-error")
        .setMinCount(1)
        .setMaxCount(1)
        .addArgument("action", "")
        .setDescription("What to do when a start-up step fails: abort (the default), skip "
                        "the step, retry it, or ask (the Qt host: the application's error "
                        "handling asks the user; the headless host aborts).");
    cmdLine.add("retries")
        .setMinCount(1)
        .setMaxCount(1)
        .addArgument("count", "")
        .setDescription("How often a failed step is retried before the host gives up "
                        "(default 3).");
    cmdLine.add("announce-timeout")
        .setMinCount(1)
        .setMaxCount(1)
        .addArgument("seconds", "")
        .setDescription("How long a component may take to announce itself (default 30).");
    cmdLine.add("script")
        .setMinCount(1)
        .setMaxCount(1)
        .addArgument("file", "")
        .setDescription("Runs the script file once loading has ended, with the framework-core "
                        "and model/view bindings, and quits with its result: 0 when it ran "
                        "to its end, 1 when it failed.");
    cmdLine.add("script-memory")
        .setMinCount(1)
        .setMaxCount(1)
        .addArgument("MiB", "")
        .setDescription("The memory all values of the script may hold together (default "
                        "1024; 0: no limit).");
    cmdLine.add("debug-log")
        .setMinCount(1)
        .setMaxCount(1)
        .addArgument("file", "")
        .setDescription("Writes the debug output to this file (default: a new file "
                        "<program>-debug-<date>-<time>-<suffix>.log in the temporary folder, "
                        "named at the start). Warnings and errors still reach the terminal.");
    cmdLine.add("debug-terminal")
        .setClosed(true)
        .setDescription("Writes the debug output to the terminal instead of a log file.");
    cmdLine.add("title").setMinCount(1).setMaxCount(1).addArgument("key", "").setDescription(
        "Qt host: the message key of the main window's title (default "
        "\"$KTR$Quillon\").");
    cmdLine.add("mode")
        .setMinCount(1)
        .setMaxCount(1)
        .addArgument("mode", "")
        .setDescription("Qt host: mdi (the default) shows documents in windows of the main "
                        "window, sdi one form as its central widget.");
    cmdLine.add("exit-on-close")
        .setMinCount(1)
        .setMaxCount(1)
        .addArgument("answer", "")
        .setDescription("Qt host: yes (the default) quits the application when the main "
                        "window is closed and every component agrees, no leaves it running.");
}

/// Whether every character of text is a printable ASCII character.
bool isPrintableAscii(const kucs::cString& text) {
    for (unsigned int i = 0; i < text.length(); ++i) {
        if (text[i] < 0x20 || text[i] > 0x7E)
            return false;
    }
    return true;
}

/// The only value of the given option name: true for yes, false for no.
bool answerOf(const cCmdLine& cmdLine, const char* name) {
    const kucs::cString& text = cmdLine[name].values()[0];
    if (text == kucs::cString("yes"))
        return true;
    if (text != kucs::cString("no"))
        cKovHostExceptions::throwBadOptionValue(name, text, "yes or no");
    return false;
}

/// How often argv names the option "--<name>", alone or with "=<value>".
unsigned int occurrences(int argc, const char** argv, const char* name) {
    const std::size_t length = std::strlen(name);
    unsigned int count = 0;
    for (int i = 1; i < argc; ++i) {
        const char* const arg = argv[i];
        if (arg != nullptr && arg[0] == '-' && arg[1] == '-' &&
            std::strncmp(arg + 2, name, length) == 0 &&
            (arg[length + 2] == '\0' || arg[length + 2] == '='))
            ++count;
    }
    return count;
}

/// Whether key names a defined option or the short form of one.
bool isKnown(const cCmdLine& cmdLine, const kucs::cString& key) {
    const cCmdLine::cParameter* const p = cmdLine.parameters().find(key);
    if (p != nullptr && !p->longName().empty())
        return true;
    if (key.length() != 1)
        return false;
    for (unsigned int b = 0; b < cCmdLine::cParameterTable::cBuckets; ++b) {
        for (const cCmdLine::cParameterTable::cEntry* entry : cmdLine.parameters().bucket(b)) {
            if (!entry->parameter.longName().empty() && entry->parameter.shortChar() == key[0])
                return true;
        }
    }
    return false;
}

/// The only value of the given option name, as a number from 0 to max.
unsigned int numberOf(const cCmdLine& cmdLine, const char* name, unsigned int max,
                      const char* expected) {
    const kucs::cString& text = cmdLine[name].values()[0];
    std::int64_t value = -1;
    try {
        value = text.ascii('?').toInt();
    } catch (const kstd::cAbstractException&) {
        cKovHostExceptions::throwBadOptionValue(name, text, expected);
    }
    if (text.empty() || value < 0 || value > static_cast<std::int64_t>(max))
        cKovHostExceptions::throwBadOptionValue(name, text, expected);
    return static_cast<unsigned int>(value);
}

} // namespace

cKovHostOptions cKovHostOptions::parse(int argc, const char** argv) {
    // The words after "--" name the configuration; a value option's value that starts with a
    // dash ("--retries -1") is its value, not an option of its own.
    std::vector<const char*> words(argv, argv + argc);
    std::vector<std::string> joined;
    joined.reserve(words.size());
    unsigned int filesAfterEnd = 0;
    kucs::cString fileAfterEnd;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view word(words[i]);
        if (word == "--") {
            filesAfterEnd = static_cast<unsigned int>(words.size() - i - 1);
            if (filesAfterEnd > 0)
                fileAfterEnd = kucs::fromSystemBytes(words[i + 1]);
            words.resize(i);
            break;
        }
        if (!isValueOption(word) || i + 1 >= words.size())
            continue;
        const std::string_view value(words[i + 1]);
        if (value.size() < 2 || value[0] != '-' || value[1] == '-')
            continue;
        joined.push_back(std::string(word) + "=" + std::string(value));
        words[i] = joined.back().c_str();
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    argc = static_cast<int>(words.size());
    argv = words.data();
    cCmdLine cmdLine(argc, argv);
    define(cmdLine);
    cCmdLine::cParameter files;
    cmdLine.setDefaultParameter(files);
    cmdLine.parse(cCmdLine::cParseDefaultIfSet);

    cKovHostOptions options;
    options.help = cmdLine["help"].isGiven();
    if (options.help)
        return options;
    for (unsigned int b = 0; b < cCmdLine::cParameterTable::cBuckets; ++b) {
        for (const cCmdLine::cParameterTable::cEntry* entry : cmdLine.parameters().bucket(b)) {
            if (entry->parameter.isGiven() && !isKnown(cmdLine, entry->key)) {
                kucs::cString option(entry->key.length() == 1 ? "-" : "--");
                option.append(entry->key);
                cKovHostExceptions::throwUnknownOption(option);
            }
        }
    }
    for (const char* name : cValueOptions) {
        if (occurrences(argc, argv, name) > 1)
            cKovHostExceptions::throwRepeatedOption(name);
    }
    cmdLine.validate();
    // A value option's first value is its own; the words after it name the configuration.
    unsigned int fileCount = files.values().size() + filesAfterEnd;
    const kucs::cString* file = files.values().size() > 0 ? &files.values()[0]
                                : filesAfterEnd > 0       ? &fileAfterEnd
                                                          : nullptr;
    for (const char* name : cValueOptions) {
        const kstd::tVector<kucs::cString>& values = cmdLine[name].values();
        if (values.size() > 1 && file == nullptr)
            file = &values[1];
        if (values.size() > 1)
            fileCount += values.size() - 1;
    }
    if (fileCount != 1)
        cKovHostExceptions::throwConfigurationCount(fileCount);
    options.configFile = *file;
    if (cmdLine["on-error"].isGiven()) {
        const kucs::cString& action = cmdLine["on-error"].values()[0];
        if (action == kucs::cString("abort"))
            options.onError = Abort;
        else if (action == kucs::cString("skip"))
            options.onError = Skip;
        else if (action == kucs::cString("retry"))
            options.onError = Retry;
        else if (action == kucs::cString("ask"))
            options.onError = Ask;
        else
            cKovHostExceptions::throwBadOptionValue("on-error", action,
                                                    "abort, skip, retry or ask");
    }
    if (cmdLine["script"].isGiven()) {
        options.scriptFile = cmdLine["script"].values()[0];
        if (options.scriptFile.empty())
            cKovHostExceptions::throwBadOptionValue("script", options.scriptFile, "a file name");
    }
    options.debugOnTerminal = cmdLine["debug-terminal"].isGiven();
    if (cmdLine["debug-log"].isGiven()) {
        if (options.debugOnTerminal)
            cKovHostExceptions::throwExclusiveOptions("debug-log", "debug-terminal");
        options.debugLog = cmdLine["debug-log"].values()[0];
        if (options.debugLog.empty())
            cKovHostExceptions::throwBadOptionValue("debug-log", options.debugLog, "a file name");
    }
    if (cmdLine["title"].isGiven()) {
        const kucs::cString& title = cmdLine["title"].values()[0];
        if (title.empty() || !isPrintableAscii(title))
            cKovHostExceptions::throwBadOptionValue("title", title, "an ASCII message key");
        options.windowTitle = title.ascii('?');
    }
    if (cmdLine["mode"].isGiven()) {
        const kucs::cString& mode = cmdLine["mode"].values()[0];
        if (mode != kucs::cString("mdi") && mode != kucs::cString("sdi"))
            cKovHostExceptions::throwBadOptionValue("mode", mode, "mdi or sdi");
        options.mdi = mode == kucs::cString("mdi");
    }
    if (cmdLine["exit-on-close"].isGiven())
        options.exitOnClose = answerOf(cmdLine, "exit-on-close");
    if (cmdLine["retries"].isGiven())
        options.retries = numberOf(cmdLine, "retries", 1000, "a count from 0 to 1000");
    if (cmdLine["script-memory"].isGiven())
        options.scriptMemoryMiB =
            numberOf(cmdLine, "script-memory", 1048576, "MiB from 0 to 1048576");
    if (cmdLine["announce-timeout"].isGiven())
        options.announceTimeoutMs =
            1000 * numberOf(cmdLine, "announce-timeout", 86400, "seconds from 0 to 86400");
    return options;
}

kucs::cString cKovHostOptions::helpText(int argc, const char** argv) {
    cCmdLine cmdLine(argc, argv);
    define(cmdLine);
    kucs::cString text("Usage: ");
    text.append(cmdLine.appName().empty() ? kucs::cString("kovhost") : cmdLine.appName());
    text.appendC(" [options] <application configuration file>\n\n"
                 "Assembles the application the configuration describes and runs it until "
                 "it quits.\n\n");
    // The options by what they concern, each group sorted by name.
    static constexpr const char* cGroups[][6] = {
        {"General:", "help", "version", nullptr},
        {"Start-up:", "announce-timeout", "on-error", "retries", nullptr},
        {"Script:", "script", "script-memory", nullptr},
        {"Debug output:", "debug-log", "debug-terminal", nullptr},
        {"Qt host (kovhost ignores them):", "exit-on-close", "mode", "title", nullptr},
    };
    for (const auto& group : cGroups) {
        text.appendC(group[0]);
        text.append('\n');
        cTextGrid table;
        for (const char* const* name = group + 1; *name != nullptr; ++name)
            cCmdLineHelp::addRow(cmdLine[*name], table);
        text.append(table.toString());
        text.append('\n');
    }
    return text;
}
