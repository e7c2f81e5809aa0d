// The OS-error exception: messages with and without file, the linked system error text.
#include "kov_core/std/coserrorexception.h"

#include "kov_core/pi/cplatform.h"

#include <cerrno>
#include <utility>

namespace kstd {

namespace {

/// The common system errors with a message of their own, so that a language has their text:
/// each key is "Error: "<the C library's text>"!", as the generic message renders it.
struct cCommonError {
    int code;
    const char* key;
};
constexpr cCommonError cCommonErrors[] = {
    {ENOENT, "$KTR$Error: \"No such file or directory\"!"},
    {EACCES, "$KTR$Error: \"Permission denied\"!"},
    {EPERM, "$KTR$Error: \"Operation not permitted\"!"},
    {EEXIST, "$KTR$Error: \"File exists\"!"},
    {EISDIR, "$KTR$Error: \"Is a directory\"!"},
    {ENOTDIR, "$KTR$Error: \"Not a directory\"!"},
    {ENOSPC, "$KTR$Error: \"No space left on device\"!"},
    {EROFS, "$KTR$Error: \"Read-only file system\"!"},
    {EBUSY, "$KTR$Error: \"Device or resource busy\"!"},
    {ENAMETOOLONG, "$KTR$Error: \"File name too long\"!"},
    {ELOOP, "$KTR$Error: \"Too many levels of symbolic links\"!"},
    {EMFILE, "$KTR$Error: \"Too many open files\"!"},
    {EIO, "$KTR$Error: \"Input/output error\"!"},
    {EINVAL, "$KTR$Error: \"Invalid argument\"!"},
    {ENOMEM, "$KTR$Error: \"Cannot allocate memory\"!"},
    {EAGAIN, "$KTR$Error: \"Resource temporarily unavailable\"!"},
    {ECONNREFUSED, "$KTR$Error: \"Connection refused\"!"},
    {ETIMEDOUT, "$KTR$Error: \"Connection timed out\"!"},
    {EADDRINUSE, "$KTR$Error: \"Address already in use\"!"},
};

} // namespace

cOSErrorException::cOSErrorException()
    : cRuntimeException(kucs::cLIMessage(), "unknown", 0), mCode(0) {}

cOSErrorException::cOSErrorException(const cAsciiString& operation, int code)
    : cRuntimeException(kucs::cLIMessage(), "unknown", 0), mOperation(operation), mCode(code) {
    kucs::cLIMessage message;
    message << "$KTR$OS-Error while trying operation \"%operation%\"!" << mOperation;
    setMsg(message);
    linkErrorText();
}

cOSErrorException::cOSErrorException(const cAsciiString& operation, int code,
                                     const kucs::cString& file)
    : cRuntimeException(kucs::cLIMessage(), "unknown", 0), mOperation(operation), mCode(code),
      mFileName(file) {
    kucs::cLIMessage message;
    message << "$KTR$OS-Error while trying operation \"%operation%\" on file \"%file%\"!"
            << mOperation << mFileName;
    setMsg(message);
    linkErrorText();
}

cOSErrorException::cOSErrorException(const cOSErrorException& other)
    : cRuntimeException(other), mOperation(other.mOperation), mCode(other.mCode),
      mFileName(other.mFileName) {}

cOSErrorException& cOSErrorException::operator=(const cOSErrorException& other) {
    cOSErrorException copy(other);
    swap(copy);
    return *this;
}

cOSErrorException::~cOSErrorException() = default;

void cOSErrorException::swap(cOSErrorException& other) noexcept {
    cRuntimeException::swap(other);
    mOperation.swap(other.mOperation);
    std::swap(mCode, other.mCode);
    mFileName.swap(other.mFileName);
}

cAbstractException* cOSErrorException::createObject() const { return new cOSErrorException(*this); }

cAsciiString cOSErrorException::typeName() const { return "cOSErrorException"; }

void cOSErrorException::linkErrorText() {
    kucs::cLIMessage message;
    for (const cCommonError& common : cCommonErrors)
        if (common.code == mCode)
            message << common.key;
    if (message.key().empty())
        message << "$KTR$Error: \"%error%\"!" << kpi::cPlatform::osFileIOErrorString(mCode);
    link(cRuntimeException(message, nullptr, 0));
}


} // namespace kstd
