// cKQ4AppExceptions: the throw functions of the Qt application (start-up, its user-interface
// settings) and of deploying and running forms through the Qt data-view manager.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cString;
}

/// Static throw functions; none returns. Every exception is a kstd::cRuntimeException with a
/// translatable message and no source location.
class cKQ4AppExceptions {
public:
    cKQ4AppExceptions() = delete;

    /// "Unable to find XML-Config extension (KCESAXmlSettings)!".
    [[noreturn]] static void throwNoXmlConfigExtension();
    /// "UI-Parameter "<name>" / group: <model> is invalid because module with context
    /// "<context>" does not exist!".
    [[noreturn]] static void throwInvalidUIParameter(const kstd::cAsciiString& name,
                                                     const kstd::cAsciiString& model,
                                                     const kstd::cAsciiString& context);
    /// "No all UI parameters specified in application config file has been set!" with
    /// cause linked.
    [[noreturn]] static void throwUIParametersNotSet(const kstd::cAbstractException& cause);
    /// "Unable to deploy "<form>" to dock "<target>"!" with cause linked.
    [[noreturn]] static void throwUnableToDeploy(const kucs::cString& form,
                                                 const kstd::cAsciiString& target,
                                                 const kstd::cAbstractException& cause);
    /// "Form is of unknown / unsupported type!".
    [[noreturn]] static void throwUnknownFormType();
    /// "Target place "<place>" does not exist (is not provided by any component)!" caused
    /// by "Unable to integrate form!".
    [[noreturn]] static void throwNoTargetPlace(const kstd::cAsciiString& place);
    /// "DeployStdDialog is not supported yet by qt4 backend!".
    [[noreturn]] static void throwDeployStdDialogUnsupported();
};
