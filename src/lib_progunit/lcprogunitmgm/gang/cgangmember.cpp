// A gang member: binding to its device through the device manager's device list and passing
// the device's own reports on to the gang.
#include "lib_progunit/lcprogunitmgm/gang/cgangmember.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"
#include "lib_progunit/ifprogunit/cprogunitproviderinterface.h"
#include "lib_progunit/libprogunit/cednode.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

namespace {

using kedm::debugLine;
using tSelf = cGangItem;
using tString = kstd::cAsciiString;

constexpr const char* cGangMemberUnit = "lib_progunit/lcprogunitmgm/gang/cgangmember";

/// The device manager's device list, or null while no device manager is registered.
kmva::cDMDataModel* tryDeviceList() {
    cAbstractKovApp& app = kpi::system().app();
    return app.dataViewMgr().tryResolveParameter("ProgUnitMgr.ProgUnitList",
                                                 app.globalKMVArgList());
}

template <class... A> using tCall = krmi::tDirectLocalSlotCall<tSelf, piVoid, A...>;

/// The device's log record message with its text named by member ("Lab (Demo): ..."), in the
/// language of the moment, as the log shows a device's words; message itself when it holds no
/// log record. A gang's document hears every member: the log tells which one speaks.
cByteArray namedRecord(const cByteArray& message, const kstd::cAsciiString& member) {
    cLogMsg record;
    try {
        record = readDeviceLogRecord(message);
    } catch (const kstd::cAbstractException& e) {
        if (e.outOfMemoryCondition())
            throw;
        return message;
    }
    kucs::cLIMessage named;
    named << "$KTR$%member%: %message%" << member
          << kpi::system().app().liLocale().translate(record.LIMessage);
    record.LIMessage = named;
    return deviceLogRecordBytes(record);
}

} // namespace

cGangItem::cGangItem(const kstd::cAsciiString& key, std::uint32_t index,
                     cProgUnitProviderInterface& gang)
    : mGang(gang), mIndex(index), mKey(key), mShownName(key) {
    sigChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigActionState.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    if (kmva::cDMDataModel* list = tryDeviceList())
        list->sigElementRegistered().connect(
            tCall<const kmva::cDMDataModel&, kmva::cAbstractNodeUI&>(*this,
                                                                     &tSelf::sltElementRegistered),
            1);
}

cGangItem::~cGangItem() = default;

bool cGangItem::isBound() const { return mDevice.get() != nullptr; }

kstd::tSharedObject<cProgUnit> cGangItem::device() const { return mDevice; }

bool cGangItem::wasDisconnected() const {
    return mDevice.get() ? mDevice->isDisconnected() : mLeftDisconnected;
}

void cGangItem::tryBind() {
    if (isBound())
        return;
    kmva::cDMDataModel* const list = tryDeviceList();
    if (!list)
        return;
    kmva::cAbstractNodeUI* const node = cEDNode::tryFindNode(mKey, *list);
    if (!node)
        return;
    kstd::tSharedObject<cProgUnit> device = tProgUnitNode(*node).value();
    // A gang never drives a gang: a gang among the members (this one, or one that holds
    // this one) would fan every request back into itself without end.
    if (device->isGangDevice())
        return;
    node->sigInvalid().connect(tCall<const kmva::cAbstractNodeUI&>(*this, &tSelf::sltNodeInvalid),
                               1);
    mpBoundNode = node;
    mDevice = device;
    mLeftDisconnected = false;
    // Kept for the failure that names the member once its device has gone.
    mShownName = knownDeviceText(*device);
    cProgUnit& d = *mDevice;
    d.sigEDDeviceStateChanged.connect(tCall<std::uint64_t, const kucs::cLIMessage&, std::uint32_t>(
                                          *this, &tSelf::proxySltDeviceStateChanged),
                                      1);
    d.sigEDReceiveMessage.connect(
        tCall<const tString&, const cByteArray&>(*this, &tSelf::proxySltSendMessage), 1);
    d.sigEDResourceRequest.connect(tCall<const tString&, const tString&, const cByteArray&>(
                                       *this, &tSelf::proxySltResourceRequest),
                                   1);
    d.sigEDResourceReceive.connect(tCall<const tString&, const tString&, const cByteArray&>(
                                       *this, &tSelf::proxySltResourceReceive),
                                   1);
    d.sigEDResourceChanged.connect(tCall<const tString&, const tString&, const cByteArray&>(
                                       *this, &tSelf::proxySltResourceChanged),
                                   1);
    d.sigEDResourceFetch.connect(
        tCall<const tString&, const tString&, cByteArray&>(*this, &tSelf::proxySltResourceFetch),
        1);
    d.sigEDResourceCheck.connect(tCall<tString&, bool&, const tString&, const cByteArray&>(
                                     *this, &tSelf::proxySltResourceCheck),
                                 1);
    d.sigEDReceiveActionState.connect(
        tCall<const tString&, const std::uint64_t&>(*this, &tSelf::proxySltSendActionState), 1);
    sigChanged(mIndex);
}

