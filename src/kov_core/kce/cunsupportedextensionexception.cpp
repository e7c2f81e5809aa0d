// The unsupported-extension exception: message, copies and type name.
#include "kov_core/kce/cunsupportedextensionexception.h"

#include "kov_core/ucs/climessage.h"

#include <utility>

namespace kce {

namespace {
kucs::cLIMessage unsupportedMessage(const kstd::cAsciiString& className,
                                    const kstd::cAsciiString& extensionName) {
    kucs::cLIMessage message;
    message << "$KTR$No %s% of type \"%specialized%\" found!" << className << extensionName;
    return message;
}
} // namespace

cUnsupportedExtensionException::cUnsupportedExtensionException(
    const kstd::cAsciiString& className, const kstd::cAsciiString& extensionName,
    bool otherExtensionsFound)
    : kstd::cBugException(unsupportedMessage(className, extensionName), nullptr, 0),
      mClassName(className), mExtensionName(extensionName),
      mOtherExtensionsFound(otherExtensionsFound) {}

cUnsupportedExtensionException::cUnsupportedExtensionException(
    const cUnsupportedExtensionException& other) = default;

cUnsupportedExtensionException&
cUnsupportedExtensionException::operator=(const cUnsupportedExtensionException& other) {
    cUnsupportedExtensionException copy(other);
    swap(copy);
    return *this;
}

cUnsupportedExtensionException::~cUnsupportedExtensionException() = default;

void cUnsupportedExtensionException::swap(cUnsupportedExtensionException& other) noexcept {
    kstd::cBugException::swap(other);
    mClassName.swap(other.mClassName);
    mExtensionName.swap(other.mExtensionName);
    std::swap(mOtherExtensionsFound, other.mOtherExtensionsFound);
}

kstd::cAbstractException* cUnsupportedExtensionException::createObject() const {
    return new cUnsupportedExtensionException(*this);
}

kstd::cAsciiString cUnsupportedExtensionException::typeName() const {
    return "cUnsupportedExtensionException";
}

} // namespace kce
