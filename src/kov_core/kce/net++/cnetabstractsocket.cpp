// The socket base: putting its works on a queue.
#include "kov_core/kce/net++/cnetabstractsocket.h"

#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetexceptions.h"
#include "kov_core/pi/cworkqueue.h"

namespace kce {

cNetAbstractSocket::cNetAbstractSocket() = default;

cNetAbstractSocket::~cNetAbstractSocket() = default;

const cNetAbstractAddress& cNetAbstractSocket::localAddress() const {
    cNETExceptions::throwNoLocalAddress();
}

std::vector<kstd::cAsciiString> cNetAbstractSocket::sendTargets() const {
    return {peer().toString(1)};
}

void cNetAbstractSocket::schedule(kpi::cWorkQueue& queue) {
    queue.addJob(readableWork);
    queue.addJob(writableWork);
    queue.addJob(exceptionWork);
}

} // namespace kce
