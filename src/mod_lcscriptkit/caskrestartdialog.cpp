// The question before a running tools script is replaced.
#include "mod_lcscriptkit/caskrestartdialog.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/view/cdvform.h"

namespace kscript {

bool cAskRestartDialog::ask(tBoolNode& cancelBeforeStartNew, const kucs::cString& runningScript) {
    kmva::cDMDataModel dm("dm");
    kucs::cLIMessage question;
    question << "$KTR$txtAskBeforeKillUserToolsScript %currentScript%" << runningScript;
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> text(
        "txtAskBeforeKillUserToolsScript", kpi::system().app().liLocale().translate(question));
    dm.addNode(text);
    // The form may set it, so that later runs replace a running script without asking.
    dm.addNode(cancelBeforeStartNew);
    kmva::cDVForm form;
    form.loadFromFile("scriptKit/frmAskBeforeKill.xui");
    form.setParameter("Ctrl", dm);
    return form.exec() != 0;
}

} // namespace kscript
