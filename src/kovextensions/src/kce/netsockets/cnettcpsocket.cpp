// The TCP stream socket: reading what is there, sending what the kernel takes.
#include "kovextensions/src/kce/netsockets/cnettcpsocket.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovextensions/src/kce/netsockets/sockettools.h"

#include <cerrno>
#include <sys/socket.h>

namespace knet {

namespace {

constexpr unsigned int cMaxChunk = 1u << 20;
/// Reads answered without a system call after one that found nothing.
constexpr unsigned int cQuietReads = 8;

} // namespace

cNetTcpSocket::cNetTcpSocket(int fd, const cNetIPv4Address& peer) : cNetFdSocket(fd, peer, true) {
    readableWork.sigAction.connect(krmi::slotCall(*this, &cNetTcpSocket::sltReadableRun), 0);
}

cNetTcpSocket::~cNetTcpSocket() = default;

unsigned int cNetTcpSocket::maxSendSize() const { return cMaxChunk; }

bool cNetTcpSocket::receive(tByteArray& data, kce::cNetAbstractAddress* from) {
    unsigned int count = bytesAvailable(descriptor());
    if (count == 0) {
        // Nothing counted: one byte tells the end of the stream from data just arrived.
        char first = 0;
        if (readSome(&first, 1) == 0)
            return false;
        data.append(&first, 1);
    } else {
        if (count > cMaxChunk)
            count = cMaxChunk;
        data.setSize(count);
        const unsigned int got = readSome(data.data(), count);
        if (got == 0) {
            data.clear();
            return false;
        }
        if (got < count)
            data.setSize(got);
    }
    if (from)
        setSender(from, peerAddress().toSockAddr());
    return true;
}

unsigned int cNetTcpSocket::receive(char* buffer, unsigned int size,
                                    kce::cNetAbstractAddress* from) {
    const unsigned int got = readSome(buffer, size);
    if (got != 0 && from)
        setSender(from, peerAddress().toSockAddr());
    return got;
}

bool cNetTcpSocket::canRead() const { return !isClosed() && bytesAvailable(descriptor()) != 0; }

unsigned int cNetTcpSocket::send(const char* data, unsigned int size) {
    if (descriptor() < 0 || size == 0)
        return 0;
    if (isPeerGone()) {
        // Raised at the next round, so that a running transmission fails instead of waiting.
        setPendingError("send", EPIPE);
        return 0;
    }
    for (;;) {
        const ssize_t sent = ::send(descriptor(), data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
            return static_cast<unsigned int>(sent);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        if (errno == EPIPE || errno == ECONNRESET) {
            const bool ended = isClosed();
            setPeerGone();
            if (ended) // the owner kept the connection to answer: the answer fails
                setPendingError("send", errno);
        } else {
            setPendingError("send", errno);
        }
        return 0;
    }
}

piVoid cNetTcpSocket::sltReadableRun() {
    mQuietReads = 0;
    return {};
}

unsigned int cNetTcpSocket::readSome(char* buffer, unsigned int size) {
    if (descriptor() < 0 || isClosed() || size == 0)
        return 0;
    if (mQuietReads != 0) {
        --mQuietReads;
        return 0;
    }
    for (;;) {
        const ssize_t got = ::recv(descriptor(), buffer, size, MSG_DONTWAIT);
        if (got > 0)
            return static_cast<unsigned int>(got);
        if (got == 0) {
            setPeerClosed();
            return 0;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            mQuietReads = cQuietReads;
            return 0;
        }
        if (errno == ECONNRESET)
            setPeerGone();
        else
            setPendingError("recv", errno);
        return 0;
    }
}

} // namespace knet
