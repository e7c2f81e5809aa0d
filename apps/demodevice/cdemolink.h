// cDemoLink: one network connection that carries demo device frames: an outgoing queue of
// frames (the connection sends one transmission at a time) and the reception of each frame
// as two packets, its length prefix and its payload, straight into the link's arrays.
#pragma once

#include "demodevice/cdemoframe.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"

namespace kce {
class cNetAbstractConnection;
}
namespace kstd {
class cAbstractException;
}

class cDemoLink;

/// What a link reports to its owner.
class cDemoLinkUser {
public:
    virtual ~cDemoLinkUser();
    /// A complete frame payload: the link's array, holding exactly its bytes, valid during
    /// the call. The user may swap it with an array of its own, whose pool the link reuses
    /// for a later payload. An exception marks the link failed (linkLost follows) and is
    /// dropped.
    virtual void linkPayload(cDemoLink& link, tDemoBytes& payload) = 0;
    /// The link is lost (peer closed, connection failed or bad data); called once. The
    /// owner must not destroy the link inside this call.
    virtual void linkLost(cDemoLink& link) = 0;
};

/// Owns its connection (scheduled on the main work queue, always receiving the next packet)
/// and the bytes waiting to be sent; borrows its user, which must outlive it. A length
/// prefix above cDemoFrameLimit ends the link before its payload is received.
class cDemoLink : public krmi::cConnectable {
public:
    cDemoLink(kstd::tAutoPtr<kce::cNetAbstractConnection> connection, cDemoLinkUser& user);
    cDemoLink(const cDemoLink&) = delete;
    cDemoLink& operator=(const cDemoLink&) = delete;
    ~cDemoLink() override;

    /// Queues a copy of frame behind what waits and sends as much as the connection takes
    /// now. Nothing on a lost link.
    void send(const tDemoBytes& frame);
    /// Sends frame as send does; when nothing waits the connection takes frame's array as it
    /// is and frame gets the array of the transmission before, to be reused. Nothing on a
    /// lost link.
    void sendSwap(tDemoBytes& frame);
    /// Sends head (as sendSwap) and then the bytes of body from where they are: the body is
    /// borrowed until it has gone out or ownBody() was called, and must stay unchanged that
    /// long. When something waits already, or another body is borrowed, a copy of body is
    /// queued instead. Nothing on a lost link.
    void sendWithBody(tDemoBytes& head, const tDemoBytesView& body);
    /// Ends the borrowing of sendWithBody: what of the body has not gone out yet is copied
    /// into the link's queue, in its place. Nothing when no body is borrowed.
    void ownBody();
    /// Waits at most ms milliseconds for the socket and runs its reading and writing once on
    /// this thread; payloads and loss are reported from inside. Nothing on a lost link.
    void pump(unsigned int ms);
    [[nodiscard]] bool lost() const noexcept { return mLost; }
    /// Ends the link as a loss (the peer stopped answering): the user hears linkLost once.
    void abandon() { lose(); }
    /// Whether bytes still wait to go out (the peer cannot answer what it has not got).
    [[nodiscard]] bool sending() const;
    /// Whether the peer sent bytes or took some of the running transmission since the last
    /// call (the first call: since the link began). A frozen peer does neither.
    [[nodiscard]] bool peerMoved();

private:
    piVoid sltData(kce::cNetAbstractConnection& connection, const tDemoBytes& data);
    piVoid sltTxDone();
    piVoid sltClosed(kce::cNetAbstractConnection& connection);
    piVoid sltError(kce::cNetAbstractConnection& connection, const kstd::cAbstractException& e);
    /// Asks the connection for the next length prefix.
    void receivePrefix();
    void startSending();
    /// Marks the link lost once, stops the connection at the next pass and tells the user.
    void lose();

    kstd::tAutoPtr<kce::cNetAbstractConnection> mpConnection;
    cDemoLinkUser& mUser;
    /// The packet being received: the length prefix, or the payload it announced.
    tDemoBytes mPrefix;
    tDemoBytes mPayload;
    /// Sent in this order: the running transmission, a borrowed body not yet started, mOut.
    tDemoBytes mOut;
    tDemoBytesView mBody;
    /// The body waits for the running transmission to end, or is the running transmission.
    bool mBodyPending = false;
    bool mBodyActive = false;
    bool mSending = false;
    bool mLost = false;
    /// Packets received and transmissions ended; what peerMoved saw of them and of the
    /// running transmission last time.
    std::uint64_t mMoves = 0;
    std::uint64_t mSeenMoves = 0;
    unsigned int mSeenTxLeft = 0;
};
