// The model/view architecture's throw functions.
#include "mva2/kov_mva/shared/cmvaexceptions.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"

namespace kmva {

namespace {

[[noreturn]] void throwRuntime(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void throwBug(const kucs::cLIMessage& message) {
    throw kstd::cBugException(message, nullptr, 0);
}

/// The range error with key, the limit and the model's name.
template <class T>
[[noreturn]] void throwLimit(const char* key, T limit, const kstd::cAsciiString& model) {
    kucs::cLIMessage message;
    message << key << limit << model;
    throwRuntime(message);
}

constexpr const char* cMinKey = "$KTR$Value violates min value of %min% for model \"%model%\"!";
constexpr const char* cMaxKey =
    "$KTR$Value violates maximum value of %max% for model \"%model%\"!";

} // namespace

void cMVAExceptions::throwMinValue(std::int64_t min, const kstd::cAsciiString& model) {
    throwLimit(cMinKey, min, model);
}

void cMVAExceptions::throwMinValue(double min, const kstd::cAsciiString& model) {
    throwLimit(cMinKey, min, model);
}

void cMVAExceptions::throwMaxValue(std::int64_t max, const kstd::cAsciiString& model) {
    throwLimit(cMaxKey, max, model);
}

void cMVAExceptions::throwMaxValue(double max, const kstd::cAsciiString& model) {
    throwLimit(cMaxKey, max, model);
}

void cMVAExceptions::throwDataViewParameterUniqueException(const kstd::cAsciiString& prm) {
    kucs::cLIMessage message;
    message << "$KTR$ModelView parameter \"%prm%\" is not unique!" << prm;
    throwRuntime(message);
}

void cMVAExceptions::throwDataViewParameterNotFound(const kstd::cAsciiString& prm) {
    kucs::cLIMessage message;
    message << "$KTR$ModelView parameter \"%prm%\" not found!" << prm;
    throwRuntime(message);
}

void cMVAExceptions::throwDataViewParameterEmptyException() {
    kucs::cLIMessage message;
    message << "$KTR$ModelView parameter must not be empty!";
    throwRuntime(message);
}

void cMVAExceptions::throwNoDataModelProvided(const kcs::cComponentAddr& component) {
    kucs::cLIMessage message;
    message << "$KTR$The component %component% does not provide the data model!"
            << component.toString();
    throwRuntime(message);
}

void cMVAExceptions::throwInvalidGroupIndex(unsigned int index) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid model group index %index%!" << index;
    throwBug(message);
}

void cMVAExceptions::throwModelAlreadyRegistered(const kstd::cAsciiString& model) {
    kucs::cLIMessage message;
    message << "$KTR$The datamodel \"%model%\" is already registered to a group!" << model;
    throwBug(message);
}

void cMVAExceptions::throwInconsistentViewData(const kstd::cAsciiString& model) {
    kucs::cLIMessage message;
    message << "$KTR$Will not apply data from inconsistent view for model \"%model%\"!" << model;
    throwRuntime(message);
}

void cMVAExceptions::throwModelNotWriteable(const kstd::cAsciiString& model) {
    kucs::cLIMessage message;
    message << "$KTR$Data model \"%model%\" is read only and can not be modified!" << model;
    throwRuntime(message);
}

void cMVAExceptions::throwModelNotReadable(const kstd::cAsciiString& model) {
    kucs::cLIMessage message;
    message << "$KTR$Data model \"%model%\" is not readable and can not be read!" << model;
    throwRuntime(message);
}

void cMVAExceptions::throwPropertiesNotWriteable() {
    kucs::cLIMessage message;
    message << "$KTR$Properties not writeable at view side!";
    throwBug(message);
}

void cMVAExceptions::throwViewDeserializationError(const kstd::cAbstractException& cause,
                                                   const kstd::cAsciiString& type) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to load view data of \"%type%\"!" << type;
    kstd::cRuntimeException error(message, nullptr, 0);
    error.link(cause);
    throw error;
}

void cMVAExceptions::throwNoModel(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$No model for object \"%s%\" exists." << name;
    throwRuntime(message);
}

void cMVAExceptions::throwNoSuchNode(const kstd::cAsciiString& path,
                                     const kstd::cAsciiString& segment) {
    kucs::cLIMessage message;
    message << "$KTR$No such node \"%sPath%\"!" << path;
    kstd::cRuntimeException error(message, nullptr, 0);
    kucs::cLIMessage segmentMessage;
    segmentMessage << "$KTR$The following path segment was not resolvable: %segment%!" << segment;
    error.link(kstd::cRuntimeException(segmentMessage, nullptr, 0));
    throw error;
}

void cMVAExceptions::throwIncompatibleModels(const kstd::cTypeMissmatchException& mismatch) {
    kucs::cLIMessage message;
    message << "$KTR$Incompatible Models! You have tried to connect a %is% model with a "
               "%connectTo% model!"
            << mismatch.assignedType() << mismatch.expectedType();
    kstd::cRuntimeException error(message, nullptr, 0);
    error.link(mismatch);
    throw error;
}

