// The module-load exception: fields, copies and type name.
#include "kov_core/kcs/cmoduleloadexception.h"

#include "kov_core/std/casciistring.h"

#include <utility>

namespace kcs {

cModuleLoadException::cModuleLoadException(KindOfProblem problem, const kucs::cString& fileName,
                                           const kucs::cLIMessage& message)
    : kstd::cRuntimeException(message, nullptr, 0), mFileName(fileName), mMessage(message),
      mProblem(problem) {}

cModuleLoadException::cModuleLoadException(const cModuleLoadException& other)
    : kstd::cRuntimeException(other), mFileName(other.mFileName), mMessage(other.mMessage),
      mProblem(other.mProblem) {}

cModuleLoadException& cModuleLoadException::operator=(const cModuleLoadException& other) {
    cModuleLoadException copy(other);
    swap(copy);
    return *this;
}

cModuleLoadException::~cModuleLoadException() = default;

void cModuleLoadException::swap(cModuleLoadException& other) noexcept {
    kstd::cRuntimeException::swap(other);
    mFileName.swap(other.mFileName);
    mMessage.swap(other.mMessage);
    std::swap(mProblem, other.mProblem);
}

kstd::cAbstractException* cModuleLoadException::createObject() const {
    return new cModuleLoadException(*this);
}

kstd::cAsciiString cModuleLoadException::typeName() const { return "cModuleLoadException"; }

} // namespace kcs
