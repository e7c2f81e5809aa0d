// Defaults of the file-system implementation interface: every implementation serves every
// path, is always in use and takes no bound implementations.
#include "kov_core/io/cabstractfsimpl.h"

#include "kov_core/io/cioexceptions.h"

namespace kio {

cAbstractFsImpl::~cAbstractFsImpl() = default;

bool cAbstractFsImpl::isUsed() const { return true; }

bool cAbstractFsImpl::matches(kucs::cString&, Operation) { return true; }

void cAbstractFsImpl::bind(kstd::tAutoPtr<cAbstractFsImpl> impl) {
    impl.reset(); // the handed implementation goes before the failure is reported
    cIOExceptions::throwBindNotSupported();
}

void cAbstractFsImpl::unbind(const kucs::cString&) { cIOExceptions::throwBindNotSupported(); }

} // namespace kio
