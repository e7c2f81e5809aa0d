// The server base: its queue and the admission check of connecting peers.
#include "kov_core/kce/net++/cnetabstractserver.h"

#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractsocket.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"

template class krmi::tLocalSignalBase<piVoid, const kce::cNetAbstractAddress&, bool&>;
template class krmi::tLocalSignal<piVoid, const kce::cNetAbstractAddress&, bool&>;
template class krmi::tLocalSignalBase<piVoid, const kce::cNetAbstractAddress&>;
template class krmi::tLocalSignal<piVoid, const kce::cNetAbstractAddress&>;

namespace kce {

cNetAbstractServer::cNetAbstractServer(kpi::cWorkQueue* queue) : mpWorkQueue(queue) {
    sigAddressCheck.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigNewConnection.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cNetAbstractServer::~cNetAbstractServer() = default;

kpi::cWorkQueue& cNetAbstractServer::wq() const {
    return mpWorkQueue ? *mpWorkQueue : kpi::system().workQueue;
}

bool cNetAbstractServer::admitPeer(cNetAbstractSocket& socket) {
    bool admitted = true;
    try {
        sigAddressCheck(socket.peer(), admitted);
    } catch (...) { // a failing check refuses the peer; the error goes on to the caller
        socket.close();
        throw;
    }
    if (!admitted)
        socket.close();
    return admitted;
}

} // namespace kce
