// cDir: a directory listing over the file system's directory implementation.
#include "kov_core/io/cdir.h"

#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cabstractendec.h"

namespace kio {

namespace {

kucs::cString decoded(const char* path) {
    kucs::cString result;
    if (path == nullptr)
        return result;
    const kstd::cConstCStringRef bytes(path);
    kpi::system().fileSystem.endec().decode(kucs::cString::tConstByteRef(bytes, 0, bytes.length()),
                                            result);
    return result;
}

} // namespace

cDir::cDir(const cFs& fileSystem, const kucs::cString& path, int flags)
    : mpImpl(fileSystem.createDirectoryImpl(path, flags)) {}

cDir::cDir(const kucs::cString& path, int flags) : cDir(kpi::system().fileSystem, path, flags) {}

cDir::cDir(const char* path, int flags) : cDir(decoded(path), flags) {}

cDir::cDir(const cDir& other)
    : kstd::tConstListRefNode<cDirInfo>(other),
      mpImpl(other.mpImpl ? other.mpImpl->clone() : nullptr) {}

cDir& cDir::operator=(const cDir& other) {
    cDir copy(other);
    swap(copy);
    return *this;
}

cDir::~cDir() = default;

void cDir::swap(cDir& other) noexcept { mpImpl.swap(other.mpImpl); }

kstd::tConstListRef<cDir> cDir::list() const { return kstd::tConstListRef<cDir>(*this); }

void cDir::setNext() {
    if (mpImpl)
        mpImpl->setNext();
}

const cDirInfo& cDir::element() const {
    KSTD_ASSERT(mpImpl.get() != 0, "kov_core/io/cdir");
    return mpImpl->element();
}

bool cDir::isEnd() const { return !mpImpl || mpImpl->isEnd(); }

bool cDir::operator==(const cDir& other) const {
    return static_cast<bool>(mpImpl) == static_cast<bool>(other.mpImpl);
}

} // namespace kio
