// Test doubles of the network layer tests: an IPv4 address that only stores, a socket whose
// readiness, deliveries, send limits and peer closing the test sets, and a work queue that
// runs an I/O work only when the test fires it.
#pragma once

#include "../manualmainqueue.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractipv4address.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/kce/net++/cnetabstractsocket.h"
#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace kovtest {

/// An IPv4 address that stores number and port; it makes no clients or servers.
class cStoredIPv4 : public kce::cNetAbstractIPv4Address {
public:
    cStoredIPv4() = default;
    explicit cStoredIPv4(const char* text) { fromString(text); }

    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractClient> createClient(kpi::cWorkQueue*) override {
        return {};
    }
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractServer> createServer(kpi::cWorkQueue*) override {
        return {};
    }
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractAddress> clone() const override {
        return kstd::tAutoPtr<kce::cNetAbstractAddress>(new cStoredIPv4(*this));
    }
    [[nodiscard]] unsigned int port() const override { return mPort; }
    void setPort(unsigned int port) override { mPort = port; }
    void setIPv4(unsigned int number, unsigned int port) override {
        mNumber = number;
        mPort = port;
        ++sets;
    }
    void getIPv4(unsigned int& number, unsigned int& extra) const override {
        number = mNumber;
        extra = 0;
    }

    /// How often setIPv4 ran.
    int sets = 0;

private:
    unsigned int mNumber = 0;
    unsigned int mPort = 0;
};

/// What a cFakeSocket does and what was done to it; owned by the test, so it outlives the
/// socket.
struct cSocketState {
    /// Deliveries readable now, in order; the buffer form of receive may take part of one.
    std::deque<std::string> arrivals;
    /// The sender written into a receive's address.
    const char* sender = "10.0.0.9:4000";
    /// The most bytes one send is given.
    unsigned int maxSend = 1000;
    /// Bytes the socket still takes before it blocks.
    unsigned int budget = UINT_MAX;
    /// When not negative, the count that send reports (the bytes are not recorded).
    int reported = -1;
    /// Send calls still to be refused (reported 0) before the budget counts.
    unsigned int refusals = 0;
    bool peerClosed = false;

    std::vector<unsigned int> given; ///< the size of every send call
    std::string sent;
    int closes = 0;
    int raised = 0;
};

/// A socket that never blocks, driven by its cSocketState. Its works are I/O works: they
/// run only when fired (see fire()).
class cFakeSocket : public kce::cNetAbstractSocket {
public:
    explicit cFakeSocket(cSocketState& state, const char* peer = "10.0.0.5:23")
        : mState(state), mPeer(peer) {
        for (kpi::cWork* w : {&readableWork, &writableWork, &exceptionWork})
            w->setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>(new kpi::cFDAIOData));
    }

    [[nodiscard]] const kce::cNetAbstractAddress& peer() const override { return mPeer; }
    [[nodiscard]] const kce::cNetAbstractAddress& localAddress() const override { return mPeer; }
    [[nodiscard]] unsigned int maxSendSize() const override { return mState.maxSend; }
    void raiseError() override {
        ++mState.raised;
        kucs::cLIMessage message;
        message << "$KTR$socket broke";
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
    bool receive(tByteArray& data, kce::cNetAbstractAddress* from) override {
        if (mState.arrivals.empty())
            return false;
        const std::string chunk = mState.arrivals.front();
        mState.arrivals.pop_front();
        data.append(chunk.data(), static_cast<unsigned int>(chunk.size()));
        setSender(from);
        return true;
    }
    unsigned int receive(char* buffer, unsigned int size, kce::cNetAbstractAddress* from) override {
        if (mState.arrivals.empty())
            return 0;
        std::string& front = mState.arrivals.front();
        const auto n = static_cast<unsigned int>(std::min<std::size_t>(size, front.size()));
        std::memcpy(buffer, front.data(), n);
        front.erase(0, n);
        if (front.empty())
            mState.arrivals.pop_front();
        setSender(from);
        return n;
    }
    [[nodiscard]] bool canRead() const override { return !mState.arrivals.empty(); }
    unsigned int send(const char* data, unsigned int size) override {
        mState.given.push_back(size);
        if (mState.reported >= 0)
            return static_cast<unsigned int>(mState.reported);
        if (mState.refusals != 0) {
            --mState.refusals;
            return 0;
        }
        const unsigned int n = std::min(size, mState.budget);
        mState.budget -= n;
        mState.sent.append(data, n);
        return n;
    }
    void close() override { ++mState.closes; }
    [[nodiscard]] bool isClosed() const override { return mState.peerClosed; }

private:
    void setSender(kce::cNetAbstractAddress* from) const {
        if (from)
            from->fromString(mState.sender);
    }

    cSocketState& mState;
    cStoredIPv4 mPeer;
};

/// A work queue whose events object never waits and reports I/O support, so that an I/O
/// work runs only in a pass after the test fired it.
class cIOQueue : public kpi::cWorkQueue {
public:
    cIOQueue() { setEvents(cManualEvents::make(false, true)); }

    /// Marks the started I/O work w ready and runs one step of the queue, which clears the
    /// mark after w's action.
    void fire(kpi::cWork& w) {
        w.aioData().setEvent(true);
        process();
    }
};

} // namespace kovtest
