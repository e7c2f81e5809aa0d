// kq4formdesigner::cComponent: the form designer component "KQ4KMVFormDesigner". It publishes
// the model "Ctrl" whose trigger node "ShowEditor" opens the form editor window.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QByteArray>
#include <memory>

class cQModelViewDialogEditorWidget;

namespace kq4formdesigner {

/// Owns the model "Ctrl" (registered at the root), its node "ShowEditor" and the editor
/// window, if one is open. Each trigger replaces the window by a new one with an empty form;
/// a window with unsaved changes asks first, and stays when the user cancels; so does the
/// application's exit. The window's size and place and its docks are kept in the settings
/// (and for the next window), as is the folder last used for forms. Main work queue only.
class cComponent : public cKQ4AbstractComponent {
public:
    using tTriggerNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

    /// Reads no parameters.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    /// The editor window, then the node, then the model.
    ~cComponent() override;

    /// The change handler of "ShowEditor". Exceptions of building the window pass on; the
    /// old window is gone then.
    piVoid sltShowEditor();
    /// False while the open editor holds unsaved changes that the user keeps (Cancel, or a
    /// Save that was cancelled or failed; a failure goes to the exception handler); Save and
    /// Discard let the application close.
    [[nodiscard]] bool applicationCloseAdvisable(cAbstractKovApp& app) override;
    /// "EditorGeometry" and "EditorDocks" (the window's, Base64), then the forms folder.
    void storeSettings(ksa::cAbstractSerializer& s) const override;
    /// Reads what storeSettings wrote; missing labels change nothing, and a window layout
    /// that Qt does not take is left out when the window opens.
    void loadSettings(ksa::cAbstractDeserializer& d) override;

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] tTriggerNode& showEditorNode() noexcept { return mShowEditor; }
    /// The open editor window, or null.
    [[nodiscard]] cQModelViewDialogEditorWidget* editor() const noexcept { return mpEditor.get(); }

private:
    kmva::cDMDataModel mModel;
    tTriggerNode mShowEditor;
    /// Keeps the open window's layout for the next one.
    void keepLayout();

    std::unique_ptr<cQModelViewDialogEditorWidget> mpEditor;
    QByteArray mGeometry;
    QByteArray mDocks;
};

} // namespace kq4formdesigner
