// kovqthost: the Qt host program. It reads its command line (the options of kovhost), runs
// the application the configuration file describes with its graphical user interface and
// cleans the platform up at the end.
#include "kovhost/ckovhostmain.h"
#include "kovqthost/ckovqthost.h"
#include "programoptions/cprogramoptions.h"

#include <cstdio>

int main(int argc, char** argv) {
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
