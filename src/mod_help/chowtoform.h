// kguide::cHowToForm: the form that shows how a script opens a document for the current
// device and starts its actions, with the script examples filled in from the current
// document's model.
#pragma once

#include "kov_core/std/tarray.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

class cAbstractKovApp;

namespace kucs {
class cLILocale;
}

namespace kguide {

/// Owns a local model "Ctrl" (registered nowhere) with the read-only page nodes
/// "scrSelectCurrentDevice" and "scrStartDeviceAction", filled once at construction. Values
/// taken from the document (paths as ASCII with "?" for other characters, the model's name,
/// the names of the nodes of its sub-model "StartActions") are HTML-escaped; the action list
/// keeps its own markup. Cost: O(page size + action names). Main work queue only.
class cHowToForm {
public:
    using tBytes = kstd::tArray<char>;
    using tPageNode = kmva::tGenericNode<tBytes, kmva::cIndexModelProperties>;

    /// The form, relative to the forms root.
    static constexpr const char* cForm = "Help/frmHowToInRemoteControl.xui";

    /// The model the application's global form argument "thisDocument" refers to, or null.
    [[nodiscard]] static kmva::cDMDataModel* currentDocument(cAbstractKovApp& app);

    /// Fills the select page from document (page B without one) and the action page for its
    /// job node "Job.sAction" with the actions its sub-model "StartActions" names, else the
    /// job's commands (without a job node a page saying so; page B without a document). The
    /// examples use no include: remote scripts have no include paths. A node
    /// "relDocumentScriptPath" or
    /// "scriptFileName" that is not a string node raises the incompatible-models error.
    /// The pages' comments are in the language of locale (in English without one).
    explicit cHowToForm(kmva::cDMDataModel* document, const kucs::cLILocale* locale = nullptr);
    cHowToForm(const cHowToForm&) = delete;
    cHowToForm& operator=(const cHowToForm&) = delete;
    ~cHowToForm();

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] const tBytes& selectPage() const { return mSelect.value(); }
    [[nodiscard]] const tBytes& actionPage() const { return mAction.value(); }

    /// Runs the form modally with the model as its argument "Ctrl" and returns its result;
    /// a missing or broken form file raises the form layer's error.
    unsigned int exec();

private:
    kmva::cDMDataModel mModel;
    tPageNode mSelect;
    tPageNode mAction;
};

} // namespace kguide
