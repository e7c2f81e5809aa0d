// cQNScript: the script host. Runs one script text on the main work queue with the model/view,
// framework-core, print/KTR and buffer-type facilities (the full variant adds FTP, telnet,
// typeName and the script's own folder) and reports its messages, its error and its end.
#pragma once

#include "mod_lcscriptkit/qnscript/qnscriptvariant.h"

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/ctypemanager.h"

#include <memory>

namespace kcs {
class cAbstractComponent;
}
namespace kmva {
class cDMDataModel;
}
namespace kstd {
class cAbstractException;
}

inline namespace KOV_QNSCRIPT_NS {

/// One script run. The owner connects to the signals right after construction (nothing is
/// emitted before the script's first step) and deletes the host from a work of its own,
/// never inside one of its signals; deleting it stops the script without a signal.
class cQNScript {
public:
    using tText = kstd::tConstArrayRef<char>;

    krmi::localSignal1<piVoid, const kucs::cLIMessage&> sigMessage;
    /// The exception that stopped the script (may be null); the script never runs again.
    krmi::localSignal1<piVoid, const kstd::cAbstractException*> sigError;
    krmi::localSignal0<piVoid> sigFinished;

#if KOV_QNSCRIPT_FULL
    /// Adds the model "Script" below parent; the folder of scriptFile (the file text was read
    /// from, which names the script in its errors) is searched for includes and forms.
    /// Binding or parse set-up failures leave as exceptions. The script runs within limits.
    cQNScript(kcs::cAbstractComponent& host, kmva::cDMDataModel& parent, const tText& text,
              const kucs::cString& scriptFile,
              const ksl::cScriptLimits& limits = ksl::cScriptLimits());
#else
    cQNScript(kcs::cAbstractComponent& host, const tText& text,
              const ksl::cScriptLimits& limits = ksl::cScriptLimits());
#endif
    cQNScript(const cQNScript&) = delete;
    cQNScript& operator=(const cQNScript&) = delete;
    virtual ~cQNScript();

private:
    class cImpl;
    void initSignals();
    std::unique_ptr<cImpl> mpImpl;
};

} // inline namespace KOV_QNSCRIPT_NS
