// The serial-number provider component "lcSerialNoSource": ties the CSV serial-number source to
// the document manager's documents and resource requests and to the devices' action states.
#pragma once

#include "mod_serialnumberprovider/cabstractserialhandler.h"
#include "mod_serialnumberprovider/ceditem.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "lib_progunit/ifprogunit/progunittypes.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <vector>

class cProgUnit;
namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
class cReferenceFrame;
} // namespace ksa

namespace ksnp {

/// Owns the control model "Ctrl" with its three command nodes, the one serial handler (a
/// cCSVSerial) and the device items. Finds the document manager under the module context
/// "DocumentManager" at construction (which fails without it) and connects its three
/// signals by name. Main work queue only; slot failures pass back to the emitter.
class cComponent : public kcs::cAbstractComponent {
public:
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    ~cComponent() override;

    /// Never offered to other processes.
    [[nodiscard]] bool explicitLocal() const override { return true; }
    /// The folder the serial-number file dialog starts in.
    void storeSettings(ksa::cAbstractSerializer& s) const override;
    void loadSettings(ksa::cAbstractDeserializer& d) override;

    /// Published: a device's resource request of a document; only "serialDataBuffer" with a
    /// transfer header is served.
    piVoid sltResourceRequest(const kucs::cString& docId, const kucs::cString& document,
                              const kucs::cString& documentModel,
                              const kucs::cString& sResourceName,
                              const kucs::cString& resourceTypeName,
                              const kucs::cString& boundNodeName, const cByteArray& request);
    /// Published: a document was created; prepares its serial configuration (with its
    /// title) and "boUse". "ShowSerialConfigDialog" is enabled while a document is open.
    piVoid sltNewDocument(const kucs::cString& sDocId, const kucs::cString& sDocPath,
                          const kucs::cString& title);
    /// Published: a document is about to close.
    piVoid sltDocumentWillClose(const kucs::cString& sDocId, const kucs::cString& sDocPath);

    [[nodiscard]] cAbstractSerialHandler& handler() const { return *maprSerialHandler; }
    [[nodiscard]] cEDItems& edItems() noexcept { return mEDItems; }
    [[nodiscard]] kmva::cDMDataModel& ctrlModel() noexcept { return mCtrl; }

private:
    using tCommandNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

    piVoid sltShowSerialConfigDialog();
    piVoid sltShowSerialCSVFileDlg();
    piVoid sltOKSerialProviderConfig();
    piVoid sltSerialUseChanged();
    /// The connected device with that key (a lost one is not), or null.
    [[nodiscard]] cProgUnit* findDevice(const kstd::cAsciiString& internKey);

    kmva::cDMDataModel mCtrl;
    tCommandNode mShowSerialConfigDialog{"ShowSerialConfigDialog"};
    tCommandNode mShowSerialCSVFileDlg{"ShowSerialCSVFileDlg"};
    tCommandNode mOKSerialProviderConfig{"OKSerialProviderConfig"};
    kstd::tAutoPtr<cAbstractSerialHandler> maprSerialHandler;
    cEDItems mEDItems;
    /// The ids of the open documents.
    std::vector<kstd::cAsciiString> mOpenDocuments;
};

} // namespace ksnp
