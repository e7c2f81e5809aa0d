// The body of the host programs' main functions: options, help, errors and clean-up.
#include "kovhost/ckovhostmain.h"

#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cendecutf8.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"
#include "kovhost/ckovhostdebuglog.h"
#include "kovhost/ckovhostoptions.h"
#include "kovhost/ckovhostprint.h"
#include "kovhost/ckovhostscript.h"
#include "programoptions/cprogramoptions.h"

#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>

int kovHostMain(int& argc, char** argv, const char* program,
                const std::function<int(const cKovHostOptions&, int& argc, char** argv)>& run) {
    const char** const args = const_cast<const char**>(argv);
    if (const std::optional<int> answered = answerProgramOptions(argc, argv, program, [&] {
            return kucs::systemBytes(cKovHostOptions::helpText(argc, args), '?');
        }))
        return *answered;
    int result = 0;
    try {
        cKovHostOptions options;
        try {
            options = cKovHostOptions::parse(argc, args);
        } catch (const kstd::cAbstractException& e) {
            kucs::cString text(program);
            text.appendC(": ");
            kucs::cString message;
            e.createMessage(message, kucs::cString(" "), 1, nullptr);
            text.append(message);
            text.appendC("\nTry \"--help\".\n");
            kovHostPrint(stderr, text);
            kpi::cSystem::cleanup();
            return 2;
        }
        if (options.help) {
            kovHostPrint(stdout, cKovHostOptions::helpText(argc, args));
        } else {
            std::string logFile;
            if (!options.debugLog.empty())
                logFile = kucs::systemBytes(options.debugLog);
            if (!options.scriptFile.empty())
                checkKovHostScriptFile(options.scriptFile);
            (void)kovHostOpenDebugLog(program, logFile, options.debugOnTerminal, stdout);
            result = run(options, argc, argv);
        }
    } catch (const kstd::cAbstractException& e) {
        kovHostPrintError(stderr, e, program);
        result = 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: error: out of memory\n", program);
        result = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: error: %s\n", program, e.what());
        result = 1;
    }
    kpi::cSystem::cleanup();
    return result;
}
