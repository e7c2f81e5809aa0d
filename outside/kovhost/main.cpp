// kovhost: the headless host program. It reads its command line, runs the application the
// configuration file describes and cleans the platform up at the end.
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"
#include "kovhost/ckovhost.h"
#include "kovhost/ckovhostoptions.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    const char** const args = const_cast<const char**>(argv);
    int result = 0;
    try {
        cKovHostOptions options;
        try {
            options = cKovHostOptions::parse(argc, args);
        } catch (const kstd::cAbstractException& e) {
            kucs::cString text("kovhost: ");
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
            cKovHost host(options);
            result = host.run(argc, args);
        }
    } catch (const kstd::cAbstractException& e) {
        kucs::cString text("kovhost: error: ");
        kucs::cString message;
        e.createMessage(message, kucs::cString("\n    because: "), 1, nullptr);
        text.append(message);
        text.append('\n');
        kovHostPrint(stderr, text);
        kovHostPrintPlace(stderr, e);
        result = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kovhost: error: %s\n", e.what());
        result = 1;
    }
    kpi::cSystem::cleanup();
    return result;
}
