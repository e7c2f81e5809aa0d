// The headless host's run: start-up with progress, retry and skip, then the main loop.
#include "kovhost/ckovhost.h"

#include "kov_app/ckovapp.h"
#include "kov_app/ckovapploader.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "kovhost/ckovhostscript.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

namespace {

/// The host's binding of the form argument "log", which the graphical application makes
/// through its configuration: the model "lcJournal" of the logger component, when one with
/// the module context "lcJournal" was loaded and nothing bound "log" before.
void bindLog(cKovApp& app) {
    kmva::cDVDataViewArgList& args = app.globalKMVArgList();
    const kmva::cDVDataViewArgList::cArgument* bound = args.tryFindParameter("log");
    if (bound != nullptr && bound->isSet())
        return;
    if (const kcs::cAbstractComponent* journal =
            app.componentMgr().hasComponent(kstd::cAsciiString("lcJournal")))
        args.setParameter("log", journal->address(), "lcJournal");
}

/// The application of the headless host. Its loop looks at the quit flag only between two
/// passes of the main work queue, and a pass with nothing due sleeps until the next timer
/// (the module manager's idle tick comes every 4 s): a quit request therefore also starts a
/// work due at every pass, so that the pass in progress returns at once.
class cHostApp : public cKovApp {
public:
    cHostApp(int argc, const char** argv) : cKovApp(argc, argv) {}
    cHostApp(const cHostApp&) = delete;
    cHostApp& operator=(const cHostApp&) = delete;
    ~cHostApp() override { stopWaking(); }

    bool quitLater(bool force) override {
        mQuitRequest.note();
        if (!mWake.get()) {
            mWake = kpi::system().workQueue.createJob();
            mWake->setName("KovHostQuitting");
            mWake->start(0, kpi::cWork::Periodic);
        }
        return cKovApp::quitLater(force);
    }
    /// Takes the work off the queue again: the components' removal must not spin on it.
    void stopWaking() {
        if (!mWake.get())
            return;
        kpi::system().workQueue.removeJob(*mWake);
        mWake.reset(nullptr);
    }

    /// The name of the work that asked first to quit; empty when none ran or it had none.
    [[nodiscard]] const kstd::cAsciiString& quitBy() const noexcept {
        return mQuitRequest.quitBy();
    }

private:
    kstd::tSharedObject<kpi::cWork> mWake;
    cKovHostQuitRequest mQuitRequest;
};

} // namespace

cKovHost::cKovHost(const cKovHostOptions& options) : mOptions(options) {}

cKovHost::~cKovHost() = default;

int cKovHost::run(int argc, const char** argv) {
    cHostApp app(argc, argv);
    // No form can show here: components and scripts that ask are told so.
    if (app.supportsDataViewManagement())
        app.dataViewMgr().setSuppressGUI(true);
    {
        ksa::cReferenceFrame none;
        app.loadExtension(app.modulePath("KCESAXmlSettings"), none);
    }
    kucs::cString line("kovhost: configuration ");
    line.append(mOptions.configFile);
    line.append('\n');
    kovHostPrint(stdout, line);
    app.loadFromFile(mOptions.configFile);
    cKovAppLoader& loader = *app.loader();
    loader.setAnnounceTimeout(mOptions.announceTimeoutMs);
    loader.sigProgress.connect(krmi::slotCall(*this, &cKovHost::sltProgress), 1);

    // The loader advances one step per poll; while it runs, a work due at every pass keeps
    // the queue from sleeping until the next timer between two steps.
    kpi::cWorkQueue& queue = kpi::system().workQueue;
    kstd::tSharedObject<kpi::cWork> loading = queue.createJob();
    loading->setName("KovHostLoading");
    loading->start(0, kpi::cWork::Periodic);
    int result = 0;
    for (;;) {
        try {
            if (!app.poll())
                break;
            // As soon as the logger is loaded, before anything writes to the log.
            bindLog(app);
        } catch (const kstd::cAbstractException& e) {
            if (app.loader() == nullptr || !handleFailure(*app.loader(), e)) {
                report(e);
                if (app.loader() != nullptr)
                    reportMissingHostPart(*app.loader(), e);
                result = 1;
                break;
            }
            continue;
        }
        if (app.loader() == nullptr && loading.get()) {
            queue.removeJob(*loading);
            loading.reset(nullptr);
            if (!mOptions.scriptFile.empty()) {
                try {
                    mpScript = std::make_unique<cKovHostScript>(app, mOptions.scriptFile, "kovhost",
                                                               scriptLimitsOf(mOptions));
                } catch (const kstd::cAbstractException& e) {
                    report(e);
                    result = 1;
                    break;
                }
            }
        }
        try {
            kpi::system().exec();
        } catch (const kstd::cAbstractException& e) {
            report(e);
            result = 1;
            break;
        }
    }
    if (loading.get())
        queue.removeJob(*loading);
    app.stopWaking();
    // Once started completely, the components learn that their removal follows (the settings
    // manager saves then); after a failed start that would store settings half loaded.
    if (app.loader() == nullptr) {
        try {
            app.componentMgr().submitShortlyRemove();
        } catch (const kstd::cAbstractException& e) {
            report(e);
            result = 1;
        }
    }
    if (mpScript && result == 0 && !mpScript->hasEnded())
        kovHostPrint(stderr,
                     kovHostScriptCutShortLine("kovhost", app.quitBy(), mOptions.scriptFile));
    if (mpScript && result == 0)
        result = mpScript->result();
    const kucs::cString endLine = kovHostEndLine("kovhost", result, mpScript.get());
    // The script goes with its bindings before the application.
    mpScript.reset();
    reportSkipped();
    kovHostPrint(stdout, endLine);
    return result;
}

