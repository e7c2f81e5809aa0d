// The headless host's options: their definition for the command-line parser, the checks
// of what was given, and the help text.
#include "kovhost/ckovhostoptions.h"

#include "kcl/libkcl/ccmdline.h"
#include "kcl/libkcl/ccmdlinehelp.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kovhost/ckovhostexceptions.h"
#include "textgrid/ctextgrid.h"

#include <cstdint>

namespace {

/// The options that take a value.
const char* const cValueOptions[] = {"on-error", "retries", "announce-timeout"};

/// Defines the options of the host on cmdLine.
void define(cCmdLine& cmdLine) {
    cmdLine.add("help").setShortChar('h').setClosed(true).setDescription("Shows this help.");
    cmdLine.add("on-error")
        .setClosed(true)
        .setMinCount(1)
        .addArgument("action", "")
        .setDescription("What to do when a start-up step fails: abort (the default), skip "
                        "the step, or retry it.");
    cmdLine.add("retries")
        .setClosed(true)
        .setMinCount(1)
        .addArgument("count", "")
        .setDescription("How often a failed step is retried before the host gives up "
                        "(default 3).");
    cmdLine.add("announce-timeout")
        .setClosed(true)
        .setMinCount(1)
        .addArgument("seconds", "")
        .setDescription("How long a component may take to announce itself (default 30).");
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
    cmdLine.validate();
    for (const char* name : cValueOptions) {
        if (cmdLine[name].isGiven() && cmdLine[name].values().size() != 1)
            cKovHostExceptions::throwBadOptionValue(name, kucs::cString(), "one value");
    }

    if (files.values().size() != 1)
        cKovHostExceptions::throwConfigurationCount(files.values().size());
    options.configFile = files.values()[0];
    if (cmdLine["on-error"].isGiven()) {
        const kucs::cString& action = cmdLine["on-error"].values()[0];
        if (action == kucs::cString("abort"))
            options.onError = Abort;
        else if (action == kucs::cString("skip"))
            options.onError = Skip;
        else if (action == kucs::cString("retry"))
            options.onError = Retry;
        else
            cKovHostExceptions::throwBadOptionValue("on-error", action, "abort, skip or retry");
    }
    if (cmdLine["retries"].isGiven())
        options.retries = numberOf(cmdLine, "retries", 1000, "a count from 0 to 1000");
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
    cTextGrid table;
    cCmdLineHelp::create(cmdLine, table);
    text.append(table.toString());
    return text;
}
