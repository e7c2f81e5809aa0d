// cKovHost: the headless host. It builds the application without a GUI (its data-view manager
// suppresses it), loads the XML-Config extension, starts the loader on the configuration
// file, reports the loader's progress and errors, retries or skips failed steps as its
// options say, and runs the main work queue until the application quits.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cstring.h"
#include "kovhost/ckovhostoptions.h"
#include "kovhost/ckovhostprint.h"

#include <cstdio>
#include <memory>

class cKovApp;
class cKovHostScript;
class cKovAppLoader;

namespace kstd {
class cAbstractException;
}

/// One run of the host with its options; borrows nothing beyond the run. Main thread only.
/// A run that skipped steps lists them, with the reason of each, at its end.
class cKovHost : public krmi::cConnectable {
public:
    explicit cKovHost(const cKovHostOptions& options);
    cKovHost(const cKovHost&) = delete;
    cKovHost& operator=(const cKovHost&) = delete;
    ~cKovHost() override;

    /// Runs the application made with argc and argv: 0 when it quit by itself, 1 when a
    /// start-up step failed and the options gave up, or when the application failed while
    /// running. With a script file, the script starts once loading has ended and its result
    /// (cKovHostScript::result) is the run's; a script that cannot be read fails the run.
    /// Exceptions of the application's construction and of reading the configuration pass to the
    /// caller. When loading had ended, the components are told that their removal follows
    /// (submitShortlyRemove) after the loop; a failure there fails the run.
    int run(int argc, const char** argv);

private:
    /// Prints one progress line per step of the loader (not for failed steps).
    piVoid sltProgress(const cKovAppLoader& loader);
    /// Prints the exception chain to standard error.
    static void report(const kstd::cAbstractException& e);
    /// After the failure e of a start-up step: when a signal without receiver failed it (a
    /// component calling a part of the Qt host, such as its forms), one line naming the step
    /// and suggesting kovqthost.
    static void reportMissingHostPart(const cKovAppLoader& loader,
                                      const kstd::cAbstractException& e);
    /// Answers the failure e of a step of the loader as the options say and prints it (a
    /// skipped step as one line); false: give up, e not printed yet.
    bool handleFailure(cKovAppLoader& loader, const kstd::cAbstractException& e);
    /// Prints the steps skipped so far with their reasons to standard error; nothing when
    /// none was skipped.
    void reportSkipped() const;

    cKovHostOptions mOptions;
    /// One line per skipped step: what the step did, then why it failed.
    kstd::tVector<kucs::cString> mSkipped;
    /// The step (steps done before it) that failed last, and how often it was retried.
    unsigned int mFailedStep = ~0u;
    unsigned int mFailures = 0;
    std::unique_ptr<cKovHostScript> mpScript;
};