piVoid cGangItem::sltElementRegistered(const kmva::cDMDataModel&, kmva::cAbstractNodeUI&) {
    if (!isBound())
        tryBind();
    return {};
}

piVoid cGangItem::sltNodeInvalid(const kmva::cAbstractNodeUI& node) {
    // A node this member was bound to before keeps its connection; only the bound one counts.
    if (&node != mpBoundNode)
        return {};
    mpBoundNode = nullptr;
    if (cProgUnit* const d = mDevice.get()) {
        mLeftDisconnected = d->isDisconnected();
        // The device object may outlive its node: its reports no longer belong to the gang.
        for (krmi::cLocalSignalCore* signal :
             {static_cast<krmi::cLocalSignalCore*>(&d->sigEDDeviceStateChanged),
              static_cast<krmi::cLocalSignalCore*>(&d->sigEDReceiveMessage),
              static_cast<krmi::cLocalSignalCore*>(&d->sigEDResourceRequest),
              static_cast<krmi::cLocalSignalCore*>(&d->sigEDResourceReceive),
              static_cast<krmi::cLocalSignalCore*>(&d->sigEDResourceChanged),
              static_cast<krmi::cLocalSignalCore*>(&d->sigEDResourceFetch),
              static_cast<krmi::cLocalSignalCore*>(&d->sigEDResourceCheck),
              static_cast<krmi::cLocalSignalCore*>(&d->sigEDReceiveActionState)})
            signal->disconnect(*this);
    }
    mDevice = kstd::tSharedObject<cProgUnit>();
    sigChanged(mIndex);
    return {};
}

piVoid cGangItem::proxySltDeviceStateChanged(std::uint64_t, const kucs::cLIMessage&,
                                             std::uint32_t) {
    sigChanged(mIndex);
    return {};
}

piVoid cGangItem::proxySltSendMessage(const kstd::cAsciiString& sDocId,
                                      const cByteArray& baMessage) {
    mGang.sigSendMessage(sDocId, namedRecord(baMessage, mShownName));
    return {};
}

piVoid cGangItem::proxySltResourceRequest(const kstd::cAsciiString& sDocId,
                                          const kstd::cAsciiString& sResourceName,
                                          const cByteArray& ba) {
    mGang.sigResourceRequest(sDocId, sResourceName, ba);
    return {};
}

piVoid cGangItem::proxySltResourceReceive(const kstd::cAsciiString& sDocId,
                                          const kstd::cAsciiString& sResourceName,
                                          const cByteArray& ba) {
    mGang.sigResourceSend(sDocId, sResourceName, ba);
    return {};
}

piVoid cGangItem::proxySltResourceChanged(const kstd::cAsciiString& sDocId,
                                          const kstd::cAsciiString& sResourceName,
                                          const cByteArray& ba) {
    mGang.sigResourceChanged(sDocId, sResourceName, ba);
    return {};
}

piVoid cGangItem::proxySltResourceFetch(const kstd::cAsciiString& sDocId,
                                        const kstd::cAsciiString& sResourceName, cByteArray& ba) {
    mGang.sigResourceFetch(sDocId, sResourceName, ba);
    return {};
}

piVoid cGangItem::proxySltResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                                        const kstd::cAsciiString& sResourceName,
                                        const cByteArray& ba) {
    mGang.sigResourceCheck(sDocId, bo, sResourceName, ba);
    return {};
}

piVoid cGangItem::proxySltSendActionState(const kstd::cAsciiString& sDocId,
                                          const std::uint64_t& iState) {
    if (const cProgUnit* const d = mDevice.get())
        debugLine(cGangMemberUnit, __LINE__, "GANG ITEM (", d->name(), " / ", d->idString(), ": ",
                  "-> cGangItem::proxySltSendActionState: ", iState);
    sigActionState(sDocId);
    return {};
}
