// The Qt application: loading step by step inside run (Qt components, view plug-ins, the
// user-interface settings), the XML-Config extension, quitting, and how exceptions that
// escape Qt event handlers and works end.
#include "apptesthelpers.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/cprocesseventsqt.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

using namespace kq4apptest;
using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// A binary settings blob written by fill, labels kept.
template <class F> tBytes settings(F fill) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    fill(s);
    tBytes bytes;
    s.swapData(bytes);
    return bytes;
}

/// The application's own settings blob with one "uiParameters" entry.
tBytes uiParameterBlob(const char* entry) {
    return settings([&](ksa::cSerializeBinary& s) {
        s.newLabel("uiParameters");
        ksa::cContext list(s.newContext("List"));
        s.newLabel("Parameter").store(kstd::cAsciiString(entry));
        list.release();
    });
}

/// Reads the blob with the application's loadSettings.
void loadInto(cKQ4Application& app, const tBytes& blob) {
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(blob, 0)};
    d.setPreferNoLabels(false);
    app.loadSettings(d);
}

/// The work of the main queue named name, or null.
kpi::cWork* findWork(const char* name) {
    for (const kstd::tSharedObject<kpi::cWork>& entry : kpi::system().workQueue.jobs())
        if (entry.get() && entry->name() == name)
            return entry.get();
    return nullptr;
}

/// The texts of the labels inside widget.
std::vector<std::string> labelTexts(const QWidget& widget) {
    std::vector<std::string> texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts.push_back(label->text().toStdString());
    return texts;
}

using cKQ4ApplicationTest = cAppTest;

TEST_F(cKQ4ApplicationTest, IsBuiltWithItsManagerModelLocaleAndEventIntegration) {
    EXPECT_TRUE(app->supportsDataViewManagement());
    EXPECT_EQ(&app->dataViewMgr(), &app->kmvMgr());
    EXPECT_EQ(&app->kmvMgr().appBinding(), app.get());
    EXPECT_EQ(app->address(), kcs::cComponentAddr(1, 1));
    EXPECT_EQ(app->appDataModel().name(), kstd::cAsciiString("Application"));
    EXPECT_EQ(app->dataViewMgr().root().tryFindModel("Application", kcs::cComponentAddr(0, 0)),
              &app->appDataModel());
    EXPECT_EQ(app->liLocale().debugName(), kstd::cAsciiString("cKQ4AppLocale"));
    EXPECT_NE(dynamic_cast<cProcessEventsQt*>(kpi::system().workQueue.hasEvents()), nullptr);
    EXPECT_NE(cKQ4ExceptionHandler::installed(), nullptr);
    EXPECT_FALSE(app->isInitializing());
    app.reset();
    // The queue drops the Qt integration, and no handler is left behind.
    EXPECT_EQ(kpi::system().workQueue.hasEvents(), nullptr);
    EXPECT_EQ(cKQ4ExceptionHandler::installed(), nullptr);
}

