// kce::cNetLocalPeers: which local users may talk to a server that listens on loopback. The
// user of a peer's socket comes from the kernel: its socket diagnostics, else its TCP socket
// tables (/proc/net/tcp and tcp6).
#pragma once

#include "kov_core/std/casciistring.h"

#include <optional>
#include <vector>

namespace kce {

class cNetAbstractConnection;

/// The users a local server serves: the user the process runs as and those a setting names.
/// Plain value class.
class cNetLocalPeers {
public:
    /// Only the process's own (effective) user.
    cNetLocalPeers();
    /// The own user and the users named in names: user names or numeric ids separated by
    /// commas or blanks. A name the system does not know throws
    /// (cNETExceptions::throwUnknownUser).
    explicit cNetLocalPeers(const kstd::cAsciiString& names);

    /// The user of the socket at the other end of connection, when both ends are IPv4 and
    /// that socket is on this machine, still held open by a process and connected (or shut
    /// only for sending); else nothing: a socket its process has closed names no user.
    /// Cost: one exact question to the kernel; without socket diagnostics, a pass over the
    /// socket tables up to that socket's line.
    [[nodiscard]] static std::optional<unsigned int> peerUser(const cNetAbstractConnection& connection);
    /// Whether the process at the other end of connection can still read what is sent: its
    /// socket on this machine is held open by a process, connected (or shut only for sending)
    /// and not shut for reading. A client that ended, was killed or closed its socket reads no
    /// more. True when the peer is no local IPv4 socket (nothing can be told). Cost: one exact
    /// question to the kernel; without socket diagnostics, a pass over the socket tables.
    [[nodiscard]] static bool peerReads(const cNetAbstractConnection& connection);
    /// Whether the peer of connection runs as one of the users; user gets the peer's user
    /// when it was found.
    [[nodiscard]] bool accepts(const cNetAbstractConnection& connection,
                               std::optional<unsigned int>& user) const;
    [[nodiscard]] const std::vector<unsigned int>& users() const noexcept { return mUsers; }
    /// "user <id>", or "an unknown user" without one: for the line that reports a refusal.
    [[nodiscard]] static kstd::cAsciiString describe(const std::optional<unsigned int>& user);

    /// One end of a TCP socket: the IPv4 number as cNetAbstractIPv4Address holds it (the
    /// bytes in text order in memory) and the port.
    struct cTcpEnd {
        unsigned int address = 0;
        unsigned int port = 0;
        bool operator==(const cTcpEnd&) const = default;
    };
    /// The user of the TCP socket whose local end is local and remote end remote, from a
    /// table laid out as /proc/net/tcp or tcp6 (IPv4-mapped addresses); nothing when no line
    /// matches, the file cannot be read, or the socket's line shows no owner (inode 0) or a
    /// state other than ESTABLISHED, FIN_WAIT1 and FIN_WAIT2. Cost: linear in the lines up
    /// to the match.
    [[nodiscard]] static std::optional<unsigned int>
    userInTable(const char* path, const cTcpEnd& local, const cTcpEnd& remote);
    /// The same, asked of the kernel's socket diagnostics by exact address. Nothing when the
    /// kernel knows no such socket or none with an owner and one of those states (error 0),
    /// or the question failed (error: the errno).
    [[nodiscard]] static std::optional<unsigned int>
    userFromDiag(const cTcpEnd& local, const cTcpEnd& remote, int& error);

    /// Whether the socket from local to remote is owned, connected and not shut for reading,
    /// asked of the kernel's socket diagnostics; nothing when the question failed.
    [[nodiscard]] static std::optional<bool> readingFromDiag(const cTcpEnd& local,
                                                             const cTcpEnd& remote);

private:
    std::vector<unsigned int> mUsers;
};

} // namespace kce
