// knet::cNetTcpClient: connects one TCP stream to an address without blocking; the attempt
// ends on the work queue.
#pragma once

#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/std/ctime.h"
#include "kovextensions/src/kce/netsockets/cnetipv4address.h"

#include <memory>

namespace kstd {
class cAbstractException;
}

namespace knet {

/// Owns its copy of the address, the descriptor of a running attempt, the established
/// connection until connection() hands it over, the failure of the last attempt and two
/// works on wq(): one waits for the attempt's descriptor to become writable, the other
/// announces an attempt that ended inside connect() at the next round.
///
/// An attempt ends once: established (isConnected(), connection() hands over the new
/// connection), failed (connection() and poll() throw "Unable to connect to <address>!"
/// with the system's error as cause) or timed out. sigConnected announces the first two;
/// a timed-out attempt is announced by the timeout (sigTimeout or its error) instead, and
/// its descriptor is closed when it next reports or at the next connect().
class cNetTcpClient final : public kce::cNetAbstractClient {
public:
    cNetTcpClient(const cNetIPv4Address& address, kpi::cWorkQueue* queue);
    /// Closes a running attempt and drops a connection not handed over.
    ~cNetTcpClient() override;

    /// Drops the previous attempt and its connection, then starts connecting; ms bounds the
    /// attempt (0: no bound). Never blocks.
    void connect(unsigned int ms) override;
    [[nodiscard]] bool isConnected() const override;
    /// The established connection, once; afterwards, and while the attempt runs, empty.
    /// After a failed or timed-out attempt throws its error.
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractConnection> connection() override;
    [[nodiscard]] const kce::cNetAbstractAddress& address() const override { return mAddress; }
    /// Waits at most 10 ms for the running attempt; ends it when it completed (announced
    /// through sigConnected) or its time ran out. Throws the failure of an ended attempt,
    /// the timeout, and "Network client for ... has no connection attempt!" before
    /// connect().
    void poll() override;

protected:
    /// Closes the socket of a running attempt; the client counts as timed out.
    void abandonAttempt() override;

private:
    enum class State { Idle, Connecting, Connected, Failed, TimedOut };

    /// The connect work's action.
    piVoid sltWritable();
    /// The announce work's action: emits sigConnected.
    piVoid sltAnnounce();
    /// Looks at the running attempt; returns whether it ended now (to be announced).
    bool complete();
    /// Wraps the connected descriptor into a connection.
    void establish();
    /// Ends the attempt with the error code of operation.
    void fail(const char* operation, int code);
    /// Closes the attempt's descriptor and stops its work.
    void dropAttempt();
    /// Whether the attempt's time is over.
    [[nodiscard]] bool expired() const;
    /// Throws the error of a failed or timed-out attempt; nothing otherwise.
    void throwFailure() const;

    cNetIPv4Address mAddress;
    State mState = State::Idle;
    int mFd = -1;
    kstd::cTime mStarted;
    unsigned int mTimeoutMs = 0;
    std::unique_ptr<kstd::cAbstractException> mpFailure;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpConnection;
    kpi::cWork mConnectWork;
    kpi::cWork mAnnounceWork;
};

} // namespace knet
