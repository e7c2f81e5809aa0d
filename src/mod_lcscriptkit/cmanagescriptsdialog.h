// cManageScriptsDialog: pick a script of the tools menu and run it ("Run").
#pragma once

#include "mod_lcscriptkit/cscriptpickdialog.h"

namespace kscript {

/// The pick dialog with the accept node "Run" and the form "scriptKit/uiFrmManageScripts.xui".
class cManageScriptsDialog : public cScriptPickDialog {
public:
    cManageScriptsDialog(cComponent& component, kmva::cDMDataModel& scripts)
        : cScriptPickDialog(component, scripts, "Run", "scriptKit/uiFrmManageScripts.xui") {}
};

} // namespace kscript
