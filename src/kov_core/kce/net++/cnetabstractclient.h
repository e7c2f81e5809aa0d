// kce::cNetAbstractClient: the base of the network extension's clients, which establish one
// connection to an address; it carries the signals users connect to, the work queue rule and
// the connect timeout.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/std/tautoptr.h"

namespace kpi {
class cWorkQueue;
}

namespace kce {

class cNetAbstractAddress;
class cNetAbstractConnection;

/// Owns the timeout work (on wq() from construction on, started only by startTimeout);
/// borrows the queue. Does not keep the connection it hands out. Owned through
/// kstd::tAutoPtr by whoever asked the address for it.
///
/// Contract for the network extension: connect(ms) starts an attempt without blocking
/// (bound it with startTimeout(ms) when ms is not 0, stopTimeout() once it ended) and
/// announces its end through sigConnected, success or not; on success isConnected() is true
/// and connection() hands over a new connection, not yet scheduled. For a datagram address
/// the connection is usable right after connect(). poll() makes progress without blocking
/// so that waitConnection() ends.
class cNetAbstractClient : public krmi::cConnectable {
public:
    cNetAbstractClient(const cNetAbstractClient&) = delete;
    cNetAbstractClient& operator=(const cNetAbstractClient&) = delete;
    /// Destroys the timeout work (its queue forgets it) and the signals.
    ~cNetAbstractClient() override;

    /// Starts connecting to address(); ms bounds the attempt (0: no bound).
    virtual void connect(unsigned int ms) = 0;
    /// The connection is established.
    [[nodiscard]] virtual bool isConnected() const = 0;
    /// The established connection, handed over once (afterwards empty).
    [[nodiscard]] virtual kstd::tAutoPtr<cNetAbstractConnection> connection() = 0;
    /// The address this client connects to.
    [[nodiscard]] virtual const cNetAbstractAddress& address() const = 0;
    /// Advances the connection attempt by one step; never blocks for long.
    virtual void poll() = 0;

    /// The queue given at construction, or the main work queue of kpi::system() when that
    /// was null.
    [[nodiscard]] kpi::cWorkQueue& wq() const;
    /// Calls poll() while isConnected() is false, then returns connection(). Has no limit of
    /// its own and does not run the work queue: it spins on the caller's thread.
    [[nodiscard]] kstd::tAutoPtr<cNetAbstractConnection> waitConnection();

    /// Emitted by the concrete client when its connection attempt has ended (check
    /// isConnected()). May stay unconnected.
    krmi::signal0<piVoid> sigConnected;
    /// Emitted when the connect time ran out and a slot is connected; with none, the
    /// timeout throws kstd::cRuntimeException "Timeout while establish network connection to
    /// <address without port>!" into the work queue.
    krmi::signal0<piVoid> sigTimeout;

protected:
    /// Stores queue (not owned; null: the main work queue) and adds the timeout work to
    /// wq(), not started.
    explicit cNetAbstractClient(kpi::cWorkQueue* queue);

    /// Plans the timeout to run once, ms milliseconds from now.
    void startTimeout(unsigned int ms);
    /// Ends the attempt whose time ran out, before the timeout is announced: a socket of a
    /// late connection must not stay open beside the next attempt. Does nothing here.
    virtual void abandonAttempt() {}
    /// Unplans the timeout.
    void stopTimeout();

private:
    piVoid sltTimeout();

    kpi::cWork mTimeoutWork;
    kpi::cWorkQueue* mpWorkQueue;
};

} // namespace kce
