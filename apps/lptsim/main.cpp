// lptsim: a parallel port in a process. It holds the data, status and control registers of
// one port and serves the port library's requests on the Unix socket that KOV_PARPORT_SIM
// names. Options: "--base HEX" (a known base address, default 378) and "--loopback" (a
// loop-back plug: data bits 0-4 drive status bits 3-7). Prints "ready" once it listens and
// runs until SIGTERM or SIGINT, then removes its socket.
#include "lptsimprotocol.h"
#include "portaddress.h"
#include "programoptions/cprogramoptions.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t gStop = 0;

void onStop(int) { gStop = 1; }

const char* const cUsage =
    "usage: lptsim [--base HEX] [--loopback]\n"
    "       lptsim --help | --version\n"
    "  Serves one parallel port on the Unix socket that KOV_PARPORT_SIM names, at the base\n"
    "  address HEX (default 378); --loopback plugs a loop-back plug in (data bits 0-4\n"
    "  drive status bits 3-7). Prints \"ready\" once it listens; runs until SIGTERM or\n"
    "  SIGINT.\n";

/// The port's registers and the plug.
struct cPort {
    std::uint16_t base = 0x378;
    bool loopback = false;
    std::uint8_t data = 0;
    std::uint8_t status = 0;
    std::uint8_t control = 0;

    /// Applies request and returns the reply.
    kinpout::tSimReply serve(const kinpout::tSimRequest& request) {
        const auto op = static_cast<kinpout::SimOp>(request[0]);
        const std::uint8_t value = request[3];
        if (op == kinpout::SimOp::SetStatus) {
            status = value;
            return {0, status};
        }
        const std::uint16_t port = kinpout::simPort(request);
        if (port < base || port - base > 2)
            return {ENXIO, 0};
        std::uint8_t* reg = port == base ? &data : port == base + 1 ? &status : &control;
        if (op == kinpout::SimOp::Read)
            return {0, *reg};
        if (op != kinpout::SimOp::Write)
            return {EINVAL, 0};
        if (reg == &status)
            return {EPERM, 0};
        *reg = value;
        if (loopback && reg == &data)
            status = static_cast<std::uint8_t>((status & 0x07u) | ((data & 0x1Fu) << 3));
        return {0, value};
    }
};

/// A connected client and the part of a request read so far.
struct cClient {
    int fd;
    kinpout::tSimRequest pending{};
    std::size_t got = 0;
};

int fail(const char* what) {
    std::fprintf(stderr, "lptsim: %s: %s\n", what, std::strerror(errno));
    return 1;
}

/// Reads what client has sent and answers every complete request; false when the client
/// is gone or broke the stream.
bool serveClient(cClient& client, cPort& port) {
    std::uint8_t buffer[256];
    const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR)
        return true;
    if (n <= 0)
        return false;
    for (ssize_t i = 0; i < n; ++i) {
        client.pending[client.got++] = buffer[i];
        if (client.got < client.pending.size())
            continue;
        client.got = 0;
        const kinpout::tSimReply reply = port.serve(client.pending);
        // A client that does not read its replies is dropped rather than stalling the port.
        if (::send(client.fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
            static_cast<ssize_t>(reply.size()))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered =
            answerProgramOptions(argc, argv, "lptsim", [] { return std::string(cUsage); }))
        return *answered;
    cPort port;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--" && i + 1 == argc)
            break;
        if (option == "--") {
            std::fprintf(stderr, "lptsim: unexpected argument %s\n%s", argv[i + 1], cUsage);
            return 2;
        }
        if (option == "--loopback") {
            port.loopback = true;
        } else if (option == "--base" && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long base = std::strtoul(argv[++i], &end, 16);
            if (*end != '\0' || !kinpout::isKnownBase(base)) {
                std::fprintf(stderr,
                             "lptsim: bad value of --base: \"%s\" (a known base address)\n",
                             argv[i]);
                return 2;
            }
            port.base = static_cast<std::uint16_t>(base);
        } else {
            if (option == "--base")
                std::fputs("lptsim: missing value of --base\n", stderr);
            else
                std::fprintf(stderr, "lptsim: unknown option %s\n", option.c_str());
            std::fputs(cUsage, stderr);
            return 2;
        }
    }
    const char* path = std::getenv(kinpout::cSimulatorSocketVariable);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path == nullptr || *path == '\0' || std::strlen(path) >= sizeof address.sun_path) {
        std::fprintf(stderr, "lptsim: %s must name a socket path\n",
                     kinpout::cSimulatorSocketVariable);
        return 2;
    }
    std::strcpy(address.sun_path, path);

    struct sigaction stop {};
    stop.sa_handler = onStop;
    ::sigaction(SIGTERM, &stop, nullptr);
    ::sigaction(SIGINT, &stop, nullptr);

    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return fail("socket");
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return fail("bind");
    if (::listen(listener, 8) != 0)
        return fail("listen");
    std::printf("ready\n");
    std::fflush(stdout);

    constexpr std::size_t cMaxClients = 16;
    std::vector<cClient> clients;
    std::vector<pollfd> watched;
    while (gStop == 0) {
        watched.assign(1, pollfd{listener, POLLIN, 0});
        for (const cClient& c : clients)
            watched.push_back(pollfd{c.fd, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return fail("poll");
        }
        // Clients first: the indexes of watched match clients only before an accept.
        for (std::size_t i = clients.size(); i-- > 0;) {
            if (watched[i + 1].revents == 0 || serveClient(clients[i], port))
                continue;
            ::close(clients[i].fd);
            clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if ((watched[0].revents & POLLIN) != 0) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0 && clients.size() < cMaxClients)
                clients.push_back(cClient{fd});
            else if (fd >= 0)
                ::close(fd);
        }
    }
    for (const cClient& c : clients)
        ::close(c.fd);
    ::close(listener);
    ::unlink(path);
    return 0;
}
