// kinfo::cComponent: the about box "lcInfo". Writing its node "ShowAbout" reads the version
// history file and runs the about form on the about text and the tree of module versions.
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

namespace ksa {
class cReferenceFrame;
}

namespace kinfo {

/// Owns the model "Ctrl" (registered at the view manager's root) with the command node
/// "ShowAbout", and the path of the version history file: "res/quillon-vsh" in the program's
/// folder unless a host or test chose another. Main work queue only.
class cComponent : public kcs::cAbstractComponent {
public:
    using tCommandNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

    /// The about form, relative to the forms root.
    static constexpr const char* cAboutForm = "About/frmAbout.xui";

    /// Reads no parameters. The program's folder unknown to the system throws the
    /// platform's failure.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    ~cComponent() override;

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] tCommandNode& showAbout() noexcept { return mShowAbout; }
    [[nodiscard]] const kucs::cString& versionFile() const noexcept { return msVersionFile; }
    void setVersionFile(const kucs::cString& path) { msVersionFile = path; }

    /// Reads the version history file (its failures pass, no form shows) and runs the about
    /// form modally with the about model as its argument "Ctrl". A view manager that
    /// suppresses the GUI runs no form: the about text goes to the debug output instead.
    void showAboutBox();

private:
    piVoid sltShowAbout();

    kmva::cDMDataModel mModel;
    tCommandNode mShowAbout;
    kucs::cString msVersionFile;
};

} // namespace kinfo
