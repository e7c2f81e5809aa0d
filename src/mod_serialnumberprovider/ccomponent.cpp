// The serial-number provider component: its control model, the document manager's signals,
// device items per (device, document) and the device lookup in the device manager's list.
#include "mod_serialnumberprovider/ccomponent.h"

#include "mod_serialnumberprovider/ccsvserial.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/tsharedobject.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvfiledialogfolders.h"

#include <algorithm>
#include <cassert>

namespace ksnp {

namespace {

constexpr const char* cSourceFile = "ccomponent.cpp";
const kcs::cComponentAddr cAnyProvider(0, 0);

using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

void trace(unsigned int line, const char* text) { kpi::debugLine(cSourceFile, line, text); }

} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame),
      mCtrl(mgr, "Ctrl", kmva::cDMDataModel::RegisterAtRoot) {
    using tSelf = cComponent;
    moduleInfo().setName("lcSerialNoSource");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Component which provides serial numbers.");
    // The dialog configures the current document: none is open yet.
    mShowSerialConfigDialog.properties().setEnabled(false);
    mCtrl.addNode(mShowSerialConfigDialog);
    mCtrl.addNode(mShowSerialCSVFileDlg);
    mCtrl.addNode(mOKSerialProviderConfig);
    mCtrl.setComponent(*this);
    mShowSerialConfigDialog.sigChanged().connect(
        krmi::slotCall(*this, &tSelf::sltShowSerialConfigDialog), 1);
    mShowSerialCSVFileDlg.sigChanged().connect(
        krmi::slotCall(*this, &tSelf::sltShowSerialCSVFileDlg), 1);
    mOKSerialProviderConfig.sigChanged().connect(
        krmi::slotCall(*this, &tSelf::sltOKSerialProviderConfig), 1);

    using S = const kucs::cString&;
    krmi::cDirectSlotCall7<tSelf, piVoid, S, S, S, S, S, S, const cByteArray&>(
        *this, &tSelf::sltResourceRequest)
        .exportSlot("sltResourceRequest", "");
    krmi::cDirectSlotCall3<tSelf, piVoid, S, S, S>(*this, &tSelf::sltNewDocument)
        .exportSlot("sltNewDocument", "");
    krmi::cDirectSlotCall2<tSelf, piVoid, S, S>(*this, &tSelf::sltDocumentWillClose)
        .exportSlot("sltDocumentWillClose", "");

    kcs::cAbstractComponent& docMgr = mgr.findComponent(kstd::cAsciiString("DocumentManager"));
    docMgr.findSignal("sigNewDocumentCreated")
        .connect(*this, "sltNewDocument", krmi::cAbstractSignal::Resolving);
    docMgr.findSignal("sigDocumentWillClose")
        .connect(*this, "sltDocumentWillClose", krmi::cAbstractSignal::Resolving);
    docMgr.findSignal("sigResourceRequest")
        .connect(*this, "sltResourceRequest", krmi::cAbstractSignal::Resolving);

    maprSerialHandler.reset(new cCSVSerial(mgr, mCtrl));
}

cComponent::~cComponent() = default;

void cComponent::storeSettings(ksa::cAbstractSerializer& s) const {
    kmva::storeFileDialogFolders(s, {cCSVSerial::cSerialFiles});
}

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    kmva::loadFileDialogFolders(d, {cCSVSerial::cSerialFiles});
}

cProgUnit* cComponent::findDevice(const kstd::cAsciiString& internKey) {
    cAbstractKovApp& app = moduleMgr().app();
    kmva::cDMDataModel* list =
        app.dataViewMgr().tryResolveParameter("ProgUnitMgr.ProgUnitList", app.globalKMVArgList());
    if (list == nullptr)
        return nullptr;
    for (kmva::cAbstractNodeUI* node : list->lstNodes()) {
        const tProgUnitNode view(*node);
        const kstd::tSharedObject<cProgUnit>& device = view.value();
        assert(device.get() != nullptr && "soED");
        // A lost device may still be listed beside the one that connected again.
        if (!device->isLost() && cProgUnit::createInternKey(*device) == internKey)
            return device.get();
    }
    return nullptr;
}

piVoid cComponent::sltNewDocument(const kucs::cString& sDocId, const kucs::cString& sDocPath,
                                  const kucs::cString& title) {
    const char* plus = "++++++++++++++++++++++++++++++++++++++++";
    trace(__LINE__, plus);
    trace(__LINE__, "++++ cComponent::sltNewDocument ++++");
    trace(__LINE__, plus);
    kpi::debugLine(cSourceFile, __LINE__, "+++++++++++++ sDocPath : ", sDocPath.ascii('?').c_str());
    kpi::debugLine(cSourceFile, __LINE__, "+++++++++++++ sDocId : ", sDocId.ascii('?').c_str());
    mOpenDocuments.push_back(sDocId.ascii('?'));
    mShowSerialConfigDialog.properties().setEnabled(true);

    // Items whose device has gone; one pass keeps the others in order.
    kstd::tPtrVector<cEDItem>& items = mEDItems.items();
    for (unsigned int i = 0; i < items.size();) {
        if (findDevice(items[i]->internKey()) != nullptr)
            ++i;
        else
            static_cast<void>(items.take(i)); // the item goes with its holder
    }

    cAbstractKovApp& app = moduleMgr().app();
    kmva::cDMDataModel* doc = app.dataViewMgr().tryFindModel(sDocPath.ascii('?'),
                                                             app.globalKMVArgList(), cAnyProvider);
    if (doc == nullptr)
        return {};
    cCSVSerial::prepareDocumentModel(*doc, title);
    kmva::cDMDataModel& use = doc->codModel("externCtrl.serialNumber", kmva::cDMDataModel::CodReuse);
    tBoolNode& boUse = use.codNode<tBoolNode>("boUse", kmva::cDMDataModel::CodReuse);
    boUse.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltSerialUseChanged), 1);
    return {};
}

