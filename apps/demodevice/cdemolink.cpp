// A frame link over a network connection: queued sending, frames received as prefix and
// payload packets, loss reports.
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
    mPrefix.appendElements(4);
    mPayload.setFitOnErase(false);
    mOut.setFitOnErase(false);
    c.schedule(nullptr);
    receivePrefix();
}

void cDemoLink::receivePrefix() { mpConnection->receive(mPrefix); }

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

void cDemoLink::sendSwap(tDemoBytes& frame) {
    if (mLost)
        return;
    if (mOut.length() != 0 || mSending || mpConnection->isInvalid() || mpConnection->isTxBusy()) {
        send(frame);
        return;
    }
    mSending = true;
    try {
        mpConnection->sendSwap(frame);
    } catch (const kstd::cAbstractException&) {
        mSending = false;
        lose();
        return;
    }
    mSending = false;
    // The end of this transmission may have been reported inside: what waits goes now.
    startSending();
}

void cDemoLink::sendWithBody(tDemoBytes& head, const tDemoBytesView& body) {
    if (mLost)
        return;
    if (body.empty()) {
        sendSwap(head);
        return;
    }
    if (mOut.length() != 0 || mSending || mBodyPending || mBodyActive ||
        mpConnection->isInvalid() || mpConnection->isTxBusy()) {
        mOut.append(head.data(), head.size());
        mOut.appendProxy(body);
        startSending();
        return;
    }
    mBody = body;
    mBodyPending = true;
    sendSwap(head); // the body follows when the head has gone out
}

void cDemoLink::ownBody() {
    if (!mBodyPending && !mBodyActive)
        return;
    tDemoBytes rest;
    if (mBodyPending) {
        rest.appendProxy(mBody);
    } else if (!mLost && mpConnection->isTxBusy()) {
        // The connection sends the body in place: it takes what is left from the queue.
        const unsigned int left = mpConnection->txBytesLeft();
        rest.appendProxy(tDemoBytesView(mBody, mBody.length() - left, left));
        mpConnection->clearTx();
    }
    mBodyPending = false;
    mBodyActive = false;
    mBody.clear();
    if (mLost || rest.length() == 0)
        return;
    rest.append(mOut.data(true), mOut.length());
    mOut.swap(rest);
    mOut.setFitOnErase(false);
    startSending();
}

bool cDemoLink::sending() const {
    return !mLost && (mOut.length() != 0 || mBodyPending || mBodyActive || mSending ||
                      mpConnection->isTxBusy());
}

bool cDemoLink::peerMoved() {
    const unsigned int left = !mLost && mpConnection->isTxBusy() ? mpConnection->txBytesLeft() : 0;
    const bool moved = mMoves != mSeenMoves || left != mSeenTxLeft;
    mSeenMoves = mMoves;
    mSeenTxLeft = left;
    return moved;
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
        while (!mpConnection->isInvalid() && !mpConnection->isTxBusy()) {
            if (mBodyActive) { // the body has gone out: it is the caller's again
                mBodyActive = false;
                mBody.clear();
            }
            if (mBodyPending) {
                mBodyPending = false;
                mBodyActive = true;
                mpConnection->sendRef(mBody);
                continue;
            }
            if (mOut.size() == 0)
                break;
            mpConnection->sendSwap(mOut);
            mOut.setFitOnErase(false);
            mOut.truncate(0); // the bytes of the previous transmission; the pool stays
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
    ++mMoves;
    try {
        if (&data == &mPrefix) {
            const std::uint32_t length = demoFrameLength(mPrefix.data());
            mPayload.setSize(length);
            if (length != 0) {
                mpConnection->receive(mPayload);
                return {};
            }
        }
        // A complete payload (an empty one comes with its prefix alone).
        mUser.linkPayload(*this, mPayload);
        mPayload.setFitOnErase(false);
        if (!mLost)
            receivePrefix();
    } catch (const kstd::cAbstractException&) {
        lose(); // bad data from the peer ends the link
    }
    return {};
}

piVoid cDemoLink::sltTxDone() {
    ++mMoves;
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
    if (mBodyActive)
        mpConnection->clearTx(); // the borrowed bytes must not be read any more
    mBodyPending = false;
    mBodyActive = false;
    mBody.clear();
    if (!mpConnection->isInvalid())
        mpConnection->invalidateLater();
    mUser.linkLost(*this);
}
