// kmva::cMVAExceptions: the throw functions of the model/view architecture, so that nodes,
// models, view managers, argument lists and widgets report the same failures in the same
// words.
#pragma once

#include <cstdint>

namespace kstd {
class cAbstractException;
class cAsciiString;
class cTypeMissmatchException;
} // namespace kstd

namespace kcs {
class cComponentAddr;
}

namespace kucs {
class cString;
}

namespace kmva {

class cDMDataModelDescriptor;

/// Static throw functions; none returns. Every exception carries a translatable message
/// and no source location.
class cMVAExceptions {
public:
    /// kstd::cRuntimeException "ModelView parameter "<prm>" is not unique!".
    [[noreturn]] static void throwDataViewParameterUniqueException(const kstd::cAsciiString& prm);
    /// kstd::cRuntimeException "ModelView parameter "<prm>" not found!".
    [[noreturn]] static void throwDataViewParameterNotFound(const kstd::cAsciiString& prm);
    /// kstd::cRuntimeException "ModelView parameter must not be empty!".
    [[noreturn]] static void throwDataViewParameterEmptyException();
    /// kstd::cRuntimeException "The component <address text> does not provide the data
    /// model!".
    [[noreturn]] static void throwNoDataModelProvided(const kcs::cComponentAddr& component);
    /// kstd::cBugException "Invalid model group index <index>!".
    [[noreturn]] static void throwInvalidGroupIndex(unsigned int index);
    /// kstd::cBugException "The datamodel "<model>" is already registered to a group!".
    [[noreturn]] static void throwModelAlreadyRegistered(const kstd::cAsciiString& model);
    /// kstd::cRuntimeException "Will not apply data from inconsistent view for model
    /// "<model>"!".
    [[noreturn]] static void throwInconsistentViewData(const kstd::cAsciiString& model);
    /// kstd::cRuntimeException "Data model "<model>" is read only and can not be modified!";
    /// model is the node name.
    [[noreturn]] static void throwModelNotWriteable(const kstd::cAsciiString& model);
    /// kstd::cRuntimeException "Data model "<model>" is not readable and can not be read!".
    [[noreturn]] static void throwModelNotReadable(const kstd::cAsciiString& model);
    /// kstd::cBugException "Properties not writeable at view side!".
    [[noreturn]] static void throwPropertiesNotWriteable();
    /// kstd::cRuntimeException "Unable to load view data of "<type>"!" with cause linked.
    [[noreturn]] static void throwViewDeserializationError(const kstd::cAbstractException& cause,
                                                           const kstd::cAsciiString& type);
    /// kstd::cRuntimeException "No model for object "<name>" exists."; name is a node name
    /// or a model path.
    [[noreturn]] static void throwNoModel(const kstd::cAsciiString& name);
    /// kstd::cRuntimeException "No such node "<path>"!" with a second kstd::cRuntimeException
    /// "The following path segment was not resolvable: <segment>!" linked.
    [[noreturn]] static void throwNoSuchNode(const kstd::cAsciiString& path,
                                             const kstd::cAsciiString& segment);
    /// kstd::cRuntimeException "Incompatible Models! You have tried to connect a <found>
    /// model with a <expected> model!" (the mismatch's assigned, then expected type) with
    /// mismatch linked.
    [[noreturn]] static void throwIncompatibleModels(const kstd::cTypeMissmatchException& mismatch);

    /// The failed binding of the view node view to the model node target: links a
    /// kstd::cRuntimeException "Unable to assign model <target> to <view>!" into a copy of
    /// mismatch and raises throwIncompatibleModels with it.
    [[noreturn]] static void throwModelAssignFailed(const kstd::cTypeMissmatchException& mismatch,
                                                    const kstd::cAsciiString& target,
                                                    const kstd::cAsciiString& view);
    /// kstd::cRuntimeException "Unable to change model "<name>"!" with cause linked: an
    /// assignment to the node name that did not go through.
    [[noreturn]] static void throwModelChangeFailed(const kstd::cAbstractException& cause,
                                                    const kstd::cAsciiString& name);

