// cKSLKovCoreExceptions: the throw functions of the framework-core script binding, so that
// a check costs one line at its call site.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cString;
}

/// Static throw functions; none returns. Runtime exceptions for wrong use by a script, bug
/// exceptions for what a script cannot cause; none carries a source position.
class cKSLKovCoreExceptions {
public:
    cKSLKovCoreExceptions() = delete;
    /// "$KTR$Invalid component library name (\"%name%\")!": absolute, with "..", empty.
    [[noreturn]] static void throwInvalidLibraryName(const kucs::cString& name);
    /// "$KTR$Component library \"%name%\" not found in the component search paths!".
    [[noreturn]] static void throwLibraryNotFound(const kucs::cString& name);
    /// Bug: "$KTR$findInterface not implemented completely.".
    [[noreturn]] static void throwFindInterfaceNotImplemented();
    /// "$KTR$Unable to call slot. The component does not exist anymore!".
    [[noreturn]] static void throwSlotComponentGone();
    /// "$KTR$Parameter layout is not consistently when calling %slot%!".
    [[noreturn]] static void throwParameterLayout(const kstd::cAsciiString& slot);
    /// "$KTR$Argument %arg% must not be const because it may be changed by slot
    /// \"%slot%(..)\"!"; arg counts from 1.
    [[noreturn]] static void throwConstArgument(unsigned int arg, const kstd::cAsciiString& slot);
    /// "$KTR$Unsupported return type (\"%rt%\") as result of slot \"%slot%(..)\"!".
    [[noreturn]] static void throwUnsupportedReturnType(const kstd::cAsciiString& returnType,
                                                        const kstd::cAsciiString& slot);
    /// "$KTR$The managed component does not exist anymore!".
    [[noreturn]] static void throwManagedComponentGone();
    /// "$KTR$No such interface or signal \"%name%\" for component \"%cname%\"!".
    [[noreturn]] static void throwNoSuchInterfaceOrSignal(const kstd::cAsciiString& name,
                                                          const kstd::cAsciiString& component);
    /// "$KTR$Component (\"%s%\") or interface not found!".
    [[noreturn]] static void throwComponentNotFound(const kstd::cAsciiString& text);
    /// Bug with key (the "create called" texts of the types).
    [[noreturn]] static void throwCreateCalled(const char* key);
    /// "$KTR$Creating cSignal by user is not supported yet.".
    [[noreturn]] static void throwSignalByUser();
    /// "$KTR$The signal \"%name%\" is not valid anymore!".
    [[noreturn]] static void throwSignalInvalid(const kstd::cAsciiString& name);
    /// "$KTR$Function \"%name%\" does not exists.".
    [[noreturn]] static void throwNoFunction(const kstd::cAsciiString& name);
    /// "$KTR$Function \"%name%\" is not a script function. Signal must always be connected
    /// to KSL script functions when connecting them within a script.".
    [[noreturn]] static void throwNotScriptFunction(const kstd::cAsciiString& name);
    /// "$KTR$Unable to connect signal with function \"%fname%\"!" with the cause
    /// "$KTR$Number of parameters is different (signal:%sn% / function:%fn%)!".
    [[noreturn]] static void throwParameterCount(const kstd::cAsciiString& function,
                                                 unsigned int signalCount,
                                                 unsigned int functionCount);
    /// "$KTR$Slot parameter \"%name%\" must be a reference!".
    [[noreturn]] static void throwParameterNotReference(const kstd::cAsciiString& name);
    /// "$KTR$Slot return value does not match signal return specification
    /// (\"%sigRretType%\")!".
    [[noreturn]] static void throwReturnMismatch(const kstd::cAsciiString& returnType);
};
