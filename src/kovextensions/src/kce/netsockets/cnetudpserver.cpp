// The UDP server: one bound datagram connection, announced after listen().
#include "kovextensions/src/kce/netsockets/cnetudpserver.h"

#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovextensions/src/kce/netsockets/cnetsocketexceptions.h"
#include "kovextensions/src/kce/netsockets/cnetudpsocket.h"

namespace knet {

cNetUdpServer::cNetUdpServer(const cNetIPv4Address& address, kpi::cWorkQueue* queue)
    : kce::cNetAbstractServer(queue), mAddress(address) {
    mAnnounceWork.setName(kstd::cAsciiString("network server announce ") + mAddress.toString(1));
    mAnnounceWork.sigAction.connect(krmi::slotCall(*this, &cNetUdpServer::sltAnnounce), 1);
    wq().addJob(mAnnounceWork);
}

cNetUdpServer::~cNetUdpServer() = default;

void cNetUdpServer::listen() {
    if (mListening)
        cNetSocketExceptions::throwAlreadyListening(mAddress.toString(1));
    kstd::tAutoPtr<cNetUdpSocket> bound = cNetUdpSocket::open(mAddress);
    mAddress = bound->peerAddress(); // with the port the system chose for port 0
    kstd::tAutoPtr<kce::cNetAbstractSocket> socket(bound.release());
    mpConnection.reset(new kce::cNetAbstractConnection(socket));
    mListening = true;
    mAnnounceWork.start(0, kpi::cWork::SingleTask);
}

kstd::tAutoPtr<kce::cNetAbstractConnection> cNetUdpServer::accept() {
    if (!mpConnection)
        cNetSocketExceptions::throwNoPendingConnection(mAddress.toString(1));
    return kstd::tAutoPtr<kce::cNetAbstractConnection>(mpConnection.release());
}

bool cNetUdpServer::hasPendingConnection() const { return static_cast<bool>(mpConnection); }

piVoid cNetUdpServer::sltAnnounce() {
    if (mpConnection)
        sigNewConnection(mAddress);
    return {};
}

} // namespace knet
