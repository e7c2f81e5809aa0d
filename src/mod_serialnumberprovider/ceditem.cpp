// Device items of the serial-number provider and their list.
#include "mod_serialnumberprovider/ceditem.h"

#include "mod_serialnumberprovider/cabstractserialhandler.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/libprogunit/cprogunit.h"

#include <cassert>

namespace {

constexpr const char* cSourceFile = "ceditem.cpp";

} // namespace

cEDItem::cEDItem(const kstd::cAsciiString& internKey, const kstd::cAsciiString& docId,
                 const kstd::cAsciiString& documentModel, cAbstractSerialHandler* handler)
    : mInternKey(internKey), mDocId(docId), mDocumentModel(documentModel), mpHandler(handler) {}

bool cEDItem::connectTo(cProgUnit& device) {
    const bool already = device.sigEDReceiveActionState.disconnect(*this);
    device.sigEDLost.disconnect(*this);
    detachAllSignals(); // the device object it listened to before
    if (!already)
        kpi::debugLine(cSourceFile, __LINE__, "cEDItem::connectTo(cProgUnit& rED): ",
                       cProgUnit::createInternKey(device).c_str());
    mboDeviceGone = device.isGone();
    device.sigEDReceiveActionState.connect(krmi::slotCall(*this, &cEDItem::proxySltSendActionState),
                                           1);
    device.sigEDLost.connect(krmi::slotCall(*this, &cEDItem::proxySltDeviceLost), 1);
    return already;
}

piVoid cEDItem::proxySltDeviceLost() {
    if (mboDeviceGone)
        return {};
    mboDeviceGone = true;
    mpHandler->proxySltDeviceLost(mInternKey, mDocId);
    return {};
}

piVoid cEDItem::proxySltSendActionState(const kstd::cAsciiString& docId,
                                        const std::uint64_t& state) {
    // A late word of a device object the host has given up on marks nothing.
    if (docId == mDocId && !mboDeviceGone) {
        mpHandler->proxySltSendActionState(mInternKey, docId, state);
        return {};
    }
    kpi::debugLine(cSourceFile, __LINE__, "cEDItem::proxySltSendActionState: No thing to do. ",
                   mInternKey.c_str(), " sDocId: ", docId.c_str(), " iState: ", state);
    return {};
}

cEDItems::cEDItems() { mItems.setGuardMode(kstd::tPtrVector<cEDItem>::DeleteObject); }

void cEDItems::add(kstd::tAutoPtr<cEDItem> item) {
    assert(item.get() != nullptr && "pEDI");
    mItems.append(item.release());
}

cEDItem* cEDItems::match(const kstd::cAsciiString& internKey, const kstd::cAsciiString& docId,
                         const kstd::cAsciiString& documentModel) const {
    for (unsigned int i = 0; i < mItems.size(); ++i) {
        cEDItem* item = mItems[i];
        assert(item != nullptr && "pEDI");
        if (item->internKey() == internKey && item->docId() == docId &&
            item->documentModel() == documentModel)
            return item;
    }
    return nullptr;
}

bool cEDItems::contains(const kstd::cAsciiString& internKey, const kstd::cAsciiString& docId,
                        const kstd::cAsciiString& documentModel) const {
    return match(internKey, docId, documentModel) != nullptr;
}

cEDItem& cEDItems::find(const kstd::cAsciiString& internKey, const kstd::cAsciiString& docId,
                        const kstd::cAsciiString& documentModel) const {
    cEDItem* item = match(internKey, docId, documentModel);
    if (item == nullptr) {
        kucs::cLIMessage message;
        message << "$KTR$No request of the device %key% is known for the document." << internKey;
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
    return *item;
}

cEDItem* cEDItems::findByDocId(const kstd::cAsciiString& docId) const {
    for (unsigned int i = 0; i < mItems.size(); ++i)
        if (mItems[i]->docId() == docId)
            return mItems[i];
    return nullptr;
}

void cEDItems::removeByDocId(const kstd::cAsciiString& docId) {
    const kstd::cAsciiString id(docId); // the text may belong to an item deleted below
    // One pass that keeps the others in order: no removal from the middle per item.
    kstd::tPtrVector<cEDItem> kept;
    kept.setGuardMode(kstd::tPtrVector<cEDItem>::DeleteObject);
    for (unsigned int i = 0; i < mItems.size(); ++i) {
        cEDItem* item = mItems[i];
        if (item->docId() == id)
            delete item;
        else
            kept.append(item);
    }
    mItems.setGuardMode(kstd::tPtrVector<cEDItem>::NotOwned);
    mItems.resize(0);
    mItems.swapWithOwnership(kept);
}
