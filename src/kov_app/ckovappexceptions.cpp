// The application start-up's throw functions.
#include "kov_app/ckovappexceptions.h"

#include "kov_app/ckovappconfigexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

void cKovAppExceptions::throwUnableConfigureModule(const kstd::cAbstractException& cause,
                                                   const cKovAppConfig::cLoadableItem& item) {
    cKovAppConfigException e(item, cKovAppConfigException::Configuring);
    e.link(cause);
    throw e;
}

void cKovAppExceptions::throwUnableLoadComponent(const kstd::cAbstractException& cause,
                                                 const cKovAppConfig::cLoadableItem& item) {
    cKovAppConfigException e(item, cKovAppConfigException::Loading);
    e.link(cause);
    throw e;
}

void cKovAppExceptions::throwNotAnnounced(const cKovAppConfig::cLoadableItem& item,
                                          unsigned int ms) {
    kucs::cLIMessage message;
    message << "$KTR$Component %module% did not announce itself within %ms% ms!" << item.fileName()
            << ms;
    throwUnableConfigureModule(kstd::cRuntimeException(message, nullptr, 0), item);
}

void cKovAppExceptions::throwInvalidModuleName(const kucs::cString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid module name \"%name%\": only a file name inside the module folder "
               "is allowed!"
            << name;
    throw kstd::cRuntimeException(message, nullptr, 0);
}
