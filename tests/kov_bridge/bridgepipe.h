// Test helper: two bridge protocols in one process joined by an in-memory pipe, so that a
// transaction of one end is served by the other while it waits.
#pragma once

#include "../kov_core/kce/cnettestfakes.h"
#include "bridgecomponenttesthelpers.h"
#include "kov_cc/kov_bridge/bridge/cbridgesettings.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractsocket.h"
#include "kov_core/pi/cfdaiodata.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kovremote {

/// The two directions of a pipe and the connections at its ends (borrowed).
struct cPipeState {
    std::string inbox[2];
    kce::cNetAbstractConnection* connection[2] = {nullptr, nullptr};
    bool inReceive[2] = {false, false};
    /// Errors raised while serving the other end from inside a receive.
    std::vector<std::string> peerErrors;
};

/// One end of a cPipeState: what it sends lands in the other end's inbox. A receive that
/// finds its inbox empty first lets the other end's connection transfer, which serves what
/// this end sent (a single thread stands in for the peer process). An end is not served
/// while it is itself inside a receive, so a peer cannot call back into a request it is
/// serving for us. Its works are I/O works without descriptors: they never run by
/// themselves; pump() or a transaction wait moves the bytes.
class cPipeSocket : public kce::cNetAbstractSocket {
public:
    cPipeSocket(cPipeState& state, int side, const char* peer)
        : mState(state), mSide(side), mPeer(peer) {
        for (kpi::cWork* w : {&readableWork, &writableWork, &exceptionWork})
            w->setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>(new kpi::cFDAIOData));
    }

    [[nodiscard]] const kce::cNetAbstractAddress& peer() const override { return mPeer; }
    [[nodiscard]] unsigned int maxSendSize() const override { return 1u << 20; }
    void raiseError() override {}
    bool receive(tByteArray& data, kce::cNetAbstractAddress*) override {
        serveOther();
        std::string& inbox = mState.inbox[mSide];
        if (inbox.empty())
            return false;
        data.append(inbox.data(), static_cast<unsigned int>(inbox.size()));
        inbox.clear();
        return true;
    }
    unsigned int receive(char* buffer, unsigned int size, kce::cNetAbstractAddress*) override {
        serveOther();
        std::string& inbox = mState.inbox[mSide];
        const auto n = static_cast<unsigned int>(std::min<std::size_t>(size, inbox.size()));
        std::memcpy(buffer, inbox.data(), n);
        inbox.erase(0, n);
        return n;
    }
    [[nodiscard]] bool canRead() const override { return !mState.inbox[mSide].empty(); }
    unsigned int send(const char* data, unsigned int size) override {
        mState.inbox[1 - mSide].append(data, size);
        return size;
    }
    void close() override {}
    [[nodiscard]] bool isClosed() const override { return false; }

private:
    void serveOther() {
        const int other = 1 - mSide;
        if (!mState.inbox[mSide].empty() || mState.inReceive[mSide] || mState.inReceive[other] ||
            mState.inbox[other].empty() || mState.connection[other] == nullptr)
            return;
        mState.inReceive[mSide] = true;
        try {
            mState.connection[other]->tryTransfer();
        } catch (const kstd::cAbstractException& e) {
            mState.peerErrors.push_back(kovtest::exceptionText(e));
        }
        mState.inReceive[mSide] = false;
    }

    cPipeState& mState;
    int mSide;
    kovtest::cStoredIPv4 mPeer;
};

/// Two ends (ids 100 and 200) whose protocols are joined by a pipe; each end sees the
/// other at 127.0.0.1:4711. Both have sent their lists and read the other's.
struct cLinkedEnds {
    cLinkedEnds() {
        protocolA = open(a, 0);
        protocolB = open(b, 1);
        protocolA->mngEnvisage();
        protocolB->mngEnvisage();
        pump();
    }
    ~cLinkedEnds() {
        // The protocols go first: their connections are the pipe's ends.
        protocolA.reset();
        protocolB.reset();
    }
    cLinkedEnds(const cLinkedEnds&) = delete;
    cLinkedEnds& operator=(const cLinkedEnds&) = delete;

    /// Moves bytes until both inboxes are empty (bounded).
    void pump() {
        for (int i = 0; i < 100 && (!pipe.inbox[0].empty() || !pipe.inbox[1].empty()); ++i)
            for (kce::cNetAbstractConnection* c : pipe.connection)
                c->tryTransfer();
    }
    /// B's proxy of A's service component.
    cBridgeRemoteComponent& serviceProxy() {
        return dynamic_cast<cBridgeRemoteComponent&>(b.mgr.findComponent(a.service.location()));
    }

    kovtest::cManualMainQueue queue;
    cEnd a{100};
    cEnd b{200};
    cPipeState pipe;
    std::unique_ptr<cBridgeProtocol> protocolA;
    std::unique_ptr<cBridgeProtocol> protocolB;

private:
    std::unique_ptr<cBridgeProtocol> open(cEnd& end, int side) {
        auto* connection = new kce::cNetAbstractConnection(kstd::tAutoPtr<kce::cNetAbstractSocket>(
            new cPipeSocket(pipe, side, "127.0.0.1:4711")));
        pipe.connection[side] = connection;
        auto protocol = std::make_unique<cBridgeProtocol>(
            end.mgr, end.bridge, kstd::tAutoPtr<kce::cNetAbstractConnection>(connection),
            cBridgeSettings());
        protocol->setLoopbackPeer(true);
        return protocol;
    }
};

} // namespace kovremote
