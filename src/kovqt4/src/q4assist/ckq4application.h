// cKQ4Application: the application object of the system with a graphical user interface. It
// is at once the Qt application, the framework's application (root, module manager and the
// component at 1:1) and the binding through which the Qt data-view manager finds the places
// that components offer. It runs the main work queue inside Qt's event loop, loads the
// application from its configuration step by step inside that loop, and catches every
// exception that escapes a Qt event handler.
#pragma once

#include "kov_app/cabstractkovapp.h"
#include "kov_app/ckovappconfig.h"
#include "kov_app/ckovapploader.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QApplication>
#include <exception>
#include <memory>

class QMenuBar;
class QToolBar;
class cKQ4KMVDataViewMgr;

namespace kmva {
class cDMDataModel;
class cDVFormBase;
} // namespace kmva
namespace kucs {
class cLIMessage;
class cString;
} // namespace kucs

// The application's own signal types, made once in the library.
namespace krmi {
extern template class tLocalSignalBase<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                       QToolBar*&>;
extern template class tLocalSignal<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                   QToolBar*&>;
extern template class tLocalSignalBase<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                       kstd::tSharedObject<QMenuBar>&>;
extern template class tLocalSignal<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                   kstd::tSharedObject<QMenuBar>&>;
} // namespace krmi