piVoid cComponent::sltResourceRequest(const kucs::cString& docId, const kucs::cString& document,
                                      const kucs::cString& documentModel,
                                      const kucs::cString& sResourceName,
                                      const kucs::cString& resourceTypeName,
                                      const kucs::cString& boundNodeName,
                                      const cByteArray& request) {
    trace(__LINE__, "++++ lcSerialNoSource:cComponent::sltResourceRequest ++++");
    if (!(sResourceName == kucs::cString("serialDataBuffer")))
        return {};
    trace(__LINE__, "cComponent::sltResourceRequest: sResourceName == serialDataBuffer");
    ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(request, 0)};
    cTransferHeader header;
    header.deserialize(in);
    if (!header.isDeserialized())
        return {};
    const kstd::cAsciiString key =
        cProgUnit::createInternKey(header.edInfoType(), header.edInfoID(), header.edInfoCustom());
    const kstd::cAsciiString id = docId.ascii('?');
    const kstd::cAsciiString model = documentModel.ascii('?');
    cProgUnit* const device = findDevice(key);
    if (!mEDItems.contains(key, id, model)) {
        if (device == nullptr)
            cSerialNoExceptions::throwWithText("$KTR$Can not find ProgUnit: %s%.", key);
        kstd::tAutoPtr<cEDItem> item(new cEDItem(key, id, model, maprSerialHandler.get()));
        item->connectTo(*device);
        mEDItems.add(item);
    } else if (device != nullptr) {
        // A device that connected again is a new object under the same key: the numbers the
        // old one took stay pending, no result of the new one marks them.
        const bool same = mEDItems.find(key, id, model).connectTo(*device);
        if (!same && maprSerialHandler.get() != nullptr)
            maprSerialHandler->proxySltDeviceLost(key, id);
    }
    cEDItem& item = mEDItems.find(key, id, model);
    if (maprSerialHandler.get() == nullptr) {
        mEDItems.removeByDocId(id);
        cSerialNoExceptions::throwPlain("$KTR$No handler for serialDataBuffer request.");
    }
    maprSerialHandler->resourceRequest(&item, document, documentModel, sResourceName,
                                       resourceTypeName, boundNodeName);
    return {};
}

piVoid cComponent::sltDocumentWillClose(const kucs::cString& sDocId,
                                        const kucs::cString& sDocPath) {
    trace(__LINE__, "++++ lcSerialNoSource:cComponent::sltDocumentWillClose ++++");
    const kstd::cAsciiString id = sDocId.ascii('?');
    if (const auto open = std::find(mOpenDocuments.begin(), mOpenDocuments.end(), id);
        open != mOpenDocuments.end())
        mOpenDocuments.erase(open);
    mShowSerialConfigDialog.properties().setEnabled(!mOpenDocuments.empty());
    if (maprSerialHandler.get() != nullptr)
        maprSerialHandler->documentWillClose(id, sDocPath.ascii('?'));
    if (mEDItems.findByDocId(id) != nullptr)
        mEDItems.removeByDocId(id);
    return {};
}

piVoid cComponent::sltShowSerialConfigDialog() {
    assert(maprSerialHandler.get() != nullptr && "maprSerialHandler");
    trace(__LINE__, "*** cComponent::sltShowSerialConfigDialog ***");
    maprSerialHandler->showSerialConfigDialog();
    return {};
}

piVoid cComponent::sltShowSerialCSVFileDlg() {
    assert(maprSerialHandler.get() != nullptr && "maprSerialHandler");
    auto* csv = dynamic_cast<cCSVSerial*>(maprSerialHandler.get());
    assert(csv != nullptr && "p");
    csv->showCSVFileDialog();
    return {};
}

piVoid cComponent::sltOKSerialProviderConfig() {
    assert(maprSerialHandler.get() != nullptr && "maprSerialHandler");
    trace(__LINE__, "cComponent::sltOKSerialProviderConfig");
    maprSerialHandler->okSerialProviderConfig();
    return {};
}

piVoid cComponent::sltSerialUseChanged() {
    assert(maprSerialHandler.get() != nullptr && "maprSerialHandler");
    maprSerialHandler->serialUseChanged();
    return {};
}

} // namespace ksnp
