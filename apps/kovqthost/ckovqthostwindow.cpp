// The Qt host's main window: its places for the application, its form argument and its
// geometry file.
#include "kovqthost/ckovqthostwindow.h"

#include "kov_app/ckovapploader.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kovhost/ckovhostoptions.h"
#include "kovhost/ckovhostprint.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4mainwindow.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QToolBar>

namespace {

constexpr const char* cProgram = "kovqthost";
/// The form argument of the window's control model.
constexpr const char* cWindowArgument = "MainWindow";

} // namespace

kucs::cString cKovQtHostWindow::settingsFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return {};
    return qstr(folder + QStringLiteral("/kovqthost/window.xml"));
}

cKovQtHostWindow::cKovQtHostWindow(cKQ4Application& app, const cKovHostOptions& options)
    : mApp(app), mSettingsFile(settingsFile()),
      mpWindow(
          std::make_unique<cKQ4MainWindow>(app.kmvMgr(), app.liLocale(), options.windowTitle)) {
    // The places that the device tree and the message view ask for.
    mpWindow->setLDockName("DeviceTreeParent");
    mpWindow->setBDockName("MessageLogParent");
    if (options.mdi)
        mpWindow->setupMDI();
    mpWindow->setExitOnClose(options.exitOnClose);
    mMenuBar = *mpWindow->menuBar();
    mApp.globalKMVArgList().setParameter(cWindowArgument, mpWindow->ctrlModel());
    mApp.abSigFindWidget().connect(krmi::slotCall(*this, &cKovQtHostWindow::sltFindWidget), 1);
    mApp.abSigFindMenu().connect(krmi::slotCall(*this, &cKovQtHostWindow::sltFindMenu), 1);
    mApp.abSigFindMenuBar.connect(krmi::slotCall(*this, &cKovQtHostWindow::sltFindMenuBar), 1);
    mApp.abSigDeployToolBar.connect(krmi::slotCall(*this, &cKovQtHostWindow::sltDeployToolBar), 1);
    mApp.liLocale().sigLocaleChanged.connect(
        krmi::slotCall(*this, &cKovQtHostWindow::sltLanguageChanged), 1);
    mApp.sigInitProgress.connect(krmi::slotCall(*this, &cKovQtHostWindow::sltProgress), 1);
    if (!mSettingsFile.empty() && QFileInfo::exists(qstr(mSettingsFile))) {
        try {
            kstd::tAutoPtr<ksa::cAbstractDeserializer> d =
                kpi::system().coreExtensionMgr.createDeserializer("XML-Config", mSettingsFile);
            d->findLabel(cWindowArgument);
            mpWindow->loadGeometry(*d);
        } catch (const kstd::cAbstractException& e) {
            kovHostPrintError(stderr, e, cProgram);
        }
    }
    mpWindow->applyGeometry();
}

cKovQtHostWindow::~cKovQtHostWindow() {
    mApp.globalKMVArgList().removeParameter(cWindowArgument);
    mMenuBar.invalidateObject();
    mpWindow.reset();
}

void cKovQtHostWindow::saveGeometry() const {
    if (mSettingsFile.empty())
        return;
    try {
        (void)QDir().mkpath(QFileInfo(qstr(mSettingsFile)).absolutePath());
        kstd::tAutoPtr<ksa::cAbstractSerializer> s =
            kpi::system().coreExtensionMgr.createSerializer("XML-Config", "Settings");
        s->newLabel(cWindowArgument);
        ksa::cContext geometry(s->newContext("Geometry"));
        mpWindow->storeGeometry(*s);
        geometry.release();
        s->storeToFile(mSettingsFile);
    } catch (const kstd::cAbstractException& e) {
        kovHostPrintError(stderr, e, cProgram);
    }
}

piVoid cKovQtHostWindow::sltFindWidget(kcs::cAbstractComponent*, const kstd::cAsciiString& place,
                                       kstd::tSharedObject<cKQ4AppWidget>& result) {
    if (result.null())
        result = mpWindow->getWidget(place);
    return {};
}

piVoid cKovQtHostWindow::sltFindMenu(kcs::cAbstractComponent*, const kstd::cAsciiString& place,
                                     kstd::tSharedObject<QMenu>& result) {
    if (result.null())
        result = mpWindow->tryFindMenu(place);
    return {};
}

piVoid cKovQtHostWindow::sltFindMenuBar(kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                        kstd::tSharedObject<QMenuBar>& result) {
    if (result.null())
        result = mMenuBar;
    return {};
}

piVoid cKovQtHostWindow::sltDeployToolBar(kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                          QToolBar*& toolBar) {
    if (toolBar != nullptr) {
        mpWindow->addToolBar(toolBar);
        toolBar = nullptr;
    }
    return {};
}

piVoid cKovQtHostWindow::sltLanguageChanged() {
    mpWindow->languageChanged();
    return {};
}

piVoid cKovQtHostWindow::sltProgress(const cKovAppLoader& loader) {
    if (!loader.isError() && loader.state() == cKovAppLoader::Finished)
        mpWindow->applyDockLayout();
    return {};
}
