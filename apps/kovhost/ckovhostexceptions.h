// cKovHostExceptions: the throw functions of the headless host's command line.
#pragma once

namespace kucs {
class cString;
}

/// Static throw functions; none returns. Each throws a kstd::cRuntimeException.
class cKovHostExceptions {
public:
    cKovHostExceptions() = delete;

    /// "Unknown option "<option>"!".
    [[noreturn]] static void throwUnknownOption(const kucs::cString& option);
    /// "Invalid value "<value>" for option "--<name>": <expected>!".
    [[noreturn]] static void throwBadOptionValue(const char* name, const kucs::cString& value,
                                                 const char* expected);
    /// "Option "--<name>" is given more than once!".
    [[noreturn]] static void throwRepeatedOption(const char* name);
    /// "Options "--<first>" and "--<second>" exclude each other!".
    [[noreturn]] static void throwExclusiveOptions(const char* first, const char* second);
    /// "Exactly one application configuration file is required, <count> given!".
    [[noreturn]] static void throwConfigurationCount(unsigned int count);
};
