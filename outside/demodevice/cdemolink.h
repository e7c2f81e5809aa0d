// cDemoLink: one network connection that carries demo device frames: an outgoing queue of
// frames (the connection sends one transmission at a time) and the bounded frame reader.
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
    /// A complete frame payload (valid during the call). An exception marks the link
    /// failed (linkLost follows) and is dropped.
    virtual void linkPayload(cDemoLink& link, const tDemoBytesView& payload) = 0;
    /// The link is lost (peer closed, connection failed or bad data); called once. The
    /// owner must not destroy the link inside this call.
    virtual void linkLost(cDemoLink& link) = 0;
};

/// Owns its connection (scheduled on the main work queue with continuous reception) and
/// the bytes waiting to be sent; borrows its user, which must outlive it.
class cDemoLink : public krmi::cConnectable {
public:
    cDemoLink(kstd::tAutoPtr<kce::cNetAbstractConnection> connection, cDemoLinkUser& user);
    cDemoLink(const cDemoLink&) = delete;
    cDemoLink& operator=(const cDemoLink&) = delete;
    ~cDemoLink() override;

    /// Queues frame behind what waits and sends as much as the connection takes now.
    /// Nothing on a lost link.
    void send(const tDemoBytes& frame);
    /// Waits at most ms milliseconds for the socket and runs its reading and writing once on
    /// this thread; payloads and loss are reported from inside. Nothing on a lost link.
    void pump(unsigned int ms);
    [[nodiscard]] bool lost() const noexcept { return mLost; }

private:
    piVoid sltData(kce::cNetAbstractConnection& connection, const tDemoBytes& data);
    piVoid sltTxDone();
    piVoid sltClosed(kce::cNetAbstractConnection& connection);
    piVoid sltError(kce::cNetAbstractConnection& connection, const kstd::cAbstractException& e);
    void startSending();
    /// Marks the link lost once, stops the connection at the next pass and tells the user.
    void lose();

    kstd::tAutoPtr<kce::cNetAbstractConnection> mpConnection;
    cDemoLinkUser& mUser;
    cDemoFrameReader mReader;
    tDemoBytes mOut;
    bool mSending = false;
    bool mLost = false;
};
