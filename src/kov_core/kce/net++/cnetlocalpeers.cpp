// The users of local peers: the settings' names resolved once, a peer's user asked of the
// kernel for each connection (socket diagnostics, else the TCP tables).
#include "kov_core/kce/net++/cnetlocalpeers.h"

#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractipv4address.h"
#include "kov_core/kce/net++/cnetexceptions.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <pwd.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace kce {

namespace {

using cEnd = cNetLocalPeers::cTcpEnd;

bool hexValue(std::string_view text, unsigned long long& value) {
    if (text.empty() || text.size() > 16)
        return false;
    value = 0;
    for (const char c : text) {
        unsigned int digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned int>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned int>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned int>(c - 'a' + 10);
        else
            return false;
        value = value << 4 | digit;
    }
    return true;
}

bool decimalValue(std::string_view text, unsigned long long& value) {
    if (text.empty() || text.size() > 19)
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned int>(c - '0');
    }
    return true;
}

/// TCP states of the kernel (include/net/tcp_states.h).
constexpr unsigned int cEstablished = 1;
constexpr unsigned int cFinWait1 = 4;
constexpr unsigned int cFinWait2 = 5;

/// Whether a socket in state with that inode has a user to name: it is still held open by a
/// process (an inode) and connected, or has only shut its sending side (socat, nc at the end
/// of their input). A socket closed by its process (orphaned, or in TIME_WAIT) is reported
/// as the superuser's or with a stale user: it proves nothing.
bool ownedAndConnected(unsigned int state, unsigned long long inode) {
    return inode != 0 && (state == cEstablished || state == cFinWait1 || state == cFinWait2);
}

/// "0100007F:1F90" (tcp) or the 32 digits of an IPv4-mapped IPv6 address and the port
/// (tcp6: "0000000000000000FFFF00000100007F:1F90"); false for anything else.
bool parseEnd(std::string_view text, cEnd& end) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string_view address = text.substr(0, colon);
    if (address.size() == 32) {
        if (address.substr(0, 24) != "0000000000000000FFFF0000")
            return false;
        address.remove_prefix(24);
    }
    unsigned long long a = 0;
    unsigned long long p = 0;
    if (address.size() != 8 || !hexValue(address, a) || !hexValue(text.substr(colon + 1), p) ||
        p > 0xFFFF)
        return false;
    end.address = static_cast<unsigned int>(a);
    end.port = static_cast<unsigned int>(p);
    return true;
}

/// The next blank-separated field of line from at on.
std::string_view nextField(std::string_view line, std::size_t& at) {
    while (at < line.size() && line[at] == ' ')
        ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ')
        ++at;
    return line.substr(start, at - start);
}

} // namespace

std::optional<unsigned int> cNetLocalPeers::userInTable(const char* path, const cTcpEnd& local,
                                                        const cTcpEnd& remote) {
    std::FILE* file = std::fopen(path, "re");
    if (!file)
        return std::nullopt;
    std::optional<unsigned int> found;
    // Lines are short (about 150 bytes); a longer one is no socket line of ours.
    char buffer[512];
    while (!found && std::fgets(buffer, sizeof buffer, file)) {
        const std::string_view line(buffer);
        std::size_t at = 0;
        (void)nextField(line, at); // "sl"
        cEnd l;
        cEnd r;
        if (!parseEnd(nextField(line, at), l) || !(l == local) ||
            !parseEnd(nextField(line, at), r) || !(r == remote))
            continue;
        unsigned long long state = 0;
        if (!hexValue(nextField(line, at), state))
            break;
        for (int skip = 0; skip < 3; ++skip) // queues, timer, retransmits
            (void)nextField(line, at);
        unsigned long long value = 0;
        unsigned long long inode = 0;
        const bool digits = decimalValue(nextField(line, at), value) && value <= 0xFFFFFFFFULL;
        (void)nextField(line, at); // timeout
        // The line of the socket decides: another state or no owner is no answer.
        if (digits && decimalValue(nextField(line, at), inode) &&
            ownedAndConnected(static_cast<unsigned int>(state), inode))
            found = static_cast<unsigned int>(value);
        break;
    }
    std::fclose(file);
    return found;
}

