// The form designer component: the control model and the editor window it opens.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorcomponent/ccomponent.h"

#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorwidget.h"
#include "mva2/kov_mva/view/cdvfiledialogfolders.h"

namespace kq4formdesigner {

namespace {
constexpr const char* cComponentUnit =
    "kovqt4components/src/q4kmvdialogeditor/qdialogeditorcomponent/ccomponent";
}

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : cKQ4AbstractComponent(mgr, frame), mModel(mgr, "Ctrl", kmva::cDMDataModel::RegisterAtRoot),
      mShowEditor("ShowEditor") {
    moduleInfo().setName("Kov Qt4 about");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Modelview dialog editor component.");
    mModel.addNode(mShowEditor);
    mShowEditor.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltShowEditor), 1);
    mModel.setComponent(*this);
}

cComponent::~cComponent() { mpEditor.reset(); }

piVoid cComponent::sltShowEditor() {
    if (mpEditor && !mpEditor->maybeDropChanges()) {
        // The user keeps the open form.
        mpEditor->show();
        mpEditor->raise();
        mpEditor->activateWindow();
        return {};
    }
    kpi::debugLine(cComponentUnit, __LINE__, "Removing the form editor window");
    keepLayout();
    mpEditor.reset();
    kpi::debugLine(cComponentUnit, __LINE__, "Creating the form editor window");
    cKQ4Application& application = app();
    mpEditor = std::make_unique<cQModelViewDialogEditorWidget>(
        application.kmvMgr(), application.liLocale(), application.globalKMVArgList());
    // Qt checks both layouts and takes nothing of one it cannot read.
    if (!mGeometry.isEmpty())
        (void)mpEditor->restoreGeometry(mGeometry);
    if (!mDocks.isEmpty())
        (void)mpEditor->restoreState(mDocks);
    mpEditor->show();
    return {};
}

void cComponent::keepLayout() {
    if (!mpEditor)
        return;
    mGeometry = mpEditor->saveGeometry();
    mDocks = mpEditor->saveState();
}

void cComponent::storeSettings(ksa::cAbstractSerializer& s) const {
    const QByteArray geometry = mpEditor ? mpEditor->saveGeometry() : mGeometry;
    const QByteArray docks = mpEditor ? mpEditor->saveState() : mDocks;
    s.newLabel("EditorGeometry").store(kstd::cAsciiString(geometry.toBase64().constData()));
    s.newLabel("EditorDocks").store(kstd::cAsciiString(docks.toBase64().constData()));
    kmva::storeFileDialogFolders(s, {cQModelViewDialogEditorWidget::cFormFiles});
}

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    const auto bytes = [&d](const char* label, QByteArray& out) {
        if (!d.tryFindLabel(label))
            return;
        kstd::cAsciiString text;
        d.load(text);
        out = QByteArray::fromBase64(QByteArray(text.c_str(), static_cast<qsizetype>(text.length())));
    };
    bytes("EditorGeometry", mGeometry);
    bytes("EditorDocks", mDocks);
    kmva::loadFileDialogFolders(d, {cQModelViewDialogEditorWidget::cFormFiles});
}

bool cComponent::applicationCloseAdvisable(cAbstractKovApp& /*app*/) {
    if (!mpEditor)
        return true;
    // A failed save is reported here: passed on, it would let the application quit.
    try {
        if (mpEditor->maybeDropChanges())
            return true;
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent(
            "kq4formdesigner::cComponent::applicationCloseAdvisable");
    }
    mpEditor->show();
    mpEditor->raise();
    mpEditor->activateWindow();
    return false;
}

} // namespace kq4formdesigner
