// kovhost: the headless host program. It reads its command line, runs the application the
// configuration file describes and cleans the platform up at the end.
#include "kovhost/ckovhost.h"
#include "kovhost/ckovhostmain.h"

int main(int argc, char** argv) {
    return kovHostMain(argc, argv, "kovhost",
                       [](const cKovHostOptions& options, int& count, char** args) {
                           cKovHost host(options);
                           return host.run(count, const_cast<const char**>(args));
                       });
}