piVoid cKovHost::sltProgress(const cKovAppLoader& loader) {
    if (!loader.isError())
        kovHostPrint(stdout, kovHostProgressLine(loader));
    return {};
}

void cKovHost::report(const kstd::cAbstractException& e) {
    kovHostPrintError(stderr, e, "kovhost");
}

void cKovHost::reportMissingHostPart(const cKovAppLoader& loader,
                                     const kstd::cAbstractException& e) {
    for (const kstd::cAbstractException* at = &e; at != nullptr; at = at->history()) {
        if (dynamic_cast<const krmi::cUnconnectedSignalException*>(at) == nullptr)
            continue;
        kucs::cString line("kovhost: ");
        line.append(kovHostStepName(loader));
        line.appendC(" failed: it needs a part of the Qt host (forms, windows) that the "
                     "headless host does not have; run this configuration with kovqthost\n");
        kovHostPrint(stderr, line);
        return;
    }
}

bool cKovHost::handleFailure(cKovAppLoader& loader, const kstd::cAbstractException& e) {
    switch (mOptions.onError) {
    case cKovHostOptions::Skip: {
        kovHostPrintSkipped(stderr, kovHostStepName(loader), e, "kovhost");
        const cKovAppLoader::cInitItem* const item = loader.currentItem();
        kucs::cString line(kovHostPhaseOf(loader));
        line.append(' ');
        line.append(item != nullptr ? item->fileName() : kucs::cString("application"));
        line.appendC(": ");
        kucs::cString reason;
        e.createMessage(reason, kucs::cString(" because: "), 1, nullptr);
        line.append(reason);
        mSkipped.append(line);
        loader.skipOperation();
        return true;
    }
    case cKovHostOptions::Retry:
        // A failed step does not count as done: the same count means the same step.
        if (loader.doneSteps() != mFailedStep) {
            mFailedStep = loader.doneSteps();
            mFailures = 0;
        }
        if (mFailures < mOptions.retries) {
            ++mFailures;
            report(e);
            kovHostPrint(stderr, kucs::cString("kovhost: retrying the step\n"));
            loader.retryOperation();
            return true;
        }
        return false;
    case cKovHostOptions::Abort:
    case cKovHostOptions::Ask: // nobody to ask without a user interface
        break;
    }
    return false;
}

void cKovHost::reportSkipped() const {
    if (mSkipped.empty())
        return;
    char count[64];
    std::snprintf(count, sizeof count, "kovhost: %u step%s skipped:\n", mSkipped.size(),
                  mSkipped.size() == 1 ? " was" : "s were");
    kucs::cString text(count);
    for (unsigned int i = 0; i < mSkipped.size(); ++i) {
        text.appendC("    ");
        text.append(mSkipped[i]);
        text.append('\n');
    }
    kovHostPrint(stderr, text);
}
