// cKQ4KMVViewPlugInFactory: the base of the factories that the view plug-in libraries hand
// to the data-view manager, and KOV_VIEW_PLUGIN, the entries of such a library.
#pragma once

#include "kov_core/kcs/moduleentries.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbuildinfo.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"

#include <new>

/// The item factory with what every view plug-in adds behind the factory base: its build
/// information (default: all texts "unknown", build count 0) and a one-line description of
/// the element. Owns the build information; owned by the manager's plug-in guard. Defined
/// out of line with default visibility, so that every plug-in shares one type of it.
class cKQ4KMVViewPlugInFactory : public cKQ4KMVAbstractMVItemFactory {
public:
    /// The frame the plug-in entry received; nothing is read from it.
    explicit cKQ4KMVViewPlugInFactory(ksa::cReferenceFrame& frame);
    ~cKQ4KMVViewPlugInFactory() override;

    /// The build information of the plug-in.
    [[nodiscard]] virtual const kstd::cBuildInfo& buildInfo() const;
    /// One line that describes the element ("Provides a model driven button.").
    [[nodiscard]] virtual kstd::cAsciiString description() const = 0;

private:
    kstd::cBuildInfo mBuildInfo;
};

/// Defines the three exports of a view plug-in library, and only these: moduleInitPlugIn
/// stores a new factoryClass made with the parameter frame (null when it cannot be
/// allocated), moduleVersion gives 0.1 and kovVersion 2.0. Use it once, at namespace scope,
/// in one source of the library, which is compiled with hidden visibility.
#define KOV_VIEW_PLUGIN(factoryClass)                                                              \
    extern "C" __attribute__((visibility("default"))) void moduleInitPlugIn(                       \
        kcs::cAbstractPlugIn** out, ksa::cReferenceFrame& frame) {                                 \
        *out = new (std::nothrow) factoryClass(frame);                                             \
    }                                                                                              \
    KOV_MODULE_VERSIONS(0, 1, 2, 0)
