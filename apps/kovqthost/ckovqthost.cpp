// The Qt host's run: the application, its places and loading, the script, the result.
#include "kovqthost/ckovqthost.h"

#include "kov_app/ckovapploader.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kovhost/ckovhostprint.h"
#include "kovhost/ckovhostscript.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "kovqthost/ckovqthostwindow.h"
#include "kovqthost/cquitonsignal.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/view/dvapplog.h"

#include <QGuiApplication>
#include <cstdio>
#include <functional>

namespace {

constexpr const char* cProgram = "kovqthost";

/// The application of the Qt host: it remembers a fatal end, and on the offscreen platform,
/// where nobody sees a question, it quits without asking the components.
class cQtHostApp : public cKQ4Application {
public:
    cQtHostApp(int& argc, char** argv)
        : cKQ4Application(argc, argv),
          mUnattended(QGuiApplication::platformName() == QStringLiteral("offscreen")) {}

    [[nodiscard]] bool endedFatally() const noexcept { return mFatal; }

    bool quitLater(bool force) override {
        mQuitRequest.note();
        return cKQ4Application::quitLater(force || mUnattended);
    }
    /// The name of the work that asked first to quit; empty when none ran or it had none.
    [[nodiscard]] const kstd::cAsciiString& quitBy() const noexcept {
        return mQuitRequest.quitBy();
    }

protected:
    void notifyApplicationFatal() override {
        mFatal = true;
        cKQ4Application::notifyApplicationFatal();
    }

private:
    bool mFatal = false;
    bool mUnattended;
    cKovHostQuitRequest mQuitRequest;
};

/// The exception of a failed start-up step, as the options say: skipped or retried by the
/// host, it is only reported (the error dialog does not offer a second answer); with
/// "--on-error ask" it goes to the application's exception signal, where the error dialog
/// lets the user skip or retry the step, and when the step is still failed afterwards
/// (nobody chose) the application's own handling gives up. Every other exception goes to
/// the application's handling. Installed for one run.
class cStepHandler : public cKQ4ExceptionHandler {
public:
    /// answered is set by the host when it skipped or retried the step itself, and report
    /// then tells the user; failed becomes true when a failed step is given up.
    cStepHandler(cKQ4Application& app, bool ask, bool& answered, bool& failed,
                 std::function<void(const kstd::cAbstractException&)> report) noexcept
        : mApp(app), mAsk(ask), mAnswered(answered), mFailed(failed), mReport(std::move(report)),
          mpPrevious(cKQ4ExceptionHandler::install(this)) {}
    cStepHandler(const cStepHandler&) = delete;
    cStepHandler& operator=(const cStepHandler&) = delete;
    ~cStepHandler() override { cKQ4ExceptionHandler::install(mpPrevious); }

    void handleException(const char* where) noexcept override {
        try {
            throw;
        } catch (const kstd::cAbstractException& e) {
            if (mAnswered) {
                mAnswered = false;
                mReport(e);
            } else if (!mAsk || !stepFailed()) {
                passOn(where);
            } else if (!ask(e)) {
                mFailed = true;
                passOn(where);
            }
        } catch (...) {
            passOn(where);
        }
    }

private:
    [[nodiscard]] bool stepFailed() noexcept {
        return mApp.loader() != nullptr && mApp.loader()->isError();
    }
    /// True when the user chose: the step is no longer failed.
    bool ask(const kstd::cAbstractException& e) noexcept {
        try {
            mApp.sigException(e);
        } catch (const kstd::cAbstractException& failure) {
            failure.dump();
        }
        return !stepFailed();
    }
    void passOn(const char* where) noexcept {
        if (mpPrevious)
            mpPrevious->handleException(where);
    }

    cKQ4Application& mApp;
    bool mAsk;
    bool& mAnswered;
    bool& mFailed;
    std::function<void(const kstd::cAbstractException&)> mReport;
    cKQ4ExceptionHandler* mpPrevious;
};

} // namespace

cKovQtHost::cKovQtHost(const cKovHostOptions& options) : mOptions(options) {}

cKovQtHost::~cKovQtHost() = default;

