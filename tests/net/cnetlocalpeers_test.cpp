// The users of local peers: the settings' names, the kernel's answer for a real loopback
// connection, and the socket-table lines the fallback reads.
#include "kov_core/kce/net++/cnetlocalpeers.h"
#include "nettesthelpers.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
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
                 "0 15 1\n";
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
