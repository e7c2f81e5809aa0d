// cBridgeSettings: writing and reading the bridge settings, labelled or in field order.
#include "kov_cc/kov_bridge/bridge/cbridgesettings.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace {

const char* const cLabels[] = {"txTimeout", "transationTimeout", "connectTimeout", "maxPayload"};

} // namespace

const cBridgeSettings& cBridgeSettings::operator>>(ksa::cAbstractSerializer& s) const {
    const unsigned int values[] = {mFlushTxTimeout, mTransactionAnswerTimeout, mConnectTimeout,
                                   mMaxPayload};
    const bool labels = !s.noLabelsPreferred();
    for (unsigned int i = 0; i < 4; ++i) {
        if (labels)
            s.newLabel(cLabels[i]);
        s.store(values[i]);
    }
    return *this;
}

ksa::cAbstractDeserializer& cBridgeSettings::operator<<(ksa::cAbstractDeserializer& d) {
    unsigned int* const values[] = {&mFlushTxTimeout, &mTransactionAnswerTimeout, &mConnectTimeout,
                                    &mMaxPayload};
    if (d.noLabelsPreferred()) {
        for (unsigned int* value : values) {
            if (d.eoc())
                return d;
            d.load(*value);
        }
        if (!d.eoc())
            d.load(mSharedSecret);
        return d;
    }
    for (unsigned int i = 0; i < 4; ++i) {
        if (d.tryFindLabel(cLabels[i]))
            d.load(*values[i]);
    }
    if (d.tryFindLabel("sharedSecret"))
        d.load(mSharedSecret);
    if (d.tryFindLabel("allowedUsers"))
        d.load(mAllowedUsers);
    if (d.tryFindLabel("frameTimeout"))
        d.load(mFrameTimeout);
    if (d.tryFindLabel("maxHeldPayload"))
        d.load(mMaxHeldPayload);
    return d;
}
