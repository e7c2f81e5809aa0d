// knet::cNetTcpSocket: a connected TCP stream under a network connection.
#pragma once

#include "kovextensions/src/kce/netsockets/cnetfdsocket.h"

namespace knet {

/// A connected, non-blocking stream. Sends never raise SIGPIPE; a reset or the end of the
/// stream makes isClosed() true instead of an error. After a read found nothing, the next
/// eight reads report nothing without asking the system (the connection's reader retries in
/// passes); each run of the readable work, which starts when poll() saw data, and the ninth
/// read ask again, so a caller that polls in a loop still sees new data.
class cNetTcpSocket final : public cNetFdSocket {
public:
    /// Takes over fd, a connected non-blocking stream socket, whose peer is peer.
    cNetTcpSocket(int fd, const cNetIPv4Address& peer);
    ~cNetTcpSocket() override;

    /// 1 MiB: the kernel takes what its send buffer holds.
    [[nodiscard]] unsigned int maxSendSize() const override;
    /// The bytes waiting now, at most 1 MiB, sized exactly; from gets the peer.
    bool receive(tByteArray& data, kce::cNetAbstractAddress* from) override;
    unsigned int receive(char* buffer, unsigned int size, kce::cNetAbstractAddress* from) override;
    /// Bytes wait to be read (the end of the stream is no data).
    [[nodiscard]] bool canRead() const override;
    unsigned int send(const char* data, unsigned int size) override;

private:
    /// The first slot of the readable work's action: the system saw data, so ask it again.
    piVoid sltReadableRun();
    /// One recv of at most size bytes; 0 when nothing came (end, reset and errors noted).
    unsigned int readSome(char* buffer, unsigned int size);

    /// Reads left that report nothing without a system call.
    unsigned int mQuietReads = 0;
};

} // namespace knet
