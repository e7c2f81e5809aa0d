// The out-of-line error of the shared object handles, shared by every instance.
#include "kov_core/std/tsharedobject.h"

namespace kstd {

void tSharedObjectData::throwWrongSharedObjectDereference() {
    kucs::cLIMessage message;
    message << "$KTR$Invalid shared object dereference!";
    throw cBugException(message, nullptr, 0);
}

} // namespace kstd
