// The text-parse exception: fields and copies.
#include "kov_core/std/ctextparseexception.h"

#include <utility>

namespace kstd {

cTextParseException::cTextParseException(const kucs::cLIMessage& message,
                                         const cAsciiString& format, const kucs::cString& fileName,
                                         unsigned int row, unsigned int column)
    : cRuntimeException(message, nullptr, 0), mFileName(fileName), mFormat(format), mRow(row),
      mColumn(column) {}

cTextParseException::cTextParseException(const kucs::cLIMessage& message,
                                         const cAsciiString& format, unsigned int row,
                                         unsigned int column)
    : cRuntimeException(message, nullptr, 0), mFormat(format), mRow(row), mColumn(column) {}

cTextParseException::cTextParseException(kucs::cLIMessage&& message, const cAsciiString& format,
                                         const kucs::cString& fileName, unsigned int row,
                                         unsigned int column)
    : cRuntimeException(std::move(message), nullptr, 0), mFileName(fileName), mFormat(format),
      mRow(row), mColumn(column) {}

cTextParseException::cTextParseException(const cTextParseException& other)
    : cRuntimeException(other), mFileName(other.mFileName), mFormat(other.mFormat),
      mRow(other.mRow), mColumn(other.mColumn) {}

cTextParseException::cTextParseException(cTextParseException&& other)
    : cRuntimeException(std::move(other)), mRow(other.mRow), mColumn(other.mColumn) {
    mFileName.swap(other.mFileName);
    mFormat.swap(other.mFormat);
}

cTextParseException& cTextParseException::operator=(const cTextParseException& other) {
    cTextParseException copy(other);
    swap(copy);
    return *this;
}

cTextParseException& cTextParseException::operator=(cTextParseException&& other) {
    cTextParseException moved(std::move(other));
    swap(moved);
    return *this;
}

cTextParseException::~cTextParseException() = default;

void cTextParseException::swap(cTextParseException& other) noexcept {
    cRuntimeException::swap(other);
    mFileName.swap(other.mFileName);
    mFormat.swap(other.mFormat);
    std::swap(mRow, other.mRow);
    std::swap(mColumn, other.mColumn);
}

cAbstractException* cTextParseException::createObject() const {
    return new cTextParseException(*this);
}

cAsciiString cTextParseException::typeName() const { return "cTextParseException"; }

} // namespace kstd
