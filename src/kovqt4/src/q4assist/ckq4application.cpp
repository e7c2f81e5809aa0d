// The Qt application: construction and teardown, loading the application step by step inside
// the event loop, its user-interface settings, the places binding and the exception handling
// of every Qt event handler.
#include "kovqt4/src/q4assist/ckq4application.h"

#include "kov_app/ckovappexceptions.h"
#include "kov_core/io/cpath.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/casciistringtokenizer.h"
#include "kov_core/std/casciistringtokenizercontext.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4appexceptions.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/cprocesseventsqt.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

namespace krmi {
template class tLocalSignalBase<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                QToolBar*&>;
template class tLocalSignal<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                            QToolBar*&>;
template class tLocalSignalBase<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                kstd::tSharedObject<QMenuBar>&>;
template class tLocalSignal<piVoid, kcs::cAbstractComponent*, const kstd::cAsciiString&,
                            kstd::tSharedObject<QMenuBar>&>;
} // namespace krmi

namespace {

constexpr const char* cAppSource = "kovqt4/q4assist/ckq4application";

/// One line on the debug output.
void debugLine(unsigned int line, const char* text) {
    kpi::system().debugOut.debugMessage(cAppSource, line) << text << "\n"
                                                          << kpi::cAbstractOut::clearDebugMessage();
}

/// One line on the debug output: text followed by value.
template <class T> void debugLine(unsigned int line, const char* text, const T& value) {
    kpi::system().debugOut.debugMessage(cAppSource, line) << text << value << "\n"
                                                          << kpi::cAbstractOut::clearDebugMessage();
}

/// Called by the run time for an exception that nothing caught: the banner and the stack
/// trace on the debug output, then the end of the process.
[[noreturn]] void terminateHandler() {
    static const char* const cBanner[] = {
        "",
        "",
        "    ***************************************************",
        "    *                                                 *",
        "    ** Fatal Application Error (uncaught exception)  **",
        "    *  (Detected by cKQ4Application)                  *",
        "    **                                                *",
        "    *                                                 *",
        "    ***************************************************",
        "",
        "    (The stack trace below may help to track down the problem...)",
        "",
    };
    // The user sees this also when the debug output goes to a log file.
    const kpi::cDebugStdErr::cUserReport report(kpi::system().debugOut);
    for (const char* line : cBanner)
        debugLine(__LINE__, line);
    debugLine(__LINE__, "", piStackTrace(128));
    std::abort();
}

/// Sets every signal to allow emitting without a slot.
template <class... tSignals> void allowUnconnected(tSignals&... signals) {
    (signals.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected), ...);
}

/// The application's handler of the exceptions caught at the Qt integration's entry points.
class cApplicationHandler final : public cKQ4ExceptionHandler {
public:
    explicit cApplicationHandler(std::function<void()> handle) : mHandle(std::move(handle)) {}
    void handleException(const char*) noexcept override { mHandle(); }

private:
    std::function<void()> mHandle;
};

} // namespace

cKQ4Application::cKQ4Application(int& argc, char** argv)
    : QApplication(argc, argv), cAbstractKovApp(0, nullptr),
      mpHandler(std::make_unique<cApplicationHandler>([this] { handleCurrentException(); })) {
    mPreviousTerminate = std::set_terminate(&terminateHandler);
    kpi::system().workQueue.setEvents(
        kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new cProcessEventsQt));
    mpPreviousHandler = cKQ4ExceptionHandler::install(mpHandler.get());
    try {
        allowUnconnected(sigInitProgress, sigCreateAppComponent, mSigFindWidget, mSigFindMenu,
                         abSigDeployToolBar, abSigFindMenuBar);
        mKmvMgr.reset(new cKQ4KMVDataViewMgr(componentMgr(), address(), *this));
        loadXmlConfigExtension();
        mAppDataModel.reset(new kmva::cDMDataModel(componentMgr(), "Application",
                                                   kmva::cDMDataModel::RegisterAtRoot));
        mLocale.setDebugName("cKQ4AppLocale");
        mLoadWork.setName("KQ4Application load from file.");
        mLoadWork.connectAction(krmi::slotCall(*this, &cKQ4Application::sltLoadApplicationStep));
    } catch (...) {
        // The destructor does not run: the work queue and the handlers must not keep what
        // goes with this object.
        mKmvMgr.reset();
        kpi::system().workQueue.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>());
        cKQ4ExceptionHandler::install(mpPreviousHandler);
        std::set_terminate(mPreviousTerminate);
        throw;
    }
}

