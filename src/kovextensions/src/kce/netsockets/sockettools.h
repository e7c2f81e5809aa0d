// Small wrappers of POSIX socket calls shared by the extension's sockets, clients and
// servers: options, pending bytes and errors, closing, the broadcast address of a network.
#pragma once

#include <netinet/in.h>

namespace knet {

/// Bytes waiting to be read on a stream socket; 0 when none or on failure.
[[nodiscard]] unsigned int bytesAvailable(int fd) noexcept;
/// Takes the socket's pending error (SO_ERROR, which reading clears); 0 when none.
[[nodiscard]] int takeSocketError(int fd) noexcept;
/// Sets an integer socket option; returns 0 or the error code.
int setSocketOption(int fd, int level, int name, int value) noexcept;
/// Closes fd when it is open and sets it to -1.
void closeDescriptor(int& fd) noexcept;
/// Where datagrams sent "to everybody" from a socket bound to bound go: the limited
/// broadcast 255.255.255.255 for the any-address; else the broadcast address of the
/// interface that holds bound (its address with all host bits set, so 127.255.255.255 on
/// the loopback interface); the limited broadcast when no interface holds it.
[[nodiscard]] in_addr broadcastAddressFor(in_addr bound) noexcept;

} // namespace knet
