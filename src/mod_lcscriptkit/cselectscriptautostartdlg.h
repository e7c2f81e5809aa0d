// cSelectScriptAutoStartDlg: pick the script that runs when the application has started.
#pragma once

#include "mod_lcscriptkit/cscriptpickdialog.h"

namespace kscript {

/// The pick dialog with the accept node "SelectAutoStart" and the form
/// "scriptKit/uiFrmSelectAutoStartScript.xui".
class cSelectScriptAutoStartDlg : public cScriptPickDialog {
public:
    cSelectScriptAutoStartDlg(cComponent& component, kmva::cDMDataModel& scripts)
        : cScriptPickDialog(component, scripts, "SelectAutoStart",
                            "scriptKit/uiFrmSelectAutoStartScript.xui") {}
};

} // namespace kscript
