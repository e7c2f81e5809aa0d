// Non-virtual members of the file implementation interface: the block-device link.
#include "kov_core/io/cabstractfileimpl.h"

#include "kov_core/std/cstdexceptions.h"

#include <utility>

namespace kio {

namespace {
// The assertion names this source and the lines the block-device accessors are known by.
constexpr const char* cSource = "kov_core/io/cabstractfileimpl";
constexpr unsigned int cMutableBDLine = 36;
constexpr unsigned int cConstBDLine = 42;
} // namespace

cAbstractFileImpl::~cAbstractFileImpl() = default;

void cAbstractFileImpl::sync() { flush(); }

void cAbstractFileImpl::swapBD(cAbstractFileImpl& other) noexcept { std::swap(mpBD, other.mpBD); }

cAbstractIOBlockDevice& cAbstractFileImpl::bd() {
    if (mpBD == nullptr) [[unlikely]]
        kstd::cSTDExceptions::throwAssertionFailed("mpBD != 0", cSource, cMutableBDLine);
    return *mpBD;
}

const cAbstractIOBlockDevice& cAbstractFileImpl::bd() const {
    if (mpBD == nullptr) [[unlikely]]
        kstd::cSTDExceptions::throwAssertionFailed("mpBD != 0", cSource, cConstBDLine);
    return *mpBD;
}

} // namespace kio
