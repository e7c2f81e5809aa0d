// cAskRestartDialog: asks before a running tools script is replaced by a new one.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

namespace kucs {
class cString;
}

namespace kscript {

/// Holds nothing; ask builds the form's model for one question.
class cAskRestartDialog : public krmi::cConnectable {
public:
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

    /// Runs "scriptKit/frmAskBeforeKill.xui" with the model "dm" as "Ctrl": the question
    /// "txtAskBeforeKillUserToolsScript" naming runningScript and the component's node
    /// cancelBeforeStartNew, which the form may set. True when the user agreed (a non-zero
    /// result). Errors of the form pass on.
    bool ask(tBoolNode& cancelBeforeStartNew, const kucs::cString& runningScript);
};

} // namespace kscript
