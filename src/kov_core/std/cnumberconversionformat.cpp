// Number format: defaults, checked setters and the public base-prefix detection.
#include "kov_core/std/cnumberconversionformat.h"

#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"

#include <cstring>

namespace kstd {

namespace {
constexpr char upperDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char lowerDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
static_assert(sizeof(upperDigits) == cNumberConversionFormat::digitSymbolCount);
static_assert(sizeof(lowerDigits) == cNumberConversionFormat::digitSymbolCount);

constexpr unsigned int minBase = 2;
constexpr unsigned int maxBase = 36;

void checkDigitIndex(unsigned int index) {
    if (index >= cNumberConversionFormat::digitSymbolCount)
        cSTDExceptions::throwOutOfRange("DigitSymbols", "at", cSTDExceptions::Index, index, 0,
                                        cNumberConversionFormat::digitSymbolCount - 1);
}
} // namespace

cNumberConversionFormat::cNumberConversionFormat() : cNumberConversionFormat(10) {}

cNumberConversionFormat::cNumberConversionFormat(unsigned int base) {
    setDigitCase(LowerCaseDigits);
    setBase(base);
}

cNumberConversionFormat::~cNumberConversionFormat() = default;

void cNumberConversionFormat::setBase(unsigned int base) {
    if (base < minBase || base > maxBase)
        cSTDExceptions::throwInvalidDecimalBase(static_cast<int>(base), static_cast<int>(minBase),
                                                static_cast<int>(maxBase));
    mBase = base;
}

void cNumberConversionFormat::setDigitCase(DigitCase digitCase) noexcept {
    mDigitCase = digitCase;
    std::memcpy(mDigitSymbols, digitCase == UpperCaseDigits ? upperDigits : lowerDigits,
                digitSymbolCount);
}

void cNumberConversionFormat::setDigitSymbol(unsigned int index, char symbol) {
    checkDigitIndex(index);
    mDigitSymbols[index] = symbol;
}

char cNumberConversionFormat::digitChar(unsigned int index) const {
    checkDigitIndex(index);
    return mDigitSymbols[index];
}

bool cNumberConversionFormat::detectBase(const cAsciiString& text, unsigned int& base,
                                         unsigned int& prefixLength) const {
    base = 0;
    unsigned int found = 0;
    unsigned int length = 0;
    if (text.beginsWith("0x", 2) || text.beginsWith("0h", 2)) {
        found = 16;
        length = 2;
    } else if (text.beginsWith("0d", 2)) {
        found = 10;
        length = 2;
    } else if (text.beginsWith("0b", 2)) {
        found = 2;
        length = 2;
    } else if (text.length() >= 8 && text.beginsWith("<base:", 6)) {
        const int first = text[6] - '0';
        int value;
        if (text[7] == '>') {
            value = first;
            length = 8;
        } else {
            // The closing '>' of a two-character base; past the end this is the index error.
            if (text.at(8) != '>')
                return false;
            value = first * 10 + (text[7] - '0');
            length = 9;
        }
        if (value < 1 || value > static_cast<int>(maxBase))
            return false;
        found = static_cast<unsigned int>(value);
    }
    if (found == 0)
        return false;
    base = found;
    prefixLength = length;
    return true;
}

cNumberConversionFormat& cNumberConversionFormat::getGlobalDefaultNumberConversionFormat() {
    return kpi::system().defaults.numberFormat;
}

} // namespace kstd
