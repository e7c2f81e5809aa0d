// cKovRoot: the application root. It owns the module manager of the application, keeps the
// application name and the command line, and is the entry for loading component libraries
// and core extensions. Construction is inline so that application objects derive from it
// without linking KovApp; the loading operations live in the library.
#pragma once

#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"

namespace kstd {
class cAbstractException;
}
namespace ksa {
class cReferenceFrame;
}
namespace kucs {
class cString;
}
namespace kcs {
class cAbstractComponent;
class cAbstractModule;
class cComponentAddr;
} // namespace kcs

/// Owns the module manager (built on the core-extension manager of kpi::system(), which it
/// borrows); the components and their class loaders belong to the manager. Not copyable.
/// Main work queue only.
class cKovRoot {
public:
    /// Report of an exception a host caught; the root never emits it. The error display
    /// connects to it.
    krmi::localSignal1<piVoid, const kstd::cAbstractException&> sigException;

    /// Argument 0 becomes the application name; every later argument is appended to the
    /// command line followed by one blank ("prog a b" gives "a b "). argc 0 (argv may then
    /// be null) leaves both empty.
    cKovRoot(int argc, const char** argv)
        : mpCoreExtensionMgr(&kpi::system().coreExtensionMgr), mModuleMgr(*mpCoreExtensionMgr) {
        for (int i = 0; i < argc; ++i) {
            if (i == 0) {
                mAppName.append(argv[i]);
            } else {
                mCmdLine.append(argv[i]);
                mCmdLine.append(' ');
            }
        }
    }
    cKovRoot(const cKovRoot&) = delete;
    cKovRoot& operator=(const cKovRoot&) = delete;
    virtual ~cKovRoot() = default;

    [[nodiscard]] kcs::cModuleMgr& componentMgr() noexcept { return mModuleMgr; }
    [[nodiscard]] const kcs::cModuleMgr& componentMgr() const noexcept { return mModuleMgr; }
    [[nodiscard]] kce::cCoreExtensionMgr& coreExtensionMgr() noexcept {
        return *mpCoreExtensionMgr;
    }
    [[nodiscard]] const kstd::cAsciiString& appName() const noexcept { return mAppName; }
    [[nodiscard]] const kstd::cAsciiString& cmdLine() const noexcept { return mCmdLine; }

    /// Loads the component library fileName (made the platform's library file name; a
    /// relative path is taken relative to the program's folder), hands its class loader to
    /// the module manager, creates the component with frame, records the loader and context
    /// in it and adds it, owned by the manager, with the deploying address deployedBy.
    /// Returns the component. A failing step throws its own exception; a loader already
    /// handed to the manager stays registered there.
    kcs::cAbstractComponent& loadComponent(const kucs::cString& fileName,
                                           ksa::cReferenceFrame& frame,
                                           const kstd::cAsciiString& context,
                                           const kcs::cComponentAddr& deployedBy);
    /// Loads the core extension fileName with frame through the core-extension manager and
    /// returns its module; the manager's exceptions pass.
    kcs::cAbstractModule& loadExtension(const kucs::cString& fileName, ksa::cReferenceFrame& frame);

    /// The absolute path of the module called name in the application's module folder: the
    /// folder "lib" beside the program's folder, which is found through /proc/self/exe. A
    /// name that is empty or holds "/", "\" or ".." throws kstd::cRuntimeException "Invalid
    /// module name ..."; a program folder the system does not tell throws the platform's
    /// error.
    [[nodiscard]] kucs::cString modulePath(const kucs::cString& name) const;

private:
    kce::cCoreExtensionMgr* mpCoreExtensionMgr;
    kcs::cModuleMgr mModuleMgr;
    kstd::cAsciiString mCmdLine;
    kstd::cAsciiString mAppName;
};
