// The bridge's shared-secret challenge and answer, with libcrypto's HMAC-SHA256.
#include "kov_cc/kov_bridge/bridge/cbridgeauth.h"

#include "kov_cc/kov_bridge/bridge/cbridgeprotocolexceptions.h"

#include <algorithm>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

cBridgeAuth::cBridgeAuth(const kstd::cAsciiString& secret) {
    mSecret.setData(secret.c_str(), secret.length());
    mChallenge.setSize(cChallengeSize);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(mChallenge.data()), cChallengeSize) != 1)
        cBridgeProtocolExceptions::throwNoRandomChallenge();
}

cBridgeAuth::~cBridgeAuth() {
    if (mSecret.length() != 0)
        OPENSSL_cleanse(mSecret.data(), mSecret.length());
}

cBridgeAuth::tByteArray cBridgeAuth::answer(const tByteArray& peerChallenge) {
    if (mPeerChallenge.length() != 0 || peerChallenge.length() != cChallengeSize ||
        CRYPTO_memcmp(peerChallenge.data(), mChallenge.data(), cChallengeSize) == 0)
        cBridgeProtocolExceptions::throwBadAuthFrame(1);
    mPeerChallenge = peerChallenge;
    return mac(mPeerChallenge, mChallenge);
}

bool cBridgeAuth::verify(const tByteArray& answer) const {
    if (mPeerChallenge.length() != cChallengeSize || answer.length() != cAnswerSize)
        return false;
    const tByteArray expected = mac(mChallenge, mPeerChallenge);
    return CRYPTO_memcmp(expected.data(), answer.data(), cAnswerSize) == 0;
}

cBridgeAuth::tByteArray cBridgeAuth::mac(const tByteArray& first, const tByteArray& second) const {
    unsigned char message[2 * cChallengeSize];
    std::copy_n(first.data(), cChallengeSize, reinterpret_cast<char*>(message));
    std::copy_n(second.data(), cChallengeSize, reinterpret_cast<char*>(message) + cChallengeSize);
    tByteArray out;
    out.setSize(cAnswerSize);
    unsigned int length = 0;
    const unsigned char* done =
        HMAC(EVP_sha256(), mSecret.data(true), static_cast<int>(mSecret.length()), message,
             sizeof message, reinterpret_cast<unsigned char*>(out.data()), &length);
    if (done == nullptr || length != cAnswerSize)
        cBridgeProtocolExceptions::throwBadAuthFrame(2);
    return out;
}
