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
};

} // namespace kdmsettings
