// kovqthost: the Qt host program. It reads its command line (the options of kovhost), runs
// the application the configuration file describes with its graphical user interface and
// cleans the platform up at the end.
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"
#include "kovhost/ckovhostoptions.h"
#include "kovhost/ckovhostprint.h"
#include "kovqthost/ckovqthost.h"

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
            kucs::cString text("kovqthost: ");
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
            cKovQtHost host(options);
            result = host.run(argc, argv);
        }
    } catch (const kstd::cAbstractException& e) {
        kovHostPrintError(stderr, e, "kovqthost");
        result = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kovqthost: error: %s\n", e.what());
        result = 1;
    }
    kpi::cSystem::cleanup();
    return result;
}
