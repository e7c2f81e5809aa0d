// cVSProjectDependencyHandler: reads ".vsh" dependencies and resolves them recursively.
#include "kvs/libkvs/cvsprojectdependencyhandler.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/tconstarrayref.h"
#include "kvs/libkvs/cvsdependency.h"
#include "kvs/libkvs/cvsexceptions.h"
#include "kvs/libkvs/cvsmodule.h"
#include "kvs/libkvs/cvsparser.h"

#include <cstdint>

namespace {

constexpr const char* cVSProjectDependencyHandlerModule = "kvs/libkvs/cvsprojectdependencyhandler";

/// Takes path off the list of active files when resolving it ends, also by an exception.
class cActiveGuard {
public:
    cActiveGuard(kstd::tList<kucs::cString>& active, const kucs::cString& path) : mActive(active) {
        mActive.insert(mActive.end(), path);
    }
    cActiveGuard(const cActiveGuard&) = delete;
    cActiveGuard& operator=(const cActiveGuard&) = delete;
    ~cActiveGuard() { mActive.erase(mActive.last()); }

private:
    kstd::tList<kucs::cString>& mActive;
};

} // namespace

const char* cVSProjectDependencyHandler::name() const { return "KVS project resolver"; }

bool cVSProjectDependencyHandler::tryResolveDependency(
    const kucs::cString& path, cVSDependency& dependency,
    kstd::tPtrVector<cVSAbstractDependencyHandler>& handlers) {
    if (kio::cFileInfo(path).fileExtension() != ".vsh")
        return false;
    const bool recursive = (flags() & ResolveRecursive) != 0;
    if (recursive) {
        for (const kucs::cString& active : mActive) {
            if (active == path)
                cVSExceptions::throwCyclicDependency(path);
        }
    }

    const kio::tFileBytes bytes = kio::readWholeFile(path, cVSModule::cFileLimit);
    cVSModule module;
    cVSParser::fromFile(kstd::tConstArrayRef<char>(bytes, 0), module, path);
    if (recursive) {
        const cActiveGuard guard(mActive, path);
        module.resolveDependencies(path, handlers);
        dependency.swapModule(module);
    }

    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage(cVSProjectDependencyHandlerModule, __LINE__)
        << "cVSAbstractDependencyHandler - matching: " << path << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
    return true;
}