namespace {

/// What socket diagnostics tell of one socket.
struct cDiagAnswer {
    unsigned int state = 0;
    unsigned long long inode = 0;
    unsigned int user = 0;
    /// The socket's shutdown bits (1: reading, 2: sending); 0 when the kernel gave none.
    unsigned int shutdown = 0;
};

/// Asks the kernel's socket diagnostics for the TCP socket from local to remote (states
/// ESTABLISHED, FIN_WAIT1, FIN_WAIT2). Nothing when there is none (error 0) or the question
/// failed (error: the errno).
std::optional<cDiagAnswer> askDiag(const cEnd& local, const cEnd& remote, int& error) {
    error = 0;
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } question{};
    question.header.nlmsg_len = sizeof question;
    question.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    question.header.nlmsg_flags = NLM_F_REQUEST;
    question.request.sdiag_family = AF_INET;
    question.request.sdiag_protocol = IPPROTO_TCP;
    question.request.idiag_states = 1U << cEstablished | 1U << cFinWait1 | 1U << cFinWait2;
    // The numbers are in memory order already, as the kernel wants them; ports are not.
    question.request.id.idiag_src[0] = local.address;
    question.request.id.idiag_sport = htons(static_cast<std::uint16_t>(local.port));
    question.request.id.idiag_dst[0] = remote.address;
    question.request.id.idiag_dport = htons(static_cast<std::uint16_t>(remote.port));
    question.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    question.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    alignas(nlmsghdr) char answer[8192];
    ssize_t got = -1;
    if (::send(fd, &question, sizeof question, 0) != static_cast<ssize_t>(sizeof question)) {
        error = errno;
    } else {
        do {
            got = ::recv(fd, answer, sizeof answer, 0);
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            error = errno;
    }
    ::close(fd);
    if (got <= 0)
        return std::nullopt;
    int left = static_cast<int>(got);
    // NLMSG_OK, with its comparisons of the length left signed-correct.
    const auto whole = [&left](const nlmsghdr* h) {
        return left >= static_cast<int>(sizeof(nlmsghdr)) && h->nlmsg_len >= sizeof(nlmsghdr) &&
               h->nlmsg_len <= static_cast<unsigned int>(left);
    };
    for (auto* h = reinterpret_cast<nlmsghdr*>(answer); whole(h); h = NLMSG_NEXT(h, left)) {
        if (h->nlmsg_type == NLMSG_ERROR) {
            const auto* e = static_cast<const nlmsgerr*>(NLMSG_DATA(h));
            // No such socket is an answer; anything else means the question could not be asked.
            if (h->nlmsg_len >= NLMSG_LENGTH(sizeof(nlmsgerr)) && e->error != -ENOENT)
                error = e->error != 0 ? -e->error : EINVAL;
            return std::nullopt;
        }
        if (h->nlmsg_type == SOCK_DIAG_BY_FAMILY &&
            h->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
            const auto* m = static_cast<const inet_diag_msg*>(NLMSG_DATA(h));
            cDiagAnswer found;
            found.state = m->idiag_state;
            found.inode = m->idiag_inode;
            found.user = m->idiag_uid;
            // The attributes after the message: the kernel always adds the shutdown bits.
            int attributes = static_cast<int>(h->nlmsg_len - NLMSG_LENGTH(sizeof(inet_diag_msg)));
            for (auto* a = reinterpret_cast<const rtattr*>(reinterpret_cast<const char*>(m) +
                                                           NLMSG_ALIGN(sizeof(inet_diag_msg)));
                 RTA_OK(a, attributes); a = RTA_NEXT(a, attributes))
                if (a->rta_type == INET_DIAG_SHUTDOWN && RTA_PAYLOAD(a) >= 1)
                    found.shutdown = *static_cast<const unsigned char*>(RTA_DATA(a));
            return found;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<unsigned int> cNetLocalPeers::userFromDiag(const cTcpEnd& local,
                                                         const cTcpEnd& remote, int& error) {
    // An exact question finds sockets of any state: the answer's own state counts.
    const std::optional<cDiagAnswer> answer = askDiag(local, remote, error);
    if (answer && ownedAndConnected(answer->state, answer->inode))
        return answer->user;
    return std::nullopt;
}

std::optional<bool> cNetLocalPeers::readingFromDiag(const cTcpEnd& local, const cTcpEnd& remote) {
    int error = 0;
    const std::optional<cDiagAnswer> answer = askDiag(local, remote, error);
    if (error != 0)
        return std::nullopt;
    constexpr unsigned int cReadingShut = 1;
    return answer && ownedAndConnected(answer->state, answer->inode) &&
           (answer->shutdown & cReadingShut) == 0;
}

namespace {

bool endOf(const cNetAbstractAddress& address, cEnd& end) {
    const auto* v4 = dynamic_cast<const cNetAbstractIPv4Address*>(&address);
    if (!v4)
        return false;
    unsigned int extra = 0;
    v4->getIPv4(end.address, extra);
    end.port = v4->port();
    return true;
}

unsigned int userOf(std::string_view name) {
    const std::string text(name);
    std::vector<char> scratch(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (::getpwnam_r(text.c_str(), &entry, scratch.data(), scratch.size(), &result) == 0 &&
        result)
        return result->pw_uid;
    // A number names the user id itself, known to the system or not.
    const bool number = !name.empty() && name.size() <= 9 &&
                        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!number)
        cNETExceptions::throwUnknownUser(kstd::cAsciiString(text.c_str()));
    return static_cast<unsigned int>(std::strtoul(text.c_str(), nullptr, 10));
}

} // namespace

cNetLocalPeers::cNetLocalPeers() : mUsers{static_cast<unsigned int>(::geteuid())} {}

cNetLocalPeers::cNetLocalPeers(const kstd::cAsciiString& names) : cNetLocalPeers() {
    const std::string_view text(names.c_str(), names.length());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of(", \t", at), text.size());
        if (end > at)
            mUsers.push_back(userOf(text.substr(at, end - at)));
        at = end + 1;
    }
}

std::optional<unsigned int> cNetLocalPeers::peerUser(const cNetAbstractConnection& connection) {
    cEnd peer;
    cEnd own;
    if (!endOf(connection.peer(), peer) || !endOf(connection.localAddress(), own))
        return std::nullopt;
    // The peer's socket: its local end is our peer, its remote end is us. The tables are the
    // way when the kernel offers no socket diagnostics; they cost a walk over all sockets.
    int error = 0;
    std::optional<unsigned int> user = userFromDiag(peer, own, error);
    if (user || error == 0)
        return user;
    if ((user = userInTable("/proc/net/tcp", peer, own)))
        return user;
    return userInTable("/proc/net/tcp6", peer, own);
}

bool cNetLocalPeers::peerReads(const cNetAbstractConnection& connection) {
    cEnd peer;
    cEnd own;
    if (!endOf(connection.peer(), peer) || !endOf(connection.localAddress(), own))
        return true; // not a local IPv4 peer: nothing to tell
    if (const std::optional<bool> reading = readingFromDiag(peer, own))
        return *reading;
    // The tables show no shutdown bits: an owned, connected socket counts as reading.
    return userInTable("/proc/net/tcp", peer, own) || userInTable("/proc/net/tcp6", peer, own);
}

bool cNetLocalPeers::accepts(const cNetAbstractConnection& connection,
                             std::optional<unsigned int>& user) const {
    user = peerUser(connection);
    return user && std::find(mUsers.begin(), mUsers.end(), *user) != mUsers.end();
}

kstd::cAsciiString cNetLocalPeers::describe(const std::optional<unsigned int>& user) {
    if (!user)
        return kstd::cAsciiString("an unknown user");
    kstd::cAsciiString text("user ");
    text.addUNum32(*user);
    return text;
}

} // namespace kce