cKQ4Application::~cKQ4Application() {
    try {
        // Forms first: their widgets use the manager and the components' places.
        mDeployedForms.clear();
        componentMgr().removeAllComponentsNow();
    } catch (const kstd::cAbstractException& e) {
        e.dump();
    }
    mLoader.reset();
    mAppDataModel.reset();
    mKmvMgr.reset();
    kpi::system().workQueue.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>());
    if (cKQ4ExceptionHandler::installed() == mpHandler.get())
        cKQ4ExceptionHandler::install(mpPreviousHandler);
    std::set_terminate(mPreviousTerminate);
}

void cKQ4Application::loadXmlConfigExtension() {
    kce::cCoreExtensionMgr& extensions = coreExtensionMgr();
    if (extensions.hasExtension("XML-Config") != nullptr)
        return;
    const kucs::cString folder = kpi::cPlatform::programDirectory();
    kucs::cString path(folder);
    path.appendC("/../lib/CoreExtensions/KCESAXmlSettings");
    if (!extensions.has(path)) {
        path = folder;
        path.appendC("/lib/CoreExtensions/KCESAXmlSettings");
        if (!extensions.has(path))
            cKQ4AppExceptions::throwNoXmlConfigExtension();
    }
    ksa::cReferenceFrame none;
    (void)loadExtension(path, none);
}

void cKQ4Application::loadFromFile(const kucs::cString& fileName) {
    cKovAppConfig config;
    {
        kstd::tAutoPtr<ksa::cAbstractDeserializer> reader =
            coreExtensionMgr().createDeserializer("XML-Config", fileName);
        config.load(*reader);
    }
    mLoader.reset(new cKovAppLoader(*this, config));
    mLoader->sigProgress.connect(krmi::slotCall(*this, &cKQ4Application::sltInitProgress), 1);
    mLoader->sigCreateAppComponent.connect(
        krmi::slotCall(*this, &cKQ4Application::sltLoadAppSpecificComponent), 1);
    mLoadWork.start(0, kpi::cWork::Periodic);
    kpi::schedule(mLoadWork);
}

int cKQ4Application::run() {
    const int code = QApplication::exec();
    try {
        componentMgr().submitShortlyRemove();
    } catch (const kstd::cAbstractException& e) {
        // The components go anyway.
        e.dump();
    }
    debugLine(__LINE__, "cKQ4Application::run() - Removing all deployed forms...");
    mDeployedForms.clear();
    componentMgr().removeAllComponentsNow();
    return code;
}

void cKQ4Application::processQtEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool cKQ4Application::quitLater(bool force) {
    bool quit = true;
    if (!force) {
        try {
            quit = componentMgr().applicationCloseAdvisable(*this);
        } catch (const kstd::cAbstractException& e) {
            sigException(e);
            quit = true;
        }
    }
    // exit, not quit: Qt 6's quit first closes every window, and any window that refuses
    // (a main window that asks the components again) would cancel a decided quit.
    if (quit)
        QCoreApplication::exit(0);
    return quit;
}

void cKQ4Application::notifyApplicationFatal() {
    std::fputs("Closing application after fatal error.\n", stderr);
    std::fflush(stderr);
    QCoreApplication::exit(0);
}

QString cKQ4Application::qtr(const kucs::cLIMessage& message) const {
    return qstr(mLocale.translate(message));
}

void cKQ4Application::skipInitializationStep() noexcept {
    if (mLoader)
        mLoader->skipOperation();
}

void cKQ4Application::retryInitializationStep() noexcept {
    if (mLoader)
        mLoader->retryOperation();
}

bool cKQ4Application::supportsDataViewManagement() const { return true; }

kmva::cDVAbstractDataViewMgr& cKQ4Application::dataViewMgr() { return *mKmvMgr; }

kmva::cDMDataModel& cKQ4Application::appDataModel() { return *mAppDataModel; }

