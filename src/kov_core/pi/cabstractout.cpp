// Debug output stream: linking, indentation, debug-message tags and number formatting.
#include "kov_core/pi/cabstractout.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"

#include <charconv>

namespace kpi {

const char* const cAbstractOut::endl = "\n";

cAbstractOut::cAbstractOut() = default;

cAbstractOut::~cAbstractOut() = default;

const cAbstractOut& cAbstractOut::chainEnd() const {
    const cAbstractOut* end = this;
    while (end->mLinked)
        end = end->mLinked;
    return *end;
}

const char* cAbstractOut::debugFileName() const { return chainEnd().mDebugFileName; }

unsigned int cAbstractOut::debugFileLine() const { return chainEnd().mDebugFileLine; }

unsigned int cAbstractOut::indentionLevel() const { return chainEnd().mIndentionLevel; }

void cAbstractOut::flush() {
    if (mLinked)
        mLinked->flush();
}

cAbstractOut& cAbstractOut::debugMessage(const char* file, unsigned int line) {
    if (mLinked)
        mLinked->debugMessage(file, line);
    mDebugFileName = file;
    mDebugFileLine = line;
    return *this;
}

cAbstractOut& cAbstractOut::operator<<(const unindent& tag) {
    if (mLinked)
        return *mLinked << tag;
    if (mIndentionLevel > 0)
        --mIndentionLevel;
    return *this;
}

cAbstractOut& cAbstractOut::operator<<(const indent& tag) {
    if (mLinked)
        return *mLinked << tag;
    ++mIndentionLevel;
    return *this;
}

cAbstractOut& cAbstractOut::operator<<(const clearDebugMessage& tag) {
    if (mLinked)
        return *mLinked << tag;
    mDebugFileName = nullptr;
    mDebugFileLine = 0;
    return *this;
}

cAbstractOut& cAbstractOut::operator<<(const kstd::cNumberConversionFormat& format) {
    if (mLinked)
        return *mLinked << format;
    mNumberFormatMode = UserFormat;
    if (mNumberFormat)
        *mNumberFormat = format;
    else
        mNumberFormat = std::make_unique<kstd::cNumberConversionFormat>(format);
    return *this;
}

cAbstractOut& cAbstractOut::operator<<(NumberFmt mode) {
    if (mLinked)
        return *mLinked << mode;
    if (!mNumberFormat)
        mNumberFormat = std::make_unique<kstd::cNumberConversionFormat>(10);
    unsigned int width = 0;
    switch (mode) {
    case Hex:
        break;
    case Hex64:
    case Hex64Once:
        width = 16;
        break;
    case Hex32:
    case Hex32Once:
        width = 8;
        break;
    case Hex16:
    case Hex16Once:
        width = 4;
        break;
    case Hex8:
    case Hex8Once:
        width = 2;
        break;
    default:
        mNumberFormatMode = mode;
        return *this;
    }
    mNumberFormat->setBase(16);
    if (width != 0)
        mNumberFormat->setFixedWidth(width);
    mNumberFormatMode = mode;
    return *this;
}

cAbstractOut& cAbstractOut::operator<<(double value) {
    if (mLinked)
        return *mLinked << value;
    kstd::cAsciiString text;
    text.addDouble(value);
    return *this << text;
}

cAbstractOut& cAbstractOut::operator<<(const kstd::cAsciiString& text) {
    if (mLinked)
        return *mLinked << text;
    return *this << text.c_str();
}

cAbstractOut& cAbstractOut::operator<<(const char* text) {
    if (mLinked)
        return *mLinked << text;
    if (!text)
        return *this;
    // Lines end with a plain line feed on this platform.
    for (const char* p = text; *p; ++p)
        printChar(*p);
    return *this;
}

cAbstractOut& cAbstractOut::operator<<(unsigned int value) {
    if (mLinked)
        return *mLinked << value;
    return writeUnsigned(value);
}

cAbstractOut& cAbstractOut::operator<<(int value) {
    if (mLinked)
        return *mLinked << value;
    return writeSigned(value);
}

cAbstractOut& cAbstractOut::operator<<(std::uint64_t value) {
    if (mLinked)
        return *mLinked << value;
    return writeUnsigned(value);
}

cAbstractOut& cAbstractOut::operator<<(std::int64_t value) {
    if (mLinked)
        return *mLinked << value;
    return writeSigned(value);
}

const kucs::cAbstractEnDec* cAbstractOut::hasEnDec() const {
    return mLinked ? mLinked->hasEnDec() : nullptr;
}

cAbstractOut& cAbstractOut::writeSigned(std::int64_t value) {
    if (!mNumberFormat) {
        char digits[24];
        *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
        return writeNumber(digits);
    }
    kstd::cAsciiString text;
    text.addNum(value, *mNumberFormat);
    return writeNumber(text.c_str());
}

cAbstractOut& cAbstractOut::writeUnsigned(std::uint64_t value) {
    if (!mNumberFormat) {
        char digits[24];
        *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
        return writeNumber(digits);
    }
    kstd::cAsciiString text;
    text.addUNum(value, *mNumberFormat);
    return writeNumber(text.c_str());
}

cAbstractOut& cAbstractOut::writeNumber(const char* text) {
    *this << text; // virtual: a subclass sees the number as text
    if (mNumberFormatMode >= Hex64Once && mNumberFormatMode <= Hex8Once)
        mNumberFormat.reset();
    return *this;
}

} // namespace kpi
