// The version entries that every module library exports beside its init entry.
#pragma once

/// Defines the exported entries of a module library that give its own version
/// (moduleVersion) and the framework version it was built for (kovVersion). Use it once, at
/// namespace scope, in one source file of the library.
#define KOV_MODULE_VERSIONS(moduleMajor, moduleMinor, kovMajor, kovMinor)                          \
    extern "C" __attribute__((visibility("default"))) void moduleVersion(unsigned int& major,      \
                                                                         unsigned int& minor) {    \
        major = (moduleMajor);                                                                     \
        minor = (moduleMinor);                                                                     \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) void kovVersion(unsigned int& major,         \
                                                                      unsigned int& minor) {       \
        major = (kovMajor);                                                                        \
        minor = (kovMinor);                                                                        \
    }

namespace kcs {
class cAbstractComponent;
class cModuleMgr;
} // namespace kcs
namespace ksa {
class cReferenceFrame;
}

/// Defines the exported init entry of a component library: moduleInitComponent creates a
/// componentClass with the module manager and the parameter frame. Use it once, at namespace
/// scope, in one source file of the library.
#define KOV_MODULE_COMPONENT(componentClass)                                                       \
    extern "C" __attribute__((visibility("default"))) void moduleInitComponent(                    \
        kcs::cAbstractComponent** out, kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame) {        \
        *out = new componentClass(mgr, frame);                                                     \
    }