kmva::cDVDataViewArgList& cKQ4Application::globalKMVArgList() { return mGlobalArgList; }

const kmva::cDVDataViewArgList& cKQ4Application::globalKMVArgList() const { return mGlobalArgList; }

kucs::cLILocale& cKQ4Application::liLocale() { return mLocale; }

void cKQ4Application::storeSettings(ksa::cAbstractSerializer&) const {}

void cKQ4Application::loadSettings(ksa::cAbstractDeserializer& d) {
    if (d.tryFindLabel("uiRootPath")) {
        kucs::cString root;
        d.load(root);
        // A relative form root is below the program's folder, so that an installed or moved
        // configuration names no folder of the machine it was made on.
        if (root.length() != 0 && !kio::cPath::isAbsolute(root)) {
            kucs::cString inProgramFolder = kpi::cPlatform::programDirectory();
            inProgramFolder.appendC("/");
            inProgramFolder.append(root);
            root = inProgramFolder;
        }
        mKmvMgr->setUIRootPath(root);
    }
    if (d.tryFindLabel("uiParameters")) {
        try {
            loadUIParameters(d);
        } catch (const kstd::cAbstractException& e) {
            cKQ4AppExceptions::throwUIParametersNotSet(e);
        }
    }
    if (d.tryFindLabel("uiDeploy"))
        loadUIDeploy(d);
}

void cKQ4Application::loadUIParameters(ksa::cAbstractDeserializer& d) {
    ksa::cContext list(d.getContext(nullptr));
    kstd::cAsciiStringTokenizerContext separators;
    separators.addSeparator(":");
    separators.addSeparator("/");
    while (!d.eoc()) {
        kstd::cAsciiString entry;
        d.load(entry);
        kstd::cAsciiStringTokenizer tokenizer(entry);
        tokenizer.setContext(separators);
        kstd::cAsciiString name;
        kstd::cAsciiString context;
        kstd::cAsciiString model;
        tokenizer >> name >> context >> model;
        kpi::system().debugOut.debugMessage(cAppSource, __LINE__)
            << "cKQ4QApplication: NewParam: " << name << ":" << context << " / " << model << "\n"
            << kpi::cAbstractOut::clearDebugMessage();
        const kcs::cAbstractComponent* const component = componentMgr().hasComponent(context);
        if (component == nullptr)
            cKQ4AppExceptions::throwInvalidUIParameter(name, model, context);
        mGlobalArgList.addParameter(
            kmva::cDVDataViewArgList::cArgument(name, component->address(), model));
    }
    list.release();
}

void cKQ4Application::loadUIDeploy(ksa::cAbstractDeserializer& d) {
    ksa::cContext list(d.getContext(nullptr));
    while (!d.eoc()) {
        ksa::cContext item(d.getContext(nullptr));
        kucs::cString form;
        kstd::cAsciiString target;
        d.findLabel("Form");
        d.load(form);
        d.findLabel("Target");
        d.load(target);
        try {
            mDeployedForms.append(
                mKmvMgr->deployUI(nullptr, form, target, mLocale, mGlobalArgList, nullptr, true));
        } catch (const kstd::cAbstractException& e) {
            cKQ4AppExceptions::throwUnableToDeploy(form, target, e);
        }
        item.release();
    }
    list.release();
}

kstd::tSharedObject<QMenuBar> cKQ4Application::abFindMenu(kcs::cAbstractComponent* component,
                                                          const kstd::cAsciiString& place) {
    kstd::tSharedObject<QMenuBar> result;
    abSigFindMenuBar(component, place, result);
    return result;
}

kstd::tSharedObject<QMenu> cKQ4Application::abFindParentMenu(kcs::cAbstractComponent* component,
                                                             const kstd::cAsciiString& place) {
    kstd::tSharedObject<QMenu> result;
    mSigFindMenu(component, place, result);
    return result;
}

kstd::tSharedObject<cKQ4AppWidget> cKQ4Application::abFindWidget(kcs::cAbstractComponent* component,
                                                                 const kstd::cAsciiString& place) {
    kstd::tSharedObject<cKQ4AppWidget> result;
    mSigFindWidget(component, place, result);
    return result;
}

