// The throw functions of the Qt application and of form deployment.
#include "kovqt4/src/q4assist/ckq4appexceptions.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace {

/// A runtime exception of the message key alone.
kstd::cRuntimeException runtime(const char* key) {
    kucs::cLIMessage message;
    message << key;
    return kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

void cKQ4AppExceptions::throwNoXmlConfigExtension() {
    throw runtime("$KTR$Unable to find XML-Config extension (KCESAXmlSettings)!");
}

void cKQ4AppExceptions::throwInvalidUIParameter(const kstd::cAsciiString& name,
                                                const kstd::cAsciiString& model,
                                                const kstd::cAsciiString& context) {
    kucs::cLIMessage message;
    message << "$KTR$UI-Parameter \"%name%\" / group: %modelname% is invalid because module "
               "with context \"%ctx%\" does not exist!"
            << name << model << context;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cKQ4AppExceptions::throwUIParametersNotSet(const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e =
        runtime("$KTR$No all UI parameters specified in application config file has been set!");
    e.link(cause);
    throw e;
}

void cKQ4AppExceptions::throwUnableToDeploy(const kucs::cString& form,
                                            const kstd::cAsciiString& target,
                                            const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to deploy \"%name%\" to dock \"%dock%\"!" << form << target;
    kstd::cRuntimeException e(message, nullptr, 0);
    e.link(cause);
    throw e;
}

void cKQ4AppExceptions::throwUnknownFormType() {
    throw runtime("$KTR$Form is of unknown / unsupported type!");
}

void cKQ4AppExceptions::throwNoTargetPlace(const kstd::cAsciiString& place) {
    kucs::cLIMessage message;
    message << "$KTR$Target place \"%place%\" does not exist (is not provided by any component)!"
            << place;
    kstd::cRuntimeException e(message, nullptr, 0);
    e.link(runtime("$KTR$Unable to integrate form!"));
    throw e;
}

void cKQ4AppExceptions::throwDeployStdDialogUnsupported() {
    throw runtime("$KTR$DeployStdDialog is not supported yet by qt4 backend!");
}
