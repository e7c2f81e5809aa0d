// The users of local peers: the settings' names, the kernel's answer for a real loopback
// connection, and the socket-table lines the fallback reads.
#include "kov_core/kce/net++/cnetlocalpeers.h"
#include "nettesthelpers.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace kovnet;
using kce::cNetLocalPeers;

/// 127.0.0.1 as cNetAbstractIPv4Address holds it: the bytes in text order in memory.
unsigned int loopbackNumber() {
    const unsigned char bytes[4] = {127, 0, 0, 1};
    unsigned int number = 0;
    std::memcpy(&number, bytes, sizeof number);
    return number;
}

TEST(cNetLocalPeersTest, NamesAndIdsAddToTheOwnUser) {
    EXPECT_EQ(cNetLocalPeers().users(), std::vector<unsigned int>{unsigned(::geteuid())});
    const cNetLocalPeers named(kstd::cAsciiString("nobody, 4711 root"));
    EXPECT_EQ(named.users(),
              (std::vector<unsigned int>{unsigned(::geteuid()), 65534U, 4711U, 0U}));
    EXPECT_THROW(cNetLocalPeers(kstd::cAsciiString("root,no-such-user-here")),
                 kstd::cRuntimeException);
    EXPECT_EQ(textOf(cNetLocalPeers::describe(std::nullopt)), "an unknown user");
    EXPECT_EQ(textOf(cNetLocalPeers::describe(42U)), "user 42");
}

TEST(cNetLocalPeersTest, TheKernelNamesThePeersUser) {
    cServer server;
    cClient client(server.text());
    client.client().connect(2000);
    ASSERT_TRUE(drive([&] { return client.peer && server.peers.size() == 1; }));
    const kce::cNetAbstractConnection& served = server.peers[0]->connection();
    EXPECT_EQ(cNetLocalPeers::peerUser(served), unsigned(::geteuid()));
    std::optional<unsigned int> user;
    EXPECT_TRUE(cNetLocalPeers().accepts(served, user));
    // Both ways of asking agree on the client's socket.
    const cNetLocalPeers::cTcpEnd clientEnd{loopbackNumber(), served.peer().ipAddress().port()};
    const cNetLocalPeers::cTcpEnd serverEnd{loopbackNumber(),
                                            served.localAddress().ipAddress().port()};
    int error = -1;
    EXPECT_EQ(cNetLocalPeers::userFromDiag(clientEnd, serverEnd, error), unsigned(::geteuid()));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(cNetLocalPeers::userInTable("/proc/net/tcp", clientEnd, serverEnd),
              unsigned(::geteuid()));
    // No such socket: no user, and no failure of the question.
    const cNetLocalPeers::cTcpEnd nobody{loopbackNumber(), 1};
    EXPECT_EQ(cNetLocalPeers::userFromDiag(nobody, serverEnd, error), std::nullopt);
    EXPECT_EQ(error, 0);
}

/// A loopback client socket, made in a child process as user uid, that sends a byte and
/// then closes, shuts only its sending side, or stays connected; the parent asks the kernel
/// about it once the child has done so.
class cLoosePeer {
public:
    enum Ending { Stays, ShutsSending, Closes };

    cLoosePeer(unsigned int port, unsigned int uid, Ending ending) {
        int done[2];
        int goOn[2];
        if (::pipe2(done, O_CLOEXEC) != 0 || ::pipe2(goOn, O_CLOEXEC) != 0)
            return;
        mChild = ::fork();
        if (mChild == 0) {
            ::close(done[0]);
            ::close(goOn[1]);
            if (uid != ::geteuid() &&
                (::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0))
                ::_exit(2);
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<std::uint16_t>(port));
            if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
                ::send(fd, "x", 1, MSG_NOSIGNAL) != 1)
                ::_exit(3);
            socklen_t length = sizeof a;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
            const std::uint16_t own = ntohs(a.sin_port);
            if (ending == ShutsSending)
                ::shutdown(fd, SHUT_WR);
            if (ending == Closes)
                ::close(fd);
            (void)!::write(done[1], &own, sizeof own);
            char c = 0;
            (void)!::read(goOn[0], &c, 1); // the parent has asked
            ::_exit(0);
        }
        ::close(done[1]);
        ::close(goOn[0]);
        mGoOn = goOn[1];
        std::uint16_t own = 0;
        if (::read(done[0], &own, sizeof own) == sizeof own)
            mPort = own;
        ::close(done[0]);
    }
    ~cLoosePeer() {
        if (mGoOn >= 0)
            ::close(mGoOn);
        int status = 0;
        if (mChild > 0)
            ::waitpid(mChild, &status, 0);
    }
    cLoosePeer(const cLoosePeer&) = delete;
    cLoosePeer& operator=(const cLoosePeer&) = delete;

    /// The child's port; 0 when it failed.
    [[nodiscard]] unsigned int port() const { return mPort; }

private:
    pid_t mChild = -1;
    int mGoOn = -1;
    unsigned int mPort = 0;
};

