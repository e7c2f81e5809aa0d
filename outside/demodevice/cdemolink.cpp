// A frame link over a network connection: queued sending, bounded reading, loss reports.
#include "demodevice/cdemolink.h"

#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"

cDemoLinkUser::~cDemoLinkUser() = default;

cDemoLink::cDemoLink(kstd::tAutoPtr<kce::cNetAbstractConnection> connection, cDemoLinkUser& user)
    : mpConnection(connection), mUser(user) {
    kce::cNetAbstractConnection& c = *mpConnection;
    c.sigDataReceived.connect(krmi::slotCall(*this, &cDemoLink::sltData), 1);
    c.sigTxDone.connect(krmi::slotCall(*this, &cDemoLink::sltTxDone), 1);
    c.sigClosedByPeer.connect(krmi::slotCall(*this, &cDemoLink::sltClosed), 1);
    c.sigInvalidated.connect(krmi::slotCall(*this, &cDemoLink::sltClosed), 1);
    c.errorHandler().connect(krmi::slotCall(*this, &cDemoLink::sltError), 1);
    c.schedule(nullptr);
    c.receive(true);
}

cDemoLink::~cDemoLink() {
    // The connection goes first: its last signals must not reach a half-destroyed link.
    mLost = true;
    mpConnection.reset();
}

void cDemoLink::send(const tDemoBytes& frame) {
    if (mLost)
        return;
    mOut.append(frame.data(), frame.size());
    startSending();
}

void cDemoLink::pump(unsigned int ms) {
    if (mLost)
        return;
    mpConnection->waitActivity(ms);
    try {
        mpConnection->tryTransfer();
    } catch (const kstd::cAbstractException&) {
        lose(); // the connection reports nothing more; the caller sees the loss
    }
}

void cDemoLink::startSending() {
    // sendSwap may report the end of the transmission from inside; mSending keeps that
    // report from sending the swapped-back bytes.
    if (mSending)
        return;
    mSending = true;
    try {
        while (mOut.size() != 0 && !mpConnection->isInvalid() && !mpConnection->isTxBusy()) {
            mpConnection->sendSwap(mOut);
            mOut.clear(); // the bytes of the previous transmission
        }
    } catch (const kstd::cAbstractException&) {
        mSending = false;
        lose();
        return;
    }
    mSending = false;
}

piVoid cDemoLink::sltData(kce::cNetAbstractConnection&, const tDemoBytes& data) {
    if (mLost)
        return {};
    try {
        mReader.append(data.data(), data.size());
        tDemoBytesView payload;
        while (!mLost && mReader.next(payload))
            mUser.linkPayload(*this, payload);
    } catch (const kstd::cAbstractException&) {
        lose(); // bad data from the peer ends the link
    }
    return {};
}

piVoid cDemoLink::sltTxDone() {
    if (!mLost)
        startSending();
    return {};
}

piVoid cDemoLink::sltClosed(kce::cNetAbstractConnection&) {
    lose();
    return {};
}

piVoid cDemoLink::sltError(kce::cNetAbstractConnection&, const kstd::cAbstractException&) {
    lose();
    return {};
}

void cDemoLink::lose() {
    if (mLost)
        return;
    mLost = true;
    mOut.clear();
    if (!mpConnection->isInvalid())
        mpConnection->invalidateLater();
    mUser.linkLost(*this);
}
