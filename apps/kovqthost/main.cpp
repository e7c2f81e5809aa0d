// kovqthost: the Qt host program. It reads its command line (the options of kovhost), runs
// the application the configuration file describes with its graphical user interface and
// cleans the platform up at the end.
#include "kovhost/ckovhostmain.h"
#include "kovqthost/ckovqthost.h"
#include "programoptions/cprogramoptions.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

/// Takes Qt's "-platform NAME" (the way to run without a display) out of the arguments, which
/// the host's own options would refuse, and hands NAME to Qt through its environment
/// variable. False when "-platform" has no name after it.
bool takePlatformOption(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "-platform") {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= argc) {
            std::fputs("kovqthost: -platform needs the name of a Qt platform, e.g. offscreen\n"
                       "Try \"--help\".\n",
                       stderr);
            return false;
        }
        ::setenv("QT_QPA_PLATFORM", argv[++i], 1);
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!takePlatformOption(argc, argv))
        return 2;
    return kovHostMain(argc, argv, "kovqthost",
                       [](const cKovHostOptions& options, int& count, char** args) {
                           // Qt would print its plug-in text and abort.
                           if (noDisplayFound(count, args)) {
                               std::fputs(noDisplayText("kovqthost",
                                                        ", or run the job without windows "
                                                        "with kovhost")
                                              .c_str(),
                                          stderr);
                               return 1;
                           }
                           cKovQtHost host(options);
                           return host.run(count, args);
                       });
}
