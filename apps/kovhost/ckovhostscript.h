// cKovHostScript: the script file the headless host runs once loading has ended, with the
// model/view and framework-core bindings, and its result.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/ctypemanager.h"
#include "kovhost/ckovhostfunctions.h"
#include "kovhost/ckovhostoptions.h"

#include <cstdint>
#include <memory>
#include <optional>

class cAbstractKovApp;

namespace kstd {
class cAbstractException;
}
namespace ksl {
class cKSLScript;
}

/// Owns the script "Job Script" run on the main work queue; borrows the application, which
/// must outlive it. When the script ends, by itself or with an error, the application is
/// asked to quit. What it prints starts with the host's program name. Main thread only.
/// The limits of the host's script: the defaults, with the value memory of the options.
[[nodiscard]] ksl::cScriptLimits scriptLimitsOf(const cKovHostOptions& options);

/// The first request to quit an application: the name of the work that made it.
class cKovHostQuitRequest {
public:
    /// Called at each request to quit; the first one keeps the name of the work running then
    /// (none: empty, as when the user closed the window).
    void note();
    /// The name of the work that asked first to quit; empty when none ran or it had none.
    [[nodiscard]] const kstd::cAsciiString& quitBy() const noexcept { return mQuitBy; }

private:
    bool mNoted = false;
    kstd::cAsciiString mQuitBy;
};

class cKovHostScript;

/// Throws what cKovHostScript would throw for a script file that cannot be opened for
/// reading (missing, a folder, no regular file, no permission), so that a host says so
/// before it loads its components.
void checkKovHostScriptFile(const kucs::cString& file);

/// The last line of a host run that ends with result: "<program>: the application quit",
/// "<program>: the script ended with exit code <n>" when the script's exit gave result, else
/// "<program>: giving up"; with its line feed.
[[nodiscard]] kucs::cString kovHostEndLine(const char* program, int result,
                                           const cKovHostScript* script);

/// The line a host prints when the application quit before its script file had ended:
/// "<program>: the work "<quitBy>" quit the application before the script <file> had
/// ended", or "<program>: the application quit before ..." when quitBy is empty.
[[nodiscard]] kucs::cString kovHostScriptCutShortLine(const char* program,
                                                      const kstd::cAsciiString& quitBy,
                                                      const kucs::cString& file);

class cKovHostScript : public krmi::cConnectable, public cKovHostScriptEnd {
public:
    /// Reads the file (its folder becomes the script's include and form folder) and starts
    /// it on the main work queue: the model/view binding on the data-view manager's root
    /// model, then the framework-core binding for app, which finds component libraries in
    /// the module folder. An unreadable file throws the file layer's exception, wrapped in
    /// "Unable to run the script "<file>"!", as does a file above the limits' text limit.
    /// program (a literal) starts the lines printed; the script runs within limits.
    cKovHostScript(cAbstractKovApp& app, const kucs::cString& file,
                   const char* program = "kovhost",
                   const ksl::cScriptLimits& limits = ksl::cScriptLimits());
    cKovHostScript(const cKovHostScript&) = delete;
    cKovHostScript& operator=(const cKovHostScript&) = delete;
    ~cKovHostScript() override;

    [[nodiscard]] bool hasEnded() const noexcept { return mEnded; }
    /// The code the script gave exit (1 for one outside 0 .. 255) once it ended through it;
    /// else 0 when the script ran to its end, 1 when it ended with an error (printed to
    /// standard error) or has not ended.
    [[nodiscard]] int result() const noexcept {
        return mEnded && mExitCode ? *mExitCode : mEnded && !mFailed ? 0 : 1;
    }
    /// Whether the script ended through exit with a code other than 0.
    [[nodiscard]] bool exitedWithCode() const noexcept { return mEnded && mExitCode.value_or(0) != 0; }

private:
    /// The script called exit: code 0 prints message (when not empty) on standard output,
    /// any other on standard error; the error that ends the script then ends the run with
    /// that code and prints nothing more.
    void exitRequested(std::int64_t code, const kucs::cString& message) override;
    /// An error that ends the script is printed after text instead of "<program>: script
    /// <file> failed: "; empty text brings that back.
    void setFailurePrefix(const kucs::cString& text) override;
    piVoid sltFinished();
    piVoid sltError(const kstd::cAbstractException* e);
    void end();

    cAbstractKovApp& mApp;
    kucs::cString mFile;
    const char* mpProgram;
    std::unique_ptr<ksl::cKSLScript> mpScript;
    bool mEnded = false;
    bool mFailed = false;
    std::optional<int> mExitCode;
    kucs::cString mFailurePrefix;
};
