// The demo device process's service: accepting hosts, answering their calls, sending the
// chip's reports.
#include "process/cdemoserver.h"

#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"

#include <algorithm>

cDemoServer::cDemoServer(const cDemoIdentity& identity, unsigned int port)
    : mChip(identity, *this) {
    kstd::cAsciiString text("127.0.0.1:");
    text.addNum(port);
    mpAddress = kpi::system().coreExtensionMgr.createNetAddress("ipv4");
    mpAddress->fromString(text);
    mpServer = mpAddress->createServer(nullptr);
    mpServer->sigNewConnection.connect(krmi::slotCall(*this, &cDemoServer::sltNewConnection), 1);
    mpServer->listen();
    mDropLost.setName("demo device drop lost hosts");
    mDropLost.sigAction.connect(krmi::slotCall(*this, &cDemoServer::sltDropLost), 1);
    kpi::system().workQueue.addJob(mDropLost);
}

cDemoServer::~cDemoServer() {
    mLinks.clear();
    mpServer.reset();
}

kstd::cAsciiString cDemoServer::address() const { return mpServer->address().toString(1); }

void cDemoServer::linkPayload(cDemoLink& link, tDemoBytes& payload) {
    const tDemoBytesView call(payload, 0);
    ksa::cDeserializeBinary d{call};
    const cDemoHeader header = demoReadHeader(d);
    if (header.kind != eDemoKind::Call)
        return; // a host sends calls only; anything else is ignored
    const bool wasBusy = mChip.isBusy();
    demoRunCall(mChip, header, d, call, mAnswer);
    link.sendSwap(mAnswer);
    if (!wasBusy && mChip.isBusy())
        mpActionHost = &link;
}

void cDemoServer::linkLost(cDemoLink& link) {
    if (&link == mpActionHost) {
        mpActionHost = nullptr;
        mChip.abandonAction();
    }
    mDropLost.start(0, kpi::cWork::SingleTask);
}

void cDemoServer::send(const tDemoBytes& frame) {
    for (const std::unique_ptr<cDemoLink>& link : mLinks)
        link->send(frame);
}

piVoid cDemoServer::sltNewConnection(const kce::cNetAbstractAddress&) {
    while (mpServer->hasPendingConnection())
        mLinks.push_back(std::make_unique<cDemoLink>(mpServer->accept(), *this));
    return {};
}

piVoid cDemoServer::sltDropLost() {
    std::erase_if(mLinks, [](const std::unique_ptr<cDemoLink>& link) { return link->lost(); });
    return {};
}
