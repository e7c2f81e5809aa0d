// demodevice: the demo programmer device as a process. It serves its chip on 127.0.0.1 and
// the port of its command line (0: one the system chooses), answers the discovery scans on
// the port of --bcp-port (0 likewise), says on standard output where it answers and where
// it listens, and runs until it is ended by a signal.
#include "demodevice/cdemodeviceexceptions.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"
#include "process/cdemobcpresponder.h"
#include "process/cdemoserver.h"
#include "programoptions/cprogramoptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace {

const char* const cUsage =
    "usage: demodevice --port <0-65535> [--serial <text>] [--custom <text>]"
    " [--bcp-port <0-65535>] [--net-type <text>] [--mac <text>] [--firmware <text>]\n"
    "       demodevice --help | --version\n"
    "  Serves the demo chip as a programmer device on 127.0.0.1 at the port (0: one the\n"
    "  system chooses, printed at the start) until it is stopped.\n";

/// A port option's value: decimal, at most 65535; nothing for another text.
std::optional<unsigned int> parsePort(const char* text) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*text == '\0' || *end != '\0' || text[0] == '-' || value > 65535)
        return std::nullopt;
    return static_cast<unsigned int>(value);
}

/// A usage error: "demodevice: <problem>", the usage, exit code 2.
int usageError(const std::string& problem) {
    std::fprintf(stderr, "demodevice: %s\n%s", problem.c_str(), cUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered =
            answerProgramOptions(argc, argv, "demodevice", [] { return std::string(cUsage); }))
        return *answered;
    cDemoIdentity identity;
    cDemoNetIdentity net;
    bool havePort = false;
    unsigned int port = 0;
    bool haveBcpPort = false;
    unsigned int bcpPort = 0;
    int result = 0;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--") {
                // The options end here; the device takes no further arguments.
                if (i + 1 < argc)
                    return usageError(std::string("unexpected argument ") + argv[i + 1]);
                break;
            }
            if (option != "--port" && option != "--serial" && option != "--custom" &&
                option != "--bcp-port" && option != "--net-type" && option != "--mac" &&
                option != "--firmware")
                return usageError("unknown option " + option);
            if (i + 1 >= argc)
                return usageError("missing value of " + option);
            const char* value = argv[++i];
            if (option == "--port" || option == "--bcp-port") {
                const std::optional<unsigned int> number = parsePort(value);
                if (!number)
                    return usageError("bad value of " + option + ": " + value +
                                      " (a number from 0 to 65535)");
                (option == "--port" ? port : bcpPort) = *number;
                (option == "--port" ? havePort : haveBcpPort) = true;
            } else if (option == "--net-type") {
                net.type = value;
            } else if (option == "--mac") {
                net.mac = value;
            } else if (option == "--firmware") {
                net.firmware = value;
            } else if (option == "--serial") {
                identity.serial = value;
            } else {
                identity.custom = value;
            }
        }
        if (!havePort)
            return usageError("--port is required");
        kucs::cString extension = kpi::cPlatform::applicationsDirectory();
        extension.appendC("/lib/KCENetSockets");
        kpi::system().coreExtensionMgr.load(extension);
        cDemoServer server(identity, port);
        const kstd::cAsciiString address = server.address();
        std::unique_ptr<cDemoBCPResponder> bcp;
        if (haveBcpPort)
            bcp = std::make_unique<cDemoBCPResponder>(
                identity, net, std::string(address.c_str(), address.length()), bcpPort);
        if (bcp)
            std::printf("Demo device answers discovery on 127.0.0.1:%u\n", bcp->port());
        std::printf("Demo device listens on %s\n", address.c_str());
        std::fflush(stdout);
        for (;;)
            kpi::system().workQueue.process();
    } catch (const kstd::cAbstractException& e) {
        kucs::cString message;
        e.createMessage(message, kucs::cString("\n    because: "), 1, nullptr);
        const kstd::cAsciiString text = message.ascii('?');
        std::fprintf(stderr, "demodevice: error: %s\n", text.c_str());
        result = 1;
    } catch (const std::bad_alloc&) {
        std::fputs("demodevice: error: out of memory\n", stderr);
        result = 1;
    }
    kpi::cSystem::cleanup();
    return result;
}
