// cVSAbstractDependencyHandler: the base of the resolvers that turn a dependency's file into
// the module it names.
#pragma once

#include "kov_core/std/tptrvector.h"

namespace kucs {
class cString;
}

class cVSDependency;

/// A resolver, asked by cVSModule::resolveDependencies for every open dependency. Holds
/// its flags only; copyable.
class cVSAbstractDependencyHandler {
public:
    /// Bits of flags().
    enum Flags : unsigned int {
        /// Resolve nothing further and attach nothing.
        NoFlags = 0,
        /// Resolve the found module's own dependencies and attach the module to the
        /// dependency.
        ResolveRecursive = 1
    };

    explicit cVSAbstractDependencyHandler(unsigned int flags) noexcept : mFlags(flags) {}
    cVSAbstractDependencyHandler(const cVSAbstractDependencyHandler& other) = default;
    cVSAbstractDependencyHandler& operator=(const cVSAbstractDependencyHandler& other) = default;
    virtual ~cVSAbstractDependencyHandler();

    [[nodiscard]] unsigned int flags() const noexcept { return mFlags; }

    /// The handler's name.
    [[nodiscard]] virtual const char* name() const = 0;
    /// Whether the handler accepts the file at path for dependency; it may resolve the
    /// dependency and may ask handlers for the dependencies of the file it reads.
    virtual bool tryResolveDependency(const kucs::cString& path, cVSDependency& dependency,
                                      kstd::tPtrVector<cVSAbstractDependencyHandler>& handlers) = 0;

private:
    unsigned int mFlags;
};