    /// kstd::cBugException "Datamodel <model> has no link to view manager!".
    [[noreturn]] static void throwNoViewMgr(const kstd::cAsciiString& model);
    /// kstd::cBugException "Must not add a model ("<model>") which has been created on
    /// demand (in <owner>)!".
    [[noreturn]] static void throwModelCreatedOnDemand(const kstd::cAsciiString& model,
                                                       const kstd::cAsciiString& owner);
    /// kstd::cRuntimeException "Value violates min value of <min> for model "<model>"!".
    [[noreturn]] static void throwMinValue(std::int64_t min, const kstd::cAsciiString& model);
    [[noreturn]] static void throwMinValue(double min, const kstd::cAsciiString& model);
    /// kstd::cRuntimeException "Value violates maximum value of <max> for model "<model>"!".
    [[noreturn]] static void throwMaxValue(std::int64_t max, const kstd::cAsciiString& model);
    [[noreturn]] static void throwMaxValue(double max, const kstd::cAsciiString& model);

    /// An element view cannot show the node named node: kstd::cRuntimeException
    /// "Incompatible model (<node>)!" with a kstd::cRuntimeException "The view expects a
    /// model of type <b><expected></b> and is not configured to handle <b><found></b>!"
    /// linked (the mismatch's expected, then its assigned type).
    [[noreturn]] static void throwIncompatibleModel(const kstd::cTypeMissmatchException& mismatch,
                                                    const kstd::cAsciiString& node);
    /// kstd::cBugException "Element view is not connected - no parent model possible!".
    [[noreturn]] static void throwElementViewNotConnected();
    /// kstd::cBugException "Connected view <node> has no parent model!".
    [[noreturn]] static void throwConnectedViewWithoutModel(const kstd::cAsciiString& node);

    /// kstd::cRuntimeException "No node ("<element name>") for parameter "<parameter
    /// name>"!": the descriptor resolves to no node.
    [[noreturn]] static void throwNoSuchNode(const cDMDataModelDescriptor& descriptor);
    /// kstd::cRuntimeException "DataModel is invalid!": a model or node watch holds nothing.
    [[noreturn]] static void throwDataModelInvalid();
    /// kstd::cBugException with the message key key (a "$KTR$<class>::<operation> - not
    /// implemented!" text): a toolkit operation the data-view manager does not implement.
    [[noreturn]] static void throwNotImplemented(const char* key);
    /// kstd::cRuntimeException with the message key key (a "$KTR$<class>::<operation> is
    /// not supported!" text): an operation a writer refuses.
    [[noreturn]] static void throwNotSupported(const char* key);
    /// kstd::cBugException "Calling cDMSerialize2Model::clear() with open contexts is
    /// invalid!".
    [[noreturn]] static void throwClearWithOpenContexts();

    /// kstd::cRuntimeException "Model not set for parameter <name>!": a form argument
    /// without a directly bound model was asked for it.
    [[noreturn]] static void throwArgumentModelNotSet(const kstd::cAsciiString& name);
    /// kstd::cBugException "cDVFormBase: No private!".
    [[noreturn]] static void throwNoFormPrivate();
    /// kstd::cRuntimeException "Deploying standard dialogs within forms is not supported
    /// yet!".
    [[noreturn]] static void throwStdDialogInForm();
    /// kstd::cBugException "Unable to use undeployed form as dock provider!".
    [[noreturn]] static void throwUndeployedDockProvider();
    /// kstd::cBugException "Standard dialogs are not supported in cForm::dumpDialog!".
    [[noreturn]] static void throwStdDialogDump();
    /// kstd::cRuntimeException "Form file "<file>" lies outside the forms root and the
    /// search paths!": a form file name that is absolute elsewhere or climbs out with "..".
    [[noreturn]] static void throwFormFileOutsideRoots(const kucs::cString& file);

    /// kstd::cBugException "Unknown dock name in DVStdDockViewProperties::staticTypeName":
    /// a dock view type without a type name.
    [[noreturn]] static void throwUnknownDockName();
    /// kstd::cRuntimeException "Unsupported UI version <version>!".
    [[noreturn]] static void throwUnsupportedUIVersion(unsigned int version);
};

} // namespace kmva