bool cKQ4Application::abDeployToolBar(const kstd::cAsciiString& place, QToolBar* toolBar) {
    QToolBar* offered = toolBar;
    abSigDeployToolBar(nullptr, place, offered);
    return offered == nullptr;
}

piVoid cKQ4Application::sltLoadApplicationStep() {
    if (!mLoader) {
        mLoadWork.stop();
        return {};
    }
    if (!mLoader->poll()) {
        mLoader.reset();
        mLoadWork.stop();
    }
    return {};
}

piVoid cKQ4Application::sltInitProgress(const cKovAppLoader& loader) {
    sigInitProgress(loader);
    return {};
}

kcs::cComponentAddr
cKQ4Application::sltLoadAppSpecificComponent(const cKovAppConfig::cLoadableItem& item) {
    const kstd::cAsciiString& type = item.typeName();
    if (type != "DirectUI" && type != "KMVAView")
        return sigCreateAppComponent(item);
    const kstd::cAsciiString file = item.fileName().ascii('?');
    try {
        if (type == "DirectUI") {
            kpi::system().debugOut.debugMessage(cAppSource, __LINE__)
                << "cKQ4Application - loading direct ui component: \"" << file << "\"\n"
                << kpi::cAbstractOut::clearDebugMessage();
            cKQ4Exchange exchange(*this);
            cKQ4Exchange* exchangePointer = &exchange;
            ksa::cReferenceFrame frame;
            frame.addRef(exchangePointer, false, true);
            frame.addRef(item.moduleParameter(), false, true);
            return loadComponent(modulePath(item.fileName()), frame, item.moduleContext(),
                                 address())
                .address();
        }
        kpi::system().debugOut.debugMessage(cAppSource, __LINE__)
            << "cKQ4Application - loading modelview plugin: \"" << file << "\"\n"
            << kpi::cAbstractOut::clearDebugMessage();
        ksa::cReferenceFrame frame;
        frame.addRef(item.moduleParameter(), false, true);
        mKmvMgr->loadDataViewElement(modulePath(item.fileName()), frame);
    } catch (const kstd::cAbstractException& e) {
        cKovAppExceptions::throwUnableLoadComponent(e, item);
    }
    return kcs::cComponentAddr();
}

bool cKQ4Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleCurrentException();
    }
    return true;
}

void cKQ4Application::handleCurrentException() noexcept {
    // What is written here is for the user: it reaches the terminal also when the debug
    // output goes to a log file. Not what the handlers of a reported exception write (the
    // error dialog and what runs while it is open): those are debug lines.
    std::optional<kpi::cDebugStdErr::cUserReport> report(std::in_place, kpi::system().debugOut);
    try {
        try {
            throw;
        } catch (const kstd::cAbstractException& e) {
            if (mLoader && mLoader->isError()) {
                debugLine(__LINE__, "Problem while loading application!");
                e.dump();
                quitLater(false);
            } else {
                report.reset();
                sigException(e);
            }
        } catch (const kstd::cAsciiString& text) {
            debugLine(__LINE__, "!!!! cAsciiString exception caught: ", text);
            notifyApplicationFatal();
        } catch (const char* text) {
            debugLine(__LINE__, "!!!! const char* exception caught: ", text);
            notifyApplicationFatal();
        } catch (const std::bad_alloc&) {
            debugLine(__LINE__, "!!!! Unable to allocate memory!");
            notifyApplicationFatal();
        } catch (const std::exception& e) {
            debugLine(__LINE__, "!!!! std::exception caught: ", e.what());
            notifyApplicationFatal();
        } catch (int number) {
            kpi::system().debugOut.debugMessage(cAppSource, __LINE__)
                << "!!!! Int exception!: " << number << " / "
                << "interpreted as errno: " << std::strerror(number) << "\n"
                << kpi::cAbstractOut::clearDebugMessage();
        } catch (...) {
            debugLine(__LINE__, "!!!! Unknown exception type -> falling through.");
            throw;
        }
    } catch (...) {
        try {
            debugLine(__LINE__, "!!!! Exception while processing an exception!");
            notifyApplicationFatal();
        } catch (...) {
            // Neither the debug output nor the quit works: nothing is left to do.
            std::fputs("Closing application after fatal error.\n", stderr);
        }
    }
}
