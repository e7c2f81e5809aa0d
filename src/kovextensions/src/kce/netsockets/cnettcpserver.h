// knet::cNetTcpServer: listens on a TCP address and hands out a connection for every peer
// that its address check admits.
#pragma once

#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/pi/cwork.h"
#include "kovextensions/src/kce/netsockets/cnetipv4address.h"

#include <deque>
#include <memory>

namespace knet {

/// Owns the listening descriptor, the admitted connections until accept() hands them over
/// and two works on wq(): the listen work, an asynchronous-I/O work that accepts waiting
/// peers (at most 16 per run, so that a flood cannot hold the queue), and a retry work that
/// resumes accepting 100 ms after the process ran out of descriptors or memory.
/// Each accepted peer is asked through the address check (admitPeer) before anything is
/// read from it; a refused peer is closed and forgotten. At most 64 admitted connections
/// wait: beyond that the server stops accepting until accept() takes one, and the peers
/// wait in the system's queue.
class cNetTcpServer final : public kce::cNetAbstractServer {
public:
    cNetTcpServer(const cNetIPv4Address& address, kpi::cWorkQueue* queue);
    /// Closes the listening descriptor and every connection not handed over.
    ~cNetTcpServer() override;

    /// Binds (address reuse on) and listens; the address is that of the creating address
    /// object (127.0.0.1 unless its text named another). Failures throw
    /// cNetSocketExceptions::throwSocketError and leave the server as it was; listening
    /// twice throws "Server already listens on ...".
    void listen() override;
    /// With the port the system chose once listening.
    [[nodiscard]] const kce::cNetAbstractAddress& address() const override { return mAddress; }
    /// The oldest waiting connection, not yet scheduled; none: throws "No connection waits
    /// to be accepted on ...".
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractConnection> accept() override;
    [[nodiscard]] bool hasPendingConnection() const override { return !mPending.empty(); }

private:
    /// Frame of a running listen-work action; the destructor marks it.
    struct cLifeFrame;

    /// The listen work's action.
    piVoid sltAcceptReady();
    /// The retry work's action.
    piVoid sltRetry();
    /// Starts the listen work unless the waiting list is full.
    void resume();

    cNetIPv4Address mAddress;
    int mFd = -1;
    std::deque<std::unique_ptr<kce::cNetAbstractConnection>> mPending;
    kpi::cWork mListenWork;
    kpi::cWork mRetryWork;
    cLifeFrame* mpLifeFrame = nullptr;
};

} // namespace knet
