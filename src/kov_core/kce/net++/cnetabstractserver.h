// kce::cNetAbstractServer: the base of the network extension's servers, which listen on an
// address and hand out a connection for each admitted peer.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tautoptr.h"

namespace kpi {
class cWorkQueue;
}

namespace kce {

class cNetAbstractAddress;
class cNetAbstractConnection;
class cNetAbstractSocket;

} // namespace kce

namespace krmi {
extern template class tLocalSignalBase<piVoid, const kce::cNetAbstractAddress&, bool&>;
extern template class tLocalSignal<piVoid, const kce::cNetAbstractAddress&, bool&>;
extern template class tLocalSignalBase<piVoid, const kce::cNetAbstractAddress&>;
extern template class tLocalSignal<piVoid, const kce::cNetAbstractAddress&>;
} // namespace krmi

namespace kce {

/// Borrows its queue; keeps none of the connections it hands out. Owned through
/// kstd::tAutoPtr by whoever asked the address for it.
///
/// Contract for the network extension: listen() binds and listens without blocking (the
/// address given by the configuration; users default to 127.0.0.1) and failures throw. For
/// every peer that the listening socket accepts, the server first calls admitPeer() with the
/// peer's socket, before the socket's works are scheduled and before anything is read from
/// it; a refused peer's socket is closed there and the server drops it without emitting
/// anything. For an admitted peer it emits sigNewConnection with the peer's address, after
/// which hasPendingConnection() is true and accept() hands over a new connection (not yet
/// scheduled) built on that socket. accept() without a waiting connection throws.
class cNetAbstractServer : public krmi::cConnectable {
public:
    cNetAbstractServer(const cNetAbstractServer&) = delete;
    cNetAbstractServer& operator=(const cNetAbstractServer&) = delete;
    ~cNetAbstractServer() override;

    /// Starts listening on the server's address.
    virtual void listen() = 0;
    /// The address the server listens on: after listen() the one really bound, with the
    /// port the system chose when the address gave port 0; before it, the address given.
    [[nodiscard]] virtual const cNetAbstractAddress& address() const = 0;
    /// The next waiting connection; the caller takes ownership.
    [[nodiscard]] virtual kstd::tAutoPtr<cNetAbstractConnection> accept() = 0;
    /// A connection waits to be accepted.
    [[nodiscard]] virtual bool hasPendingConnection() const = 0;

    /// The queue given at construction, or the main work queue of kpi::system() when that
    /// was null.
    [[nodiscard]] kpi::cWorkQueue& wq() const;

    /// Asked for each connecting peer with its address and a flag that is true on entry;
    /// a slot that sets it false refuses the peer, whose socket is closed before anything
    /// is read. May stay unconnected (every peer admitted).
    krmi::localSignal2<piVoid, const cNetAbstractAddress&, bool&> sigAddressCheck;
    /// Emitted with the peer's address when an admitted connection waits to be accepted.
    /// May stay unconnected.
    krmi::localSignal1<piVoid, const cNetAbstractAddress&> sigNewConnection;

protected:
    /// Stores queue (not owned; null: the main work queue).
    explicit cNetAbstractServer(kpi::cWorkQueue* queue);

    /// The admission check for a newly accepted peer: emits sigAddressCheck with
    /// socket.peer() and a flag set to true. Returns the flag; when it is false the socket is
    /// closed before the call returns. An exception of a slot closes the socket too and
    /// passes on (the peer counts as refused).
    bool admitPeer(cNetAbstractSocket& socket);

private:
    kpi::cWorkQueue* mpWorkQueue;
};

} // namespace kce
