// The throw functions of the parallel-port component.
#include "clptportexceptions.h"

#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cstring>

namespace klpt {

void cLptPortExceptions::throwRefusedAddress(const kucs::cString& text,
                                             const kucs::cString& address) {
    kucs::cLIMessage message;
    message << "$KTR$LptPort setAddress: \"%text%\" names the address %address%, which is no "
               "parallel port (378, 278, 3bc, bc00)!"
            << text << address;
    throw kstd::cRuntimeException(message, __FILE_NAME__, __LINE__);
}

void cLptPortExceptions::throwPortFailed(const char* operation, unsigned int port, int error) {
    kucs::cString hex;
    hex.addUNum32(port, kstd::cNumberConversionFormat(16));
    kucs::cLIMessage message;
    message << "$KTR$LptPort %operation%: port %port% failed: %error%!" << operation << hex
            << std::strerror(-error);
    throw kstd::cRuntimeException(message, __FILE_NAME__, __LINE__);
}

} // namespace klpt
