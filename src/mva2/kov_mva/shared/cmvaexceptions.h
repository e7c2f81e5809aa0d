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

namespace kmva {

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
};

} // namespace kmva
