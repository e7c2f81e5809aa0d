// cVSProjectDependencyHandler: the resolver of dependencies on version files (".vsh").
#pragma once

#include "kov_core/std/tlist.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsabstractdependencyhandler.h"

/// Accepts files whose extension is exactly ".vsh" and reads them as version files; with
/// ResolveRecursive it resolves their dependencies through the same handlers and attaches
/// the module to the dependency. Remembers the files whose dependencies it is resolving,
/// so that a version file that depends on itself, directly or through others, throws
/// "Dependency on ... forms a cycle!" (cRuntimeException) instead of recursing forever.
class cVSProjectDependencyHandler : public cVSAbstractDependencyHandler {
public:
    explicit cVSProjectDependencyHandler(Flags flags = ResolveRecursive) noexcept
        : cVSAbstractDependencyHandler(flags) {}

    /// "KVS project resolver".
    [[nodiscard]] const char* name() const override;
    /// False unless the extension of path is ".vsh". Otherwise reads the file into a fresh
    /// module (file and version-text failures pass through); with ResolveRecursive resolves
    /// its dependencies and swaps it into dependency; writes "cVSAbstractDependencyHandler -
    /// matching: <path>" to the debug output and returns true.
    bool tryResolveDependency(const kucs::cString& path, cVSDependency& dependency,
                              kstd::tPtrVector<cVSAbstractDependencyHandler>& handlers) override;

private:
    /// Files whose dependencies are being resolved, outermost first.
    kstd::tList<kucs::cString> mActive;
};
