// The port access of the platform: on POSIX systems the port library's.
#include "cabstractppio.h"

#include "cioposix.h"

namespace klpt {

cAbstractPPIO::~cAbstractPPIO() = default;

kstd::tAutoPtr<cAbstractPPIO> cAbstractPPIO::create() {
    return kstd::tAutoPtr<cAbstractPPIO>(new cIOPosix());
}

} // namespace klpt