/// Owns the application locale (debug name "cKQ4AppLocale"), the Qt data-view manager, the
/// global form arguments, the data model "Application", the forms deployed from the setting
/// "uiDeploy", the start-up loader while loading runs and the repeating work that drives it
/// ("KQ4Application load from file."). Hands a cProcessEventsQt to the main work queue and
/// is the application-wide exception handler (cKQ4ExceptionHandler) while it lives. Every
/// signal may be emitted without a slot. Exactly one per process; main thread only.
///
/// Every exception caught at a Qt event handler or at an entry point of the Qt integration
/// ends alike: a framework exception goes to sigException (or, while the loader waits in
/// its error state, is dumped to the debug output and the application asks to quit); an
/// int is written with its errno text and the application goes on; a kstd::cAsciiString, a
/// C string, std::bad_alloc or any std::exception is written and ends the application
/// (notifyApplicationFatal); anything else too.
class cKQ4Application : public QApplication,
                        public cAbstractKovApp,
                        public cQ4KMVAbstractAppBinding {
public:
    /// Answered by the component that places tool bars: it takes the tool bar and sets the
    /// pointer to null.
    using tSigDeployToolBar =
        krmi::localSignal3<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&, QToolBar*&>;
    /// Answered by the components that offer menu bars.
    using tSigFindMenuBar =
        krmi::localSignal3<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                           kstd::tSharedObject<QMenuBar>&>;

    /// Every progress report of the start-up loader, passed on.
    krmi::localSignal1<piVoid, const cKovAppLoader&> sigInitProgress;
    /// Asks for an application component of a type the application does not know itself;
    /// the result is its address (invalid when nobody answers).
    krmi::localSignal1<kcs::cComponentAddr, const cKovAppConfig::cLoadableItem&>
        sigCreateAppComponent;

private:
    tSigFindWidget mSigFindWidget;
    tSigFindMenu mSigFindMenu;

public:
    /// Behind abDeployToolBar.
    tSigDeployToolBar abSigDeployToolBar;
    /// Behind abFindMenu.
    tSigFindMenuBar abSigFindMenuBar;

    /// The Qt application on argc and argv, the framework's application with an empty
    /// command line, the work queue inside Qt's loop, the data-view manager on the module
    /// manager at the application's address with this binding, the terminate handler. When
    /// no "XML-Config" extension is loaded, loads KCESAXmlSettings from
    /// "../lib/CoreExtensions/" or else "lib/CoreExtensions/" below the program's folder;
    /// neither there throws kstd::cRuntimeException "Unable to find XML-Config extension
    /// (KCESAXmlSettings)!".
    cKQ4Application(int& argc, char** argv);
    cKQ4Application(const cKQ4Application&) = delete;
    cKQ4Application& operator=(const cKQ4Application&) = delete;
    /// Removes all components, then the model, the data-view manager and the work queue's
    /// events object (the queue drops all its works), then the rest.
    ~cKQ4Application() override;

    /// Reads the application configuration fileName through "XML-Config" and schedules the
    /// loader, which a work runs step by step inside run(); a previous loader is replaced.
    /// Errors of reading pass to the caller and leave the previous loader.
    void loadFromFile(const kucs::cString& fileName);
    /// Runs Qt's event loop until something quits it, then drops the deployed forms and
    /// removes all components. Returns the loop's exit code.
    int run();
    /// Lets Qt process its pending events once.
    void processQtEvents();

    /// Unless force, asks the components whether the application may close (an exception
    /// of asking goes to sigException and counts as yes); quits the event loop when it may.
    /// Returns the decision.
    bool quitLater(bool force) override;

    /// The message translated with the application locale.
    [[nodiscard]] QString qtr(const kucs::cLIMessage& message) const;
    [[nodiscard]] cKQ4KMVDataViewMgr& kmvMgr() noexcept { return *mKmvMgr; }
    /// True while the start-up loader exists.
    [[nodiscard]] bool isInitializing() const noexcept { return mLoader.get() != nullptr; }
    /// The start-up loader while loading runs, else null.
    [[nodiscard]] cKovAppLoader* loader() noexcept { return mLoader.get(); }
    /// The loader's skipOperation / retryOperation; nothing once loading has ended.
    void skipInitializationStep() noexcept;
    void retryInitializationStep() noexcept;

    // The framework's application.
    [[nodiscard]] bool supportsDataViewManagement() const override;
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override;
    [[nodiscard]] kmva::cDMDataModel& appDataModel() override;
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() override;
    [[nodiscard]] const kmva::cDVDataViewArgList& globalKMVArgList() const override;
    [[nodiscard]] kucs::cLILocale& liLocale() override;
    /// Writes nothing: the user-interface settings come from the configuration only.
    void storeSettings(ksa::cAbstractSerializer& s) const override;
    /// Reads the optional "uiRootPath" (the form root), "uiParameters" (entries
    /// "name:context/model", each added to the global arguments for the component of that
    /// module context) and "uiDeploy" (contexts of "Form" and "Target", each form deployed
    /// there and kept). A missing component throws "UI-Parameter ... is invalid ..." wrapped
    /// in "No all UI parameters specified in application config file has been set!"; a
    /// failed deployment throws "Unable to deploy "<form>" to dock "<target>"!" with the
    /// cause.
    void loadSettings(ksa::cAbstractDeserializer& d) override;

    // The binding: each emits its signal with the requester, the place and an empty
    // handle and returns what the slots left there.
    kstd::tSharedObject<QMenuBar> abFindMenu(kcs::cAbstractComponent* component,
                                             const kstd::cAsciiString& place) override;
    kstd::tSharedObject<QMenu> abFindParentMenu(kcs::cAbstractComponent* component,
                                                const kstd::cAsciiString& place) override;
    kstd::tSharedObject<cKQ4AppWidget> abFindWidget(kcs::cAbstractComponent* component,
                                                    const kstd::cAsciiString& place) override;
    /// Emits abSigDeployToolBar without requester; true when a slot took the tool bar.
    bool abDeployToolBar(const kstd::cAsciiString& place, QToolBar* toolBar) override;
    tSigFindWidget& abSigFindWidget() override { return mSigFindWidget; }
    tSigFindMenu& abSigFindMenu() override { return mSigFindMenu; }

    /// One step of the loader; the loader is deleted and the work stopped once it has
    /// finished. An exception of the step passes on (to the exception handling).
    piVoid sltLoadApplicationStep();
    /// Emits sigInitProgress with loader.
    piVoid sltInitProgress(const cKovAppLoader& loader);
    /// Creates the application component of item: "DirectUI" a Qt component loaded from the
    /// module folder with a frame of a cKQ4Exchange pointer and the module parameters;
    /// "KMVAView" a view plug-in registered with the data-view manager (invalid address);
    /// any other type through sigCreateAppComponent. A failure of the first two throws the
    /// loader's "loading" error for the item with the cause.
    kcs::cComponentAddr sltLoadAppSpecificComponent(const cKovAppConfig::cLoadableItem& item);

protected:
    /// Writes "Closing application after fatal error." to standard error and quits the
    /// event loop.
    virtual void notifyApplicationFatal();

private:
    /// QApplication::notify; an exception that leaves it is handled here, then true.
    bool notify(QObject* receiver, QEvent* event) override;
    /// Handles the exception in flight by the table above; call inside a catch block only.
    void handleCurrentException() noexcept;
    /// Loads KCESAXmlSettings unless an "XML-Config" extension is there.
    void loadXmlConfigExtension();
    void loadUIParameters(ksa::cAbstractDeserializer& d);
    void loadUIDeploy(ksa::cAbstractDeserializer& d);

    kstd::tAutoPtr<cKovAppLoader> mLoader;
    kucs::cLILocale mLocale;
    kstd::tAutoPtr<cKQ4KMVDataViewMgr> mKmvMgr;
    kmva::cDVDataViewArgList mGlobalArgList;
    kstd::tAutoPtr<kmva::cDMDataModel> mAppDataModel;
    kstd::tVector<kstd::tSharedObject<kmva::cDVFormBase>> mDeployedForms;
    kpi::cWork mLoadWork;
    /// Hands the exceptions of the Qt integration's entry points to handleCurrentException:
    /// the handler interface is the lower file's, so the calls run one way.
    std::unique_ptr<cKQ4ExceptionHandler> mpHandler;
    cKQ4ExceptionHandler* mpPreviousHandler = nullptr;
    std::terminate_handler mPreviousTerminate = nullptr;
};
