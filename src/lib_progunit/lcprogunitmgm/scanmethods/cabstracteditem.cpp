// The found-device item base and its stored record.
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstracteditem.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "lib_progunit/libprogunit/cprogunit.h"

cAbstractEDItem::~cAbstractEDItem() = default;

kucs::cLIMessage cAbstractEDItem::shownName() const {
    // Bound as a value: a "%" in a device's name is no placeholder.
    return kucs::cLIMessage() << "$KNTR$%name%" << kucs::cString(mName, '?');
}

const kucs::cString& cAbstractEDItem::autoConnectScript() const noexcept {
    return mAutoConnectScript.empty() ? mConnectScript : mAutoConnectScript;
}

const kstd::cAsciiString& cAbstractEDItem::connectAddress() const noexcept {
    return mConnectAddress.empty() ? mAddress : mConnectAddress;
}

kstd::cAsciiString cAbstractEDItem::key() const {
    return cProgUnit::createInternKey(mName, mSerial, mCustom);
}

void cAbstractEDItem::setIdentity(const kstd::cAsciiString& name,
                                  const kstd::cAsciiString& customString,
                                  const kstd::cAsciiString& serial) {
    mName = name;
    mCustom = customString;
    mSerial = serial;
}

void cAbstractEDItem::store(ksa::cAbstractSerializer& s) const {
    s.newLabel("Name").store(mName);
    s.newLabel("CustomString").store(mCustom);
    s.newLabel("Serial").store(mSerial);
    const bool noImage = mPixmap.empty();
    s.newLabel("Pixmap").storeBlock(noImage ? nullptr : mPixmap.data(true),
                                    noImage ? 0 : mPixmap.size());
    s.newLabel("ConnectScript").store(mConnectScript);
    s.newLabel("AutoConnectScript").store(autoConnectScript());
    s.newLabel("DisconnectScript").store(mDisconnectScript);
    s.newLabel("IdentScript").store(mIdentScript);
    s.newLabel("ConnectAddress").store(connectAddress());
    s.newLabel("EDSerial").store(mEDSerial);
}

void cAbstractEDItem::load(ksa::cAbstractDeserializer& d) {
    d.findLabel("Name").load(mName);
    d.findLabel("CustomString").load(mCustom);
    d.findLabel("Serial").load(mSerial);
    d.findLabel("Pixmap").loadBlock(mPixmap);
    if (d.tryFindLabel("ConnectScript"))
        d.load(mConnectScript);
    if (d.tryFindLabel("AutoConnectScript"))
        d.load(mAutoConnectScript);
    if (d.tryFindLabel("DisconnectScript"))
        d.load(mDisconnectScript);
    if (d.tryFindLabel("IdentScript"))
        d.load(mIdentScript);
    if (d.tryFindLabel("ConnectAddress"))
        d.load(mConnectAddress);
    if (d.tryFindLabel("EDSerial"))
        d.load(mEDSerial);
}
