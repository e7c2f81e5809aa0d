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
