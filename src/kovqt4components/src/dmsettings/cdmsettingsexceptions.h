// kdmsettings::cDMSettingsExceptions: the throw functions of the settings manager.
#pragma once

namespace kstd {
class cAbstractException;
}
namespace kucs {
class cString;
}

namespace kdmsettings {

/// Static throw functions; none returns.
class cDMSettingsExceptions {
public:
    /// kstd::cRuntimeException "Unable to read application settings (%fileName%)!" with
    /// cause linked.
    [[noreturn]] static void throwUnableReadSettings(const kucs::cString& fileName,
                                                     const kstd::cAbstractException& cause);
    /// kstd::cRuntimeException "Refusing the settings file "%fileName%": it belongs to
    /// another user or others may change it!".
    [[noreturn]] static void throwRefusedFile(const kucs::cString& fileName);
    /// kstd::cRuntimeException "Unable to create the settings folder "%folder%" (%reason%)!".
    [[noreturn]] static void throwUnableCreateFolder(const kucs::cString& folder,
                                                     const char* reason);
};

} // namespace kdmsettings