// A peer that hangs up at once leaves a socket without owner (orphaned, then TIME_WAIT), which
// the kernel reports as the superuser's: it must never pass for a user.
TEST(cNetLocalPeersTest, OnlyASocketStillHeldByItsProcessNamesAUser) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length), 0);
    const unsigned int port = ntohs(a.sin_port);
    const cNetLocalPeers::cTcpEnd serverEnd{loopbackNumber(), port};

    const bool root = ::geteuid() == 0;
    struct cCase {
        const char* what;
        bool nobody;
        cLoosePeer::Ending ending;
        bool named;
    };
    const cCase cases[] = {
        {"connected", false, cLoosePeer::Stays, true},
        {"shut for sending", false, cLoosePeer::ShutsSending, true},
        {"closed at once", false, cLoosePeer::Closes, false},
        {"another user, connected", true, cLoosePeer::Stays, true},
        {"another user, shut for sending", true, cLoosePeer::ShutsSending, true},
        {"another user, closed at once", true, cLoosePeer::Closes, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.nobody && !root)
            continue;
        const unsigned int uid = c.nobody ? 65534U : unsigned(::geteuid());
        const cLoosePeer peer(port, uid, c.ending);
        ASSERT_NE(peer.port(), 0U);
        const int accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(accepted, 0);
        const cNetLocalPeers::cTcpEnd clientEnd{loopbackNumber(), peer.port()};
        const std::optional<unsigned int> expected =
            c.named ? std::optional<unsigned int>(uid) : std::nullopt;
        int error = -1;
        EXPECT_EQ(cNetLocalPeers::userFromDiag(clientEnd, serverEnd, error), expected);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(cNetLocalPeers::userInTable("/proc/net/tcp", clientEnd, serverEnd), expected);
        ::close(accepted);
    }
    ::close(listener);
    if (!root)
        GTEST_SKIP() << "peers of another user need root; only the own user was checked";
}

TEST(cNetLocalPeersTest, TableLinesOfBothFamilies) {
    const std::string path =
        ::testing::TempDir() + "/kovtcptable" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream table(path);
        table << "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   "
                 "uid  timeout inode\n"
                 // The reverse pair (the server's own socket) must not match.
                 "   0: 0100007F:1F90 0100007F:D431 01 00000000:00000000 00:00000000 00000000     0 "
                 "       0 11 1\n"
                 "   1: broken line\n"
                 "   2: 0100007F:D431 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1000 "
                 "       0 12 1\n"
                 "   3: 0000000000000000FFFF00000100007F:D432 0000000000000000FFFF00000100007F:1F90 "
                 "01 00000000:00000000 00:00000000 00000000 65534        0 13 1\n"
                 "   4: 00000000000000000000000001000000:D433 0000000000000000FFFF00000100007F:1F90 "
                 "01 00000000:00000000 00:00000000 00000000  33        0 14 1\n"
                 "   5: 0100007F:D434 0100007F:1F90 01 00000000:00000000 00:00000000 00000000 x1 "
                 "0 15 1\n"
                 // A closed socket: TIME_WAIT shows user 0 and no inode.
                 "   6: 0100007F:D436 0100007F:1F90 06 00000000:00000000 03:00000F9E 00000000     0 "
                 "       0 0 3\n"
                 // Orphaned in FIN_WAIT2 (its process closed it): no inode.
                 "   7: 0100007F:D437 0100007F:1F90 05 00000000:00000000 00:00000000 00000000     0 "
                 "       0 0 1\n"
                 // Shut for sending only, still held: its user counts.
                 "   8: 0100007F:D438 0100007F:1F90 05 00000000:00000000 00:00000000 00000000  1000 "
                 "       0 18 1\n"
                 "   9: 0100007F:D439 0100007F:1F90 0A 00000000:00000000 00:00000000 00000000  1000 "
                 "       0 19 1\n";
    }
    const cNetLocalPeers::cTcpEnd server{loopbackNumber(), 0x1F90};
    struct cCase {
        unsigned int clientPort;
        std::optional<unsigned int> user;
    };
    const cCase cases[] = {
        {0xD431, 1000U},        // the client's line, after a broken one
        {0xD432, 65534U},       // an IPv4-mapped socket of the IPv6 table
        {0xD433, std::nullopt}, // a true IPv6 address (::1) is no IPv4 peer
        {0xD434, std::nullopt}, // a uid that is no number
        {0xD435, std::nullopt}, // no line
        {0xD436, std::nullopt}, // TIME_WAIT
        {0xD437, std::nullopt}, // no owner any more
        {0xD438, 1000U},        // half closed
        {0xD439, std::nullopt}, // LISTEN: no peer's state
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.clientPort);
        EXPECT_EQ(cNetLocalPeers::userInTable(path.c_str(), {loopbackNumber(), c.clientPort},
                                              server),
                  c.user);
    }
    EXPECT_EQ(cNetLocalPeers::userInTable("/nonexistent/tcp", {loopbackNumber(), 0xD431}, server),
              std::nullopt);
    std::remove(path.c_str());
}

} // namespace
