// The client base: its queue, the connect timeout and the spinning wait for a connection.
#include "kov_core/kce/net++/cnetabstractclient.h"

#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetexceptions.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"

namespace kce {

cNetAbstractClient::cNetAbstractClient(kpi::cWorkQueue* queue) : mpWorkQueue(queue) {
    sigConnected.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigTimeout.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mTimeoutWork.setName("network client connect timeout");
    mTimeoutWork.sigAction.connect(krmi::slotCall(*this, &cNetAbstractClient::sltTimeout), 1);
    wq().addJob(mTimeoutWork);
}

cNetAbstractClient::~cNetAbstractClient() = default;

kpi::cWorkQueue& cNetAbstractClient::wq() const {
    return mpWorkQueue ? *mpWorkQueue : kpi::system().workQueue;
}

kstd::tAutoPtr<cNetAbstractConnection> cNetAbstractClient::waitConnection() {
    while (!isConnected())
        poll();
    return connection();
}

void cNetAbstractClient::startTimeout(unsigned int ms) {
    mTimeoutWork.start(ms, kpi::cWork::SingleTask);
}

void cNetAbstractClient::stopTimeout() { mTimeoutWork.stop(); }

piVoid cNetAbstractClient::sltTimeout() {
    abandonAttempt();
    if (!sigTimeout.isConnected())
        cNETExceptions::throwConnectTimeout(address().toString(0));
    sigTimeout();
    return {};
}

} // namespace kce
