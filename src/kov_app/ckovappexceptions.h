// cKovAppExceptions: the throw functions of the application start-up.
#pragma once

#include "kov_app/ckovappconfig.h"

namespace kstd {
class cAbstractException;
}
namespace kucs {
class cString;
}

/// Static throw functions; none returns.
class cKovAppExceptions {
public:
    cKovAppExceptions() = delete;

    /// cKovAppConfigException for item, operation Configuring, with cause linked.
    [[noreturn]] static void throwUnableConfigureModule(const kstd::cAbstractException& cause,
                                                        const cKovAppConfig::cLoadableItem& item);
    /// cKovAppConfigException for item, operation Loading, with cause linked.
    [[noreturn]] static void throwUnableLoadComponent(const kstd::cAbstractException& cause,
                                                      const cKovAppConfig::cLoadableItem& item);
    /// cKovAppConfigException for item, operation Configuring, with the cause
    /// kstd::cRuntimeException "Component <file> did not announce itself within <ms> ms!".
    [[noreturn]] static void throwNotAnnounced(const cKovAppConfig::cLoadableItem& item,
                                               unsigned int ms);
    /// kstd::cRuntimeException "Invalid module name "<name>": only a file name inside the
    /// module folder is allowed!".
    [[noreturn]] static void throwInvalidModuleName(const kucs::cString& name);
};