TEST_F(cKQ4ApplicationTest, LoadsStepByStepInsideRun) {
    kovtest::cTempDir dir;
    writeText(dir.path("app.xml"),
              configXml({{"AppComponent", "KQ4TestComponent", "panel", "DirectUI",
                          "<Place Type=\"AsciiString\">testPlace</Place>"},
                         {"AppComponent", "KovTestLeaf", "", "KMVAView", ""}},
                        uiRootPath() + uiParameters({"p:panel/PanelModel"}) +
                            uiDeploy("greeting.xui", "testPlace")));
    unsigned int steps = 0;
    bool checked = false;
    const cProgressWatch watch(*app, [&](const cKovAppLoader& loader) {
        ++steps;
        if (loader.state() != cKovAppLoader::Finished)
            return;
        auto* const panel = dynamic_cast<cKQ4AbstractComponent*>(
            app->componentMgr().hasComponent(kstd::cAsciiString("panel")));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(&panel->app(), app.get());
        EXPECT_EQ(app->kmvMgr().dataViewElementExtension("TestLabel").displayName(),
                  kstd::cAsciiString("Test Label"));
        const kmva::cDVDataViewArgList::cArgument& p = app->globalKMVArgList().findParameter("p");
        EXPECT_EQ(p.location(), panel->address());
        EXPECT_EQ(p.modelName(), kstd::cAsciiString("PanelModel"));
        const kstd::tSharedObject<cKQ4AppWidget> place = app->abFindWidget(nullptr, "testPlace");
        ASSERT_NE(place.get(), nullptr);
        EXPECT_TRUE(place->isVisible());
        EXPECT_EQ(place->windowTitle().toStdString(), "Greeting");
        EXPECT_EQ(labelTexts(*place), (std::vector<std::string>{"Hello from the Qt host!",
                                                                "Escape closes this window."}));
        checked = true;
        app->quitLater(true);
    });
    app->loadFromFile(kucs::cString(dir.path("app.xml").c_str()));
    // Nothing is loaded before the loop runs.
    EXPECT_TRUE(app->isInitializing());
    EXPECT_EQ(app->componentMgr().hasComponent(kstd::cAsciiString("panel")), nullptr);
    EXPECT_EQ(steps, 0U);
    ASSERT_TRUE(runBounded(*app));
    EXPECT_TRUE(checked);
    EXPECT_GT(steps, 0U);
    EXPECT_FALSE(app->isInitializing());
    // The loaded components went when the loop ended.
    EXPECT_EQ(app->componentMgr().hasComponent(kstd::cAsciiString("panel")), nullptr);
}

TEST_F(cKQ4ApplicationTest, LoadingEndsWithTheLoaderDeletedAndItsWorkStopped) {
    kovtest::cTempDir dir;
    writeText(dir.path("app.xml"), configXml({}, ""));
    const cProgressWatch watch(*app, [&](const cKovAppLoader& loader) {
        if (loader.state() == cKovAppLoader::Finished)
            QTimer::singleShot(0, [&] { app->quitLater(true); });
    });
    app->loadFromFile(kucs::cString(dir.path("app.xml").c_str()));
    ASSERT_TRUE(runBounded(*app));
    EXPECT_FALSE(app->isInitializing());
    EXPECT_EQ(app->loader(), nullptr);
    const kpi::cWork* const work = findWork("KQ4Application load from file.");
    ASSERT_NE(work, nullptr);
    EXPECT_FALSE(work->isStarted());
    // Skip and retry have no loader left to act on.
    app->skipInitializationStep();
    app->retryInitializationStep();
    EXPECT_FALSE(app->isInitializing());
}

TEST_F(cKQ4ApplicationTest, AFailedStepIsDumpedAndTheApplicationAsksToQuit) {
    kovtest::cTempDir dir;
    writeText(dir.path("app.xml"),
              configXml({{"Component", "NoSuchComponentLibrary", "missing", "", ""}}, ""));
    app->loadFromFile(kucs::cString(dir.path("app.xml").c_str()));
    const kovtest::cDebugCapture debug;
    ASSERT_TRUE(runBounded(*app));
    EXPECT_TRUE(debug.contains("Problem while loading application!")) << debug.text();
    EXPECT_TRUE(debug.contains("NoSuchComponentLibrary")) << debug.text();
    // The loader waits in its error state.
    ASSERT_TRUE(app->isInitializing());
    EXPECT_TRUE(app->loader()->isError());
}

TEST_F(cKQ4ApplicationTest, UIParameterOfAMissingContextArrivesWrapped) {
    try {
        loadInto(*app, uiParameterBlob("p:nowhere/Model"));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(chainOf(e),
                  (std::vector<std::string>{
                      "No all UI parameters specified in application config file has been set!",
                      "UI-Parameter \"p\" / group: Model is invalid because module with context "
                      "\"nowhere\" does not exist!"}));
    }
    EXPECT_EQ(app->globalKMVArgList().tryFindParameter("p"), nullptr);
}

