// The throw functions of the script type Model.
#include "mva2/mva_ksl/types/mva/ckslmodelexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace {

[[noreturn]] void throwRuntime(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void throwKey(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throwRuntime(message);
}

} // namespace

void cKSLModelExceptions::throwModelMissing(const kstd::cAsciiString& path) {
    kucs::cLIMessage message;
    message << "$KTR$Model %name% does not exists!" << path;
    throwRuntime(message);
}

void cKSLModelExceptions::throwNoParent() {
    throwKey("$KTR$Model is unable to create sub models without existing parent!");
}

void cKSLModelExceptions::throwNoDefaultObject() {
    throwKey("$KTR$Unable to create a cModel default object!");
}

void cKSLModelExceptions::throwUnsupportedNode(const kstd::cAsciiString& type,
                                               const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$The type (\"%type%\") of element \"%name%\" is not supported here. Sorry."
            << type << name;
    throwRuntime(message);
}

void cKSLModelExceptions::throwNoElement(const kstd::cAsciiString& name,
                                         const kstd::cAsciiString& model) {
    kucs::cLIMessage message;
    message << "$KTR$Element \"%view%\" does not exists in \"%model%\"!" << name << model;
    throwRuntime(message);
}

void cKSLModelExceptions::throwVoidArguments(unsigned int n) {
    kucs::cLIMessage message;
    message << "$KTR$Void models not need parameters for submitting! (%wrongNum% arguments "
               "given!)"
            << n;
    throwRuntime(message);
}

void cKSLModelExceptions::throwNotVoid() {
    throwKey("$KTR$Using models as a function is only allowed for cVoidModel!");
}

void cKSLModelExceptions::throwNotModelObject() {
    kucs::cLIMessage message;
    message << "$KTR$Not an cKSLModelTypeObject object!";
    throw kstd::cBugException(message, nullptr, 0);
}

void cKSLModelExceptions::throwNotArray() { throwKey("$KTR$Operand must be an array of string!"); }

void cKSLModelExceptions::throwNotStringArray(const kstd::cAsciiString& type) {
    kucs::cLIMessage message;
    message << "$KTR$Operand must be an array of type string. (Not of type %name%!" << type;
    throwRuntime(message);
}

void cKSLModelExceptions::throwNotOneDimension() {
    throwKey("$KTR$Operand must be an array of type string. (string[] not string[][] or so!");
}

void cKSLModelExceptions::throwOtherKind(const kstd::cAsciiString& name,
                                         const kstd::cAsciiString& kind) {
    kucs::cLIMessage message;
    message << "$KTR$Node \"%name%\" exists with another kind (%kind%)!" << name << kind;
    throwRuntime(message);
}
