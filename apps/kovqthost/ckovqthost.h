// cKovQtHost: the Qt host. It builds the Qt application on the command line, registers the
// form elements linked into Q4Assist, offers the top-level place "/", loads the
// configuration file step by step inside the event loop (failed steps follow the error
// options), starts the script of the options once loading has ended and runs the
// application until it quits.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "kovhost/ckovhostoptions.h"

#include <memory>

class cKQ4AppWidget;
class cKQ4Application;
class cKovAppLoader;
class cKovHostScript;

namespace kcs {
class cAbstractComponent;
}
namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

/// One run of the host with its options; the application and the main window
/// (cKovQtHostWindow, which serves the places) live only inside run. Closing a window other
/// than the main window does not end the application; closing the main window ends it when
/// the options say so and the components agree; else quitting does (a component, the
/// script's end, a fatal error, SIGTERM or SIGINT). A host without a user to answer (the
/// offscreen platform, quitting because its script ended or on a signal) does not ask the
/// components. Main thread only.
class cKovQtHost : public krmi::cConnectable {
public:
    explicit cKovQtHost(const cKovHostOptions& options);
    cKovQtHost(const cKovQtHost&) = delete;
    cKovQtHost& operator=(const cKovQtHost&) = delete;
    ~cKovQtHost() override;

    /// Runs the application made with the program name of argv (the options are the
    /// host's, so Qt gets none of them): 0
    /// when it quit by itself, 1 when a start-up step failed and the options gave up, the
    /// application ended on a fatal error, or the script failed or could not be read. With
    /// a script, its result (cKovHostScript::result) is the run's. Exceptions of the
    /// application's construction and of reading the configuration pass to the caller.
    int run(int& argc, char** argv);

private:
    /// Prints the progress line of each step; answers a failed step as the options say.
    piVoid sltProgress(const cKovAppLoader& loader);
    /// Prints every exception reported to the application root: the failure of a step just
    /// skipped as the one line of a skipped step, that of a step retried followed by the
    /// line that says so.
    piVoid sltException(const kstd::cAbstractException& e);
    /// Prints the failure of a step skipped or retried ("the step was skipped", "retrying the
    /// step"), else the exception.
    void reportStep(const kstd::cAbstractException& e);
    /// Starts the script of the options once loading has ended.
    void startScript();
    /// SIGTERM or SIGINT: says so on standard error and in the application's log, then quits
    /// without asking the components (the settings are saved as at every quit that asks
    /// nobody).
    void quitOnSignal(int signal) noexcept;

    cKovHostOptions mOptions;
    cKQ4Application* mpApp = nullptr;
    std::unique_ptr<cKovHostScript> mpScript;
    bool mFailed = false;
    /// The host has skipped or retried the failed step whose exception comes next.
    bool mStepAnswered = false;
    /// The step skipped whose failure reportStep has not printed yet, else empty.
    kucs::cString mSkippedStep;
    /// A step is retried whose failure reportStep has not printed yet.
    bool mRetrying = false;
    /// The step (steps done before it) that failed last, and how often it was retried.
    unsigned int mFailedStep = ~0u;
    unsigned int mFailures = 0;
};
