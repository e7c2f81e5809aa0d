// The core extensions' throw functions.
#include "kov_core/kce/ckceexceptions.h"

#include "kov_core/kce/cunsupportedextensionexception.h"

namespace kce {

void cKCEExceptions::throwUnsupportedExtension(const kstd::cAsciiString& className,
                                               const kstd::cAsciiString& extensionName,
                                               bool otherExtensionsFound) {
    throw cUnsupportedExtensionException(className, extensionName, otherExtensionsFound);
}

} // namespace kce
