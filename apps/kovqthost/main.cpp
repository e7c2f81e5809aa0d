// kovqthost: the Qt host program. It reads its command line (the options of kovhost), runs
// the application the configuration file describes with its graphical user interface and
// cleans the platform up at the end.
#include "kovhost/ckovhostmain.h"
#include "kovqthost/ckovqthost.h"

int main(int argc, char** argv) {
    return kovHostMain(argc, argv, "kovqthost",
                       [](const cKovHostOptions& options, int& count, char** args) {
                           cKovQtHost host(options);
                           return host.run(count, args);
                       });
}
