// cBridgeSettings: the time-outs, the payload limit and the shared secret that every bridge
// connection uses; read from the module parameters of the bridge components.
#pragma once

#include "kov_core/std/casciistring.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// Plain value class. Time-outs in milliseconds; the payload limit in bytes. The shared
/// secret is empty by default; when set, peers must prove it (see cBridgeProtocol). It is
/// read with the other values but never written out, logged or shown.
class cBridgeSettings {
public:
    /// The default payload limit: 16 MiB.
    static constexpr unsigned int cDefaultMaxPayload = 16U * 1024U * 1024U;
    /// The default of maxHeldPayload: 256 MiB.
    static constexpr unsigned int cDefaultMaxHeldPayload = 256U * 1024U * 1024U;

    /// txTimeout 1000, transationTimeout 2000, connectTimeout 1000, maxPayload 16 MiB, no
    /// shared secret.
    cBridgeSettings() = default;

    /// How long a send waits for the previous transmission to leave; 0 waits without limit.
    [[nodiscard]] unsigned int flushTxTimeout() const noexcept { return mFlushTxTimeout; }
    /// How long a waiting transaction tolerates a connection without a frame with payload.
    [[nodiscard]] unsigned int transactionAnswerTimeout() const noexcept {
        return mTransactionAnswerTimeout;
    }
    /// The time the bridge client allows for establishing its connection.
    [[nodiscard]] unsigned int connectTimeout() const noexcept { return mConnectTimeout; }
    void setConnectTimeout(unsigned int ms) noexcept { mConnectTimeout = ms; }
    /// The largest payload a received frame header may announce; more is a packet error.
    [[nodiscard]] unsigned int maxPayload() const noexcept { return mMaxPayload; }
    void setMaxPayload(unsigned int bytes) noexcept { mMaxPayload = bytes; }
    /// The secret both ends must know; empty: no authentication, loopback peers only.
    [[nodiscard]] const kstd::cAsciiString& sharedSecret() const noexcept { return mSharedSecret; }
    void setSharedSecret(const kstd::cAsciiString& secret) { mSharedSecret = secret; }
    /// Without a shared secret, the users besides the host's own whose loopback peers are
    /// served: user names or ids separated by commas or blanks; empty by default.
    [[nodiscard]] const kstd::cAsciiString& allowedUsers() const noexcept { return mAllowedUsers; }
    void setAllowedUsers(const kstd::cAsciiString& users) { mAllowedUsers = users; }
    /// The most that the frames being received on all connections of a bridge server may
    /// announce together, in bytes: a header announcing more is refused and its connection
    /// closed.
    [[nodiscard]] unsigned int maxHeldPayload() const noexcept { return mMaxHeldPayload; }
    void setMaxHeldPayload(unsigned int bytes) noexcept { mMaxHeldPayload = bytes; }
    /// The default frame time-out: 30 s.
    static constexpr unsigned int cDefaultFrameTimeout = 30000;
    /// How long a frame may stay incomplete, in milliseconds: a peer that sent part of a
    /// frame and no more within one to two of these is closed. 0: no limit.
    [[nodiscard]] unsigned int frameTimeout() const noexcept { return mFrameTimeout; }
    void setFrameTimeout(unsigned int ms) noexcept { mFrameTimeout = ms; }

    /// Writes "txTimeout", "transationTimeout", "connectTimeout" and "maxPayload" (without
    /// labels: the four values in this order). The secret is never written.
    const cBridgeSettings& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads the values above and "sharedSecret": labelled, each only when its label is
    /// there; without labels, in order while the context has values. Labelled only:
    /// "allowedUsers", "frameTimeout" and "maxHeldPayload". A value not read keeps what the object
    /// held. Reader errors pass through (basic guarantee).
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    unsigned int mFlushTxTimeout = 1000;
    unsigned int mTransactionAnswerTimeout = 2000;
    unsigned int mConnectTimeout = 1000;
    unsigned int mMaxPayload = cDefaultMaxPayload;
    kstd::cAsciiString mSharedSecret;
    kstd::cAsciiString mAllowedUsers;
    unsigned int mFrameTimeout = cDefaultFrameTimeout;
    unsigned int mMaxHeldPayload = cDefaultMaxHeldPayload;
};
