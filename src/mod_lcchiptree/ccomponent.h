// The device-tree component "DeviceTree" (library lcChipTree): where the chip database lies,
// the device-tree reader published for the view, the two scan settings, and the dialog that
// writes the database's index file.
#pragma once

#include "lib_dochost/ifdochost/cdocmgractionmanagerinterface.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <memory>

class cDeviceTreeReader;

namespace kcs {
class cInterfaceDep;
}
namespace ksa {
class cReferenceFrame;
}
namespace kmva {
class cDVForm;
}

namespace kchiptree {

/// Owns the reader (published as the source side of "DeviceTreeUI-Interface"), the document
/// action interface (published first; it carries the database root and the document
/// requests), the dependency that connects that interface to the document manager, and the
/// data model "lcChipTree" with the nodes "Progress", "ProgressMessage", "CreateIndex",
/// "CheckConsistency" and "UseIndex". A relative database root lies below the program's
/// folder. Main work queue only.
class cComponent : public kcs::cAbstractComponent {
public:
    using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
    using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

    /// The dialog of the index generation, below the forms root.
    static constexpr const char* cIndexForm = "lcChipTree/frmGenerateIndex.xui";

    /// Reads the module parameters: a binary record that, unless empty, must hold "DBRoot"
    /// (text; a missing label throws the deserializer's error and the component is not
    /// made) and may hold "CheckConsistency", "UseIndex" (bool, written into the nodes
    /// without submitting) and "CustomDevicesRoot" (text). Defaults: "db", no custom root.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    ~cComponent() override;

    /// Labels "CheckConsistency" and "UseIndex" with the nodes' values.
    void storeSettings(ksa::cAbstractSerializer& s) const override;
    /// Each of the two labels that is present goes into its node, which is submitted.
    void loadSettings(ksa::cAbstractDeserializer& d) override;
    /// Hands both node values to the reader, which may scan from then on.
    void applySettings() override;

    /// Writes the index file of dbRoot while form runs: counts the definition files, then
    /// scans them with UseIndex and CheckConsistency off, setting progress to the percentage
    /// of devices made, and saves the index. Runs the main work queue between the steps and
    /// stops without writing when form has closed, or when no definition file is found.
    /// Errors of a step pass on; nothing is written then.
    static void generateIndex(kcs::cModuleMgr& mgr, const kucs::cString& dbRoot,
                              kmva::cDVForm& form, tIntNode& progress);

    [[nodiscard]] cDeviceTreeReader& reader() const noexcept { return *mpReader; }
    [[nodiscard]] cDocMgrActionManagerInterface& docActions() noexcept { return mDocActions; }
    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    /// The database root as the reader uses it.
    [[nodiscard]] const kucs::cString& dbRoot() const noexcept { return mDBRoot; }
    /// The custom devices root as the reader uses it; empty for none.
    [[nodiscard]] const kucs::cString& customDevicesRoot() const noexcept { return mCustomRoot; }
    /// The index dialog while it runs, else null.
    [[nodiscard]] kmva::cDVForm* currentDialog() const noexcept { return mpDialog; }

private:
    /// "CreateIndex" changed: runs the index dialog (unless it is running).
    piVoid sltCreateIndex();
    /// The dialog is shown: generates the index.
    piVoid sltGenerate();
    void readParameters(ksa::cReferenceFrame& frame);

    kmva::cDMDataModel mModel;
    tIntNode mProgress{"Progress", 0};
    tStringNode mProgressMessage{"ProgressMessage"};
    tVoidNode mCreateIndex{"CreateIndex"};
    tBoolNode mCheckConsistency{"CheckConsistency", false};
    tBoolNode mUseIndex{"UseIndex", true};
    cDocMgrActionManagerInterface mDocActions;
    kucs::cString mDBRoot;
    kucs::cString mCustomRoot;
    std::unique_ptr<cDeviceTreeReader> mpReader;
    std::unique_ptr<kcs::cInterfaceDep> mpDocMgrDep;
    kmva::cDVForm* mpDialog = nullptr; ///< the index dialog while it runs
};

} // namespace kchiptree