TEST_F(cKQ4ApplicationTest, UserInterfaceSettingsChangeNothingWhenAbsentAndReportFailedDeploys) {
    const kucs::cString root = app->kmvMgr().uiRootPath();
    loadInto(*app, settings([](ksa::cSerializeBinary& s) { s.newLabel("Other").store(1U); }));
    EXPECT_EQ(app->kmvMgr().uiRootPath(), root);
    EXPECT_EQ(app->globalKMVArgList().tryFindParameter("p"), nullptr);

    const tBytes deploy = settings([](ksa::cSerializeBinary& s) {
        s.newLabel("uiRootPath").store(kucs::cString(KOV_KQ4APP_FORMS_DIR));
        s.newLabel("uiDeploy");
        ksa::cContext list(s.newContext("List"));
        ksa::cContext item(s.newContext("Deploy"));
        s.newLabel("Form").store(kucs::cString("greeting.xui"));
        s.newLabel("Target").store(kstd::cAsciiString("nowhere"));
        item.release();
        list.release();
    });
    try {
        loadInto(*app, deploy);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(chainOf(e), (std::vector<std::string>{
                                  "Unable to deploy \"greeting.xui\" to dock \"nowhere\"!",
                                  "Target place \"nowhere\" does not exist (is not provided by "
                                  "any component)!",
                                  "Unable to integrate form!"}));
    }
}

TEST_F(cKQ4ApplicationTest, ARelativeFormRootIsBelowTheProgramsFolderWhateverTheWorkingFolder) {
    const auto rootFor = [&](const char* text) {
        loadInto(*app, settings([&](ksa::cSerializeBinary& s) {
            s.newLabel("uiRootPath").store(kucs::cString(text));
        }));
        return kovtest::utf8(app->kmvMgr().uiRootPath());
    };
    const std::string program = kovtest::utf8(kpi::cPlatform::programDirectory());
    EXPECT_EQ(rootFor("."), program + "/");
    EXPECT_EQ(rootFor("gui/forms"), program + "/gui/forms/");
    EXPECT_EQ(rootFor("/opt/forms"), "/opt/forms/");
}

/// Records the item and answers with a fixed address.
class cCreator : public krmi::cConnectable {
public:
    kcs::cComponentAddr sltCreate(const cKovAppConfig::cLoadableItem& item) {
        seen = item.fileName();
        return kcs::cComponentAddr(1, 7);
    }
    kucs::cString seen;
};

TEST_F(cKQ4ApplicationTest, OtherApplicationComponentTypesGoToTheSignal) {
    const cKovAppConfig::cLoadableItem item(kucs::cString("Window"), "window", {}, {},
                                            cKovAppConfig::AppComponent, "Custom");
    // Nobody answers: no address, no error.
    EXPECT_FALSE(app->sltLoadAppSpecificComponent(item).valid());
    cCreator creator;
    app->sigCreateAppComponent.connect(krmi::slotCall(creator, &cCreator::sltCreate), 1);
    EXPECT_EQ(app->sltLoadAppSpecificComponent(item), kcs::cComponentAddr(1, 7));
    EXPECT_EQ(creator.seen, kucs::cString("Window"));
}

TEST_F(cKQ4ApplicationTest, AFailedDirectUIOrViewPlugInIsTheLoadersLoadingError) {
    for (const char* type : {"DirectUI", "KMVAView"}) {
        SCOPED_TRACE(type);
        const cKovAppConfig::cLoadableItem item(kucs::cString("NoSuchLibrary"), "none", {}, {},
                                                cKovAppConfig::AppComponent, type);
        try {
            (void)app->sltLoadAppSpecificComponent(item);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cAbstractException& e) {
            const std::vector<std::string> chain = chainOf(e);
            ASSERT_GE(chain.size(), 2U);
            EXPECT_NE(chain[0].find("NoSuchLibrary"), std::string::npos) << chain[0];
        }
    }
}

TEST(cKQ4ApplicationXmlConfigTest, AnExtensionLoadedBeforeIsUsed) {
    // The first application of the process loaded it, or this one does.
    std::make_unique<cKQ4Application>(appArgc(), appArgv()).reset();
    kstd::tVector<kstd::cAsciiString> before;
    kpi::system().coreExtensionMgr.provides(kce::cAbstractCoreExtension::Serializer, before);
    const cKQ4Application app(appArgc(), appArgv());
    kstd::tVector<kstd::cAsciiString> after;
    kpi::system().coreExtensionMgr.provides(kce::cAbstractCoreExtension::Serializer, after);
    EXPECT_EQ(after.size(), before.size());
}

