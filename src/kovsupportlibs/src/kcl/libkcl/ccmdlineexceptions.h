// cCmdLineExceptions: the throw functions of the command-line parser.
#pragma once

namespace kucs {
class cString;
}

/// Static throw functions; none returns. Each throws a kstd::cRuntimeException with a
/// translatable message whose values are bound in the order of the parameters.
class cCmdLineExceptions {
public:
    cCmdLineExceptions() = delete;

    /// "Parameter "--<name>" is not specified but it is required!".
    [[noreturn]] static void throwNotSpecified(const kucs::cString& name);
    /// "Too few arguments for parameter "--<name>"! <count> arguments ("<missing>")
    /// required!".
    [[noreturn]] static void throwTooFewArguments(const kucs::cString& name, unsigned int count,
                                                  const kucs::cString& missing);
    /// "Too few arguments for parameter "--<name>"! The argument "<missing>" is required!".
    [[noreturn]] static void throwMissingArgument(const kucs::cString& name,
                                                  const kucs::cString& missing);
    /// "Too many arguments for parameter "--<name>"! <allowed> arguments allowed but <given>
    /// given!".
    [[noreturn]] static void throwTooManyArguments(const kucs::cString& name, unsigned int allowed,
                                                   unsigned int given);
};