int cKovQtHost::run(int& argc, char** argv) {
    // Qt gets the program name only: every argument is the host's, and Qt's own "-title"
    // (which it also takes as "--title") would show the title key untranslated.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    cQtHostApp app(qtArgc, qtArgv);
    mpApp = &app;
    // Only quitting ends the application, not the last window closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    cKQ4StaticItemFactories::addTo(app.kmvMgr());
    // The main window serves the places from here on; it goes before the application.
    cKovQtHostWindow window(app, mOptions);
    app.sigException.connect(krmi::slotCall(*this, &cKovQtHost::sltException), 1);
    app.sigInitProgress.connect(krmi::slotCall(*this, &cKovQtHost::sltProgress), 1);
    const cStepHandler steps(app, mOptions.onError == cKovHostOptions::Ask, mStepAnswered, mFailed,
                             [this](const kstd::cAbstractException& e) { reportStep(e); });
    // SIGTERM and SIGINT quit as the end of a script does.
    const cQuitOnSignal signalQuit([this](int signal) { quitOnSignal(signal); });

    kucs::cString line(cProgram);
    line.appendC(": configuration ");
    line.append(mOptions.configFile);
    line.append('\n');
    kovHostPrint(stdout, line);
    app.loadFromFile(mOptions.configFile);
    app.loader()->setAnnounceTimeout(mOptions.announceTimeoutMs);
    (void)app.run();
    window.saveGeometry();

    int result = mFailed || app.endedFatally() ? 1 : 0;
    if (mpScript && result == 0 && !mpScript->hasEnded())
        kovHostPrint(stderr, kovHostScriptCutShortLine(cProgram, app.quitBy(), mOptions.scriptFile));
    if (mpScript && result == 0)
        result = mpScript->result();
    line = kovHostEndLine(cProgram, result, mpScript.get());
    // The script goes with its bindings before the application.
    mpScript.reset();
    mpApp = nullptr;
    kovHostPrint(stdout, line);
    return result;
}

piVoid cKovQtHost::sltProgress(const cKovAppLoader& loader) {
    if (!loader.isError()) {
        mStepAnswered = false;
        kovHostPrint(stdout, kovHostProgressLine(loader));
        if (loader.state() == cKovAppLoader::Finished)
            startScript();
        return {};
    }
    // The step's exception follows: reported when the step is skipped or retried (through
    // cStepHandler to reportStep), asked about (cStepHandler), else the application dumps it
    // and asks to quit.
    kucs::cString line(cProgram);
    switch (mOptions.onError) {
    case cKovHostOptions::Skip:
        mSkippedStep = kovHostStepName(loader);
        mStepAnswered = true;
        mpApp->skipInitializationStep();
        return {};
    case cKovHostOptions::Retry:
        // A failed step does not count as done: the same count means the same step.
        if (loader.doneSteps() != mFailedStep) {
            mFailedStep = loader.doneSteps();
            mFailures = 0;
        }
        if (mFailures < mOptions.retries) {
            ++mFailures;
            mRetrying = true;
            mStepAnswered = true;
            mpApp->retryInitializationStep();
            return {};
        }
        break;
    case cKovHostOptions::Ask:
        // The step's exception is on its way to the error dialog (cStepHandler), which gives
        // the answer; without one the application's handling gives up.
        line.appendC(": asking\n");
        kovHostPrint(stderr, line);
        return {};
    case cKovHostOptions::Abort:
        break;
    }
    mFailed = true;
    return {};
}

piVoid cKovQtHost::sltException(const kstd::cAbstractException& e) {
    reportStep(e);
    return {};
}

void cKovQtHost::reportStep(const kstd::cAbstractException& e) {
    if (!mSkippedStep.empty()) {
        kovHostPrintSkipped(stderr, mSkippedStep, e, cProgram);
        mSkippedStep.clear();
        return;
    }
    kovHostPrintError(stderr, e, cProgram);
    if (mRetrying) {
        mRetrying = false;
        kucs::cString line(cProgram);
        line.appendC(": retrying the step\n");
        kovHostPrint(stderr, line);
    }
    return;
}

void cKovQtHost::quitOnSignal(int signal) noexcept {
    const char* const name = cQuitOnSignal::nameOf(signal);
    try {
        kucs::cString line(cProgram);
        line.appendC(": ");
        line.appendC(name);
        line.appendC(": quitting without questions; what a quit saves without a question is "
                     "saved, unsaved changes of documents are not\n");
        kovHostPrint(stderr, line);
        (void)kmva::toAppLog(*mpApp, "warning",
                             kucs::cLIMessage()
                                 << "$KTR$%signal% received: the application quits without "
                                    "asking. What a quit saves without a question is saved; "
                                    "unsaved changes of documents are not."
                                 << kstd::cAsciiString(name));
        (void)mpApp->quitLater(true);
    } catch (const kstd::cAbstractException& e) {
        kovHostPrintError(stderr, e, cProgram);
    }
}

void cKovQtHost::startScript() {
    if (mOptions.scriptFile.empty() || mpScript)
        return;
    try {
        mpScript = std::make_unique<cKovHostScript>(*mpApp, mOptions.scriptFile, cProgram,
                                                   scriptLimitsOf(mOptions));
    } catch (const kstd::cAbstractException& e) {
        kovHostPrintError(stderr, e, cProgram);
        mFailed = true;
        mpApp->quitLater(true);
    }
}
