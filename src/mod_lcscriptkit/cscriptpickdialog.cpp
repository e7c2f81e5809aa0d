// The pick dialogs of the script tools: the model the form binds to, the documentation of the
// focused script and accepting it.
#include "mod_lcscriptkit/cscriptpickdialog.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "mod_lcscriptkit/ccomponent.h"
#include "mod_lcscriptkit/cscriptheader.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

namespace kscript {

namespace {

using tSelf = cScriptPickDialog;

} // namespace

cScriptPickDialog::cScriptPickDialog(cComponent& component, kmva::cDMDataModel& scripts,
                                     const char* acceptName, const char* formFile)
    : mpComponent(&component), mpScripts(&scripts), mAccept(acceptName), mpFormFile(formFile) {
    mAccept.properties().setEnabled(false);
    mScriptDocumentation.properties().setWritable(false);
    for (kmva::cAbstractNodeUI* node : {static_cast<kmva::cAbstractNodeUI*>(&mAccept),
                                        static_cast<kmva::cAbstractNodeUI*>(&mRescan),
                                        static_cast<kmva::cAbstractNodeUI*>(&mSelectedPath),
                                        static_cast<kmva::cAbstractNodeUI*>(&mFocusedPath),
                                        static_cast<kmva::cAbstractNodeUI*>(&mScriptDocumentation),
                                        static_cast<kmva::cAbstractNodeUI*>(&mAutoStartScript),
                                        static_cast<kmva::cAbstractNodeUI*>(&mExpandTree),
                                        static_cast<kmva::cAbstractNodeUI*>(&mCollapseTree)})
        mCtrl.addNode(*node);
    mAccept.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltAccept), 1);
    mSelectedPath.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltAccept), 1);
    mRescan.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltRescan), 1);
    mFocusedPath.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltFocusedPath), 1);
}

cScriptPickDialog::~cScriptPickDialog() = default;

void cScriptPickDialog::showAutoStart() {
    kucs::cLIMessage text;
    const kucs::cString path = mpComponent->autoStartScript();
    if (path == kucs::cString()) {
        text << "$KTR$No script starts automatically.";
    } else {
        kucs::cString name = mpComponent->menuNameOf(path);
        if (name == kucs::cString())
            name = path;
        text << "$KTR$Starts automatically: %name%" << name;
    }
    mAutoStartScript = mpComponent->moduleMgr().app().liLocale().translate(text);
}

void cScriptPickDialog::show() {
    showAutoStart();
    mForm.setParameter("Ctrl", mCtrl);
    mForm.setParameter("Scripts", *mpScripts);
    mForm.loadFromFile(mpFormFile);
    mForm.sigShown.connect(krmi::slotCall(*this, &tSelf::sltShown), 1);
    (void)mForm.exec();
}

piVoid cScriptPickDialog::sltShown() {
    mExpandTree.submit();
    return {};
}

piVoid cScriptPickDialog::sltAccept() {
    // Also for "SelectedPath": the focused item is what gets accepted.
    const kstd::cAsciiString path = mFocusedPath.value().ascii('?');
    if (mpComponent->scriptPathOf(path) == kucs::cString())
        return {};
    mResult = path;
    mForm.close(2);
    return {};
}

piVoid cScriptPickDialog::sltRescan() {
    mpComponent->rescan();
    showAutoStart();
    mExpandTree.submit();
    return {};
}

piVoid cScriptPickDialog::sltFocusedPath() {
    mScriptDocumentation.object() = kucs::cString();
    bool enable = false;
    const kstd::cAsciiString path = mFocusedPath.value().ascii('?');
    kmva::cDMDataModel* item = mpScripts->tryFindModel(path, kcs::cComponentAddr(0, 0));
    // An empty path names "Scripts" itself, which is no item.
    if (item == nullptr || item == mpScripts) {
        mForm.argList().unsetParameter("CurrentScript");
    } else {
        mForm.setParameter("CurrentScript", *item);
        if (kmva::cAbstractNodeUI* file = cComponent::itemNode(*item, "scriptFilePath")) {
            kucs::cString documentation;
            cAbstractKovApp& app = mpComponent->moduleMgr().app();
            const kstd::cAsciiString locale = app.liLocale().fileName().ascii('?');
            if (!readDocumentation(tStringNode(*file).value(), documentation,
                                   languageOfLocaleFile({locale.c_str(), locale.length()}))) {
                documentation =
                    app.liLocale().translate(
                    kstd::cAsciiString("$KTR$This script has no documentation."));
            }
            mScriptDocumentation.object() = documentation;
            enable = true;
        }
    }
    mAccept.properties().setEnabled(enable);
    mScriptDocumentation.submit();
    return {};
}

} // namespace kscript
