// cBridgeAuth: the challenge and answer by which two bridge ends prove that they share a
// secret, without sending it: HMAC-SHA256 over both ends' random challenges.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"

/// One end's side of the exchange. Each end sends its own random challenge; on the peer's
/// challenge it answers HMAC-SHA256(secret, peer challenge || own challenge), and it
/// accepts the peer's answer only when it equals HMAC-SHA256(secret, own challenge || peer
/// challenge). A peer challenge equal to the own one is refused, so that an answer cannot
/// be reflected back. Holds a copy of the secret, which it never writes anywhere.
class cBridgeAuth {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Bytes of a challenge.
    static constexpr unsigned int cChallengeSize = 32;
    /// Bytes of an answer (SHA-256).
    static constexpr unsigned int cAnswerSize = 32;

    /// Draws the own challenge from the system's random source; failing that, throws
    /// (cBridgeProtocolExceptions::throwNoRandomChallenge).
    explicit cBridgeAuth(const kstd::cAsciiString& secret);
    cBridgeAuth(const cBridgeAuth&) = delete;
    cBridgeAuth& operator=(const cBridgeAuth&) = delete;
    /// Overwrites the copy of the secret.
    ~cBridgeAuth();

    [[nodiscard]] const tByteArray& challenge() const noexcept { return mChallenge; }
    /// Takes the peer's challenge and returns the answer to send. A second challenge, one of
    /// the wrong size or one equal to the own throws (throwBadAuthFrame(1)).
    [[nodiscard]] tByteArray answer(const tByteArray& peerChallenge);
    /// Whether answer proves the secret; false also before the peer's challenge arrived.
    /// Compares in constant time.
    [[nodiscard]] bool verify(const tByteArray& answer) const;

private:
    [[nodiscard]] tByteArray mac(const tByteArray& first, const tByteArray& second) const;

    tByteArray mSecret;
    tByteArray mChallenge;
    tByteArray mPeerChallenge;
};