void cMVAExceptions::throwModelAssignFailed(const kstd::cTypeMissmatchException& mismatch,
                                            const kstd::cAsciiString& target,
                                            const kstd::cAsciiString& view) {
    kucs::cLIMessage message;
    // Two placeholder names: a message fills a repeated name with its first value only.
    message << "$KTR$Unable to assign model %name% to %view%!" << target << view;
    kstd::cTypeMissmatchException chained(mismatch);
    chained.link(kstd::cRuntimeException(message, nullptr, 0));
    throwIncompatibleModels(chained);
}

void cMVAExceptions::throwModelChangeFailed(const kstd::cAbstractException& cause,
                                            const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to change model \"%name%\"!" << name;
    kstd::cRuntimeException error(message, nullptr, 0);
    error.link(cause);
    throw error;
}

void cMVAExceptions::throwNoViewMgr(const kstd::cAsciiString& model) {
    kucs::cLIMessage message;
    message << "$KTR$Datamodel %name% has no link to view manager!" << model;
    throwBug(message);
}

void cMVAExceptions::throwModelCreatedOnDemand(const kstd::cAsciiString& model,
                                               const kstd::cAsciiString& owner) {
    kucs::cLIMessage message;
    message << "$KTR$Must not add a model (\"%model%\") which has been created on demand (in "
               "%childOf%)!"
            << model << owner;
    throwBug(message);
}

void cMVAExceptions::throwIncompatibleModel(const kstd::cTypeMissmatchException& mismatch,
                                            const kstd::cAsciiString& node) {
    kucs::cLIMessage message;
    message << "$KTR$Incompatible model (%name%)!" << node;
    kstd::cRuntimeException error(message, nullptr, 0);
    kucs::cLIMessage typeMessage;
    typeMessage << "$KTR$The view expects a model of type <b>%expectedType%</b> and is not "
                   "configured to handle <b>%wrongModelType%</b>!"
                << mismatch.expectedType() << mismatch.assignedType();
    error.link(kstd::cRuntimeException(typeMessage, nullptr, 0));
    throw error;
}

void cMVAExceptions::throwElementViewNotConnected() {
    kucs::cLIMessage message;
    message << "$KTR$Element view is not connected - no parent model possible!";
    throwBug(message);
}

void cMVAExceptions::throwConnectedViewWithoutModel(const kstd::cAsciiString& node) {
    kucs::cLIMessage message;
    message << "$KTR$Connected view %name% has no parent model!" << node;
    throwBug(message);
}

void cMVAExceptions::throwNoSuchNode(const cDMDataModelDescriptor& descriptor) {
    kucs::cLIMessage message;
    message << "$KTR$No node (\"%modelName%\") for parameter \"%prm%\"!"
            << descriptor.elementName() << descriptor.parameterName();
    throwRuntime(message);
}

void cMVAExceptions::throwDataModelInvalid() {
    kucs::cLIMessage message;
    message << "$KTR$DataModel is invalid!";
    throwRuntime(message);
}

void cMVAExceptions::throwNotImplemented(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throwBug(message);
}

void cMVAExceptions::throwNotSupported(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throwRuntime(message);
}

void cMVAExceptions::throwClearWithOpenContexts() {
    kucs::cLIMessage message;
    message << "$KTR$Calling cDMSerialize2Model::clear() with open contexts is invalid!";
    throwBug(message);
}

void cMVAExceptions::throwArgumentModelNotSet(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Model not set for parameter %name%!" << name;
    throwRuntime(message);
}

void cMVAExceptions::throwNoFormPrivate() {
    kucs::cLIMessage message;
    message << "$KTR$cDVFormBase: No private!";
    throwBug(message);
}

void cMVAExceptions::throwStdDialogInForm() {
    kucs::cLIMessage message;
    message << "$KTR$Deploying standard dialogs within forms is not supported yet!";
    throwRuntime(message);
}

void cMVAExceptions::throwUndeployedDockProvider() {
    kucs::cLIMessage message;
    message << "$KTR$Unable to use undeployed form as dock provider!";
    throwBug(message);
}

void cMVAExceptions::throwStdDialogDump() {
    kucs::cLIMessage message;
    message << "$KTR$Standard dialogs are not supported in cForm::dumpDialog!";
    throwBug(message);
}

void cMVAExceptions::throwFormFileOutsideRoots(const kucs::cString& file) {
    kucs::cLIMessage message;
    message << "$KTR$Form file \"%file%\" lies outside the forms root and the search paths!"
            << file;
    throwRuntime(message);
}

void cMVAExceptions::throwUnknownDockName() {
    kucs::cLIMessage message;
    message << "$KNTR$Unknown dock name in DVStdDockViewProperties::staticTypeName";
    throwBug(message);
}

void cMVAExceptions::throwUnsupportedUIVersion(unsigned int version) {
    kucs::cLIMessage message;
    message << "$KTR$Unsupported UI version %version%!" << version;
    throwRuntime(message);
}

} // namespace kmva