/// A component that refuses to let the application close.
class cObjecting : public kcs::cAbstractComponent {
public:
    explicit cObjecting(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {}
    [[nodiscard]] bool applicationCloseAdvisable(cAbstractKovApp&) override {
        ++asked;
        return false;
    }
    int asked = 0;
};

TEST_F(cKQ4ApplicationTest, QuitLaterAsksTheComponentsUnlessForced) {
    auto* const objecting = new cObjecting(app->componentMgr());
    app->componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(objecting),
                                     app->address());
    bool asked = true;
    bool forced = false;
    QTimer::singleShot(0, [&] {
        asked = app->quitLater(false);
        // Still running: the next timer fires in the same loop.
        QTimer::singleShot(0, [&] { forced = app->quitLater(true); });
    });
    ASSERT_TRUE(runBounded(*app));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(forced);
}

/// A component whose close advice fails.
class cFailingAdvice : public kcs::cAbstractComponent {
public:
    explicit cFailingAdvice(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {}
    [[nodiscard]] bool applicationCloseAdvisable(cAbstractKovApp&) override {
        kucs::cLIMessage message;
        message << "$KNTR$no advice";
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
};

/// The kinds of exceptions an event handler throws in the tests.
enum class Kind { Int, Framework, CString, AsciiString, Std, BadAlloc, Unknown };

struct cStrange {};

[[noreturn]] void throwKind(Kind kind) {
    switch (kind) {
    case Kind::Int:
        throw 5;
    case Kind::Framework: {
        kucs::cLIMessage message;
        message << "$KNTR$handler failed";
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
    case Kind::CString:
        throw "boom";
    case Kind::AsciiString:
        throw kstd::cAsciiString("ascii boom");
    case Kind::Std:
        throw std::runtime_error("std boom");
    case Kind::BadAlloc:
        throw std::bad_alloc();
    case Kind::Unknown:
        throw cStrange();
    }
    throw 0;
}

/// Throws at its custom event.
class cThrower : public QObject {
public:
    explicit cThrower(Kind kind) : mKind(kind) {}

protected:
    void customEvent(QEvent*) override { throwKind(mKind); }

private:
    Kind mKind;
};

/// Records the texts that reach the application root's exception signal.
class cExceptionLog : public krmi::cConnectable {
public:
    piVoid sltException(const kstd::cAbstractException& e) {
        texts.push_back(kovtest::exceptionText(e));
        return {};
    }
    std::vector<std::string> texts;
};

TEST_F(cKQ4ApplicationTest, AFailingCloseAdviceIsReportedAndCountsAsYes) {
    app->componentMgr().addComponent(
        kstd::tAutoPtr<kcs::cAbstractComponent>(new cFailingAdvice(app->componentMgr())),
        app->address());
    cExceptionLog log;
    app->sigException.connect(krmi::slotCall(log, &cExceptionLog::sltException), 1);
    bool quit = false;
    QTimer::singleShot(0, [&] { quit = app->quitLater(false); });
    ASSERT_TRUE(runBounded(*app));
    EXPECT_TRUE(quit);
    EXPECT_EQ(log.texts, std::vector<std::string>{"no advice"});
}

TEST_F(cKQ4ApplicationTest, ExceptionsOfEventHandlersEndByTheirKind) {
    struct cCase {
        Kind kind;
        const char* line; ///< expected on the debug output
        bool goesOn;      ///< false: the application ends as after a fatal error
    };
    const cCase cases[] = {
        {Kind::Int, "!!!! Int exception!: 5 / interpreted as errno: Input/output error", true},
        {Kind::Framework, "", true},
        {Kind::CString, "!!!! const char* exception caught: boom", false},
        {Kind::AsciiString, "!!!! cAsciiString exception caught: ascii boom", false},
        {Kind::Std, "!!!! std::exception caught: std boom", false},
        {Kind::BadAlloc, "!!!! Unable to allocate memory!", false},
        // Thrown on to the outer handler, which ends the application.
        {Kind::Unknown, "!!!! Unknown exception type -> falling through.", false},
    };
    cExceptionLog log;
    app->sigException.connect(krmi::slotCall(log, &cExceptionLog::sltException), 1);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.line);
        log.texts.clear();
        const int fatalBefore = app->fatalEnds;
        cThrower thrower(c.kind);
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        // Ends the loop later, unless the exception ended it at once.
        bool wentOn = false;
        QTimer later;
        later.setSingleShot(true);
        QObject::connect(&later, &QTimer::timeout, [&] {
            wentOn = true;
            app->quitLater(true);
        });
        later.start(50);
        const kovtest::cDebugCapture debug;
        ASSERT_TRUE(runBounded(*app, 10000));
        EXPECT_TRUE(debug.contains(c.line)) << debug.text();
        EXPECT_EQ(wentOn, c.goesOn);
        EXPECT_EQ(app->fatalEnds - fatalBefore, c.goesOn ? 0 : 1);
        if (c.kind == Kind::Framework) {
            EXPECT_EQ(log.texts, std::vector<std::string>{"handler failed"});
        } else {
            EXPECT_TRUE(log.texts.empty());
        }
        if (c.kind == Kind::Unknown) {
            EXPECT_TRUE(debug.contains("!!!! Exception while processing an exception!"));
        }
        // Events the loop left are dropped with the receiver.
        QCoreApplication::removePostedEvents(&thrower);
    }
}

/// Writes a debug line while it handles a reported exception, as the error dialog does.
class cChattyHandler : public krmi::cConnectable {
public:
    piVoid sltException(const kstd::cAbstractException&) {
        kpi::debugLine("cerrormessageview.cpp", 78, "cErrorDialog: extended");
        return {};
    }
};

// The user sees the report of an exception on the terminal, not the debug lines its handlers
// (the error dialog, what runs while it is open) write: those stay in the debug log.
TEST_F(cKQ4ApplicationTest, TheHandlersOfAReportedExceptionWriteToTheDebugLogOnly) {
    std::FILE* const log = std::tmpfile();
    std::FILE* const terminal = std::tmpfile();
    ASSERT_TRUE(log != nullptr && terminal != nullptr);
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    std::FILE* const target = out.target();
    std::FILE* const errorTarget = out.errorTarget();
    out.setTarget(log);
    out.setErrorTarget(terminal);
    cChattyHandler handler;
    app->sigException.connect(krmi::slotCall(handler, &cChattyHandler::sltException), 1);
    cThrower thrower(Kind::Framework);
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTimer::singleShot(50, [&] { app->quitLater(true); });
    const bool ran = runBounded(*app, 10000);
    out.setTarget(target);
    out.setErrorTarget(errorTarget);
    const auto text = [](std::FILE* file) {
        std::fflush(file);
        std::rewind(file);
        std::string all;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            all.append(buffer, n);
        std::fclose(file);
        return all;
    };
    const std::string logged = text(log);
    const std::string shown = text(terminal);
    ASSERT_TRUE(ran);
    EXPECT_NE(logged.find("cErrorDialog: extended"), std::string::npos) << logged;
    EXPECT_EQ(shown.find("cErrorDialog: extended"), std::string::npos) << shown;
    QCoreApplication::removePostedEvents(&thrower);
}

/// The slots of two works: one throws an int, the other quits the application.
class cWorks : public krmi::cConnectable {
public:
    explicit cWorks(cKQ4Application& app) : mApp(app) {}
    piVoid sltFail() { throw 22; }
    piVoid sltQuit() {
        mApp.quitLater(true);
        return {};
    }

private:
    cKQ4Application& mApp;
};

TEST_F(cKQ4ApplicationTest, AnExceptionOfAWorkEndsAsOneOfAnEventHandler) {
    cWorks works(*app);
    (void)kpi::schedule(krmi::slotCall(works, &cWorks::sltFail), 0, "failing work");
    // Runs in a later pass: the failure ends the pass it happens in.
    (void)kpi::schedule(krmi::slotCall(works, &cWorks::sltQuit), 0, "quitting work");
    const kovtest::cDebugCapture debug;
    ASSERT_TRUE(runBounded(*app));
    EXPECT_TRUE(debug.contains("!!!! Int exception!: 22 / interpreted as errno: Invalid argument"))
        << debug.text();
}

} // namespace
