// The data-cell presenters: bytes, little-endian words and JEDEC fuses.
#include "lib_q4hexedit/cdatapresenterhex.h"

#include "lib_q4hexedit/cbitmapfont.h"
#include "lib_q4hexedit/cdataviewconfig.h"
#include "lib_q4hexedit/cdataviewcontext.h"
#include "lib_vmm/cabstractvm.h"

#include <QPainter>
#include <QPen>

namespace {

/// The value 0 to 15 of a hex digit character, or -1.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

int cDataPresenterDataViewContent::kind() const { return DataCell; }

void cDataPresenterDataViewContent::paintFrame(QPainter& painter) {
    const cDataViewContext& c = *context();
    const bool hover = c.hoverKind() == TextRow && contains(c.hoverPosition().address());
    const bool cursor = c.cursorVisible() && contains(c.cursorPosition().address());
    if (!hover && !cursor)
        return;
    const QColor& colour = c.scheme()[hover ? cDataViewConfig::DataPresenterPassiveFrame
                                            : cDataViewConfig::DataPresenterActiveFrame];
    const QSize s = size();
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(x() + 1, y(), s.width() - 3, s.height() - 2);
}

cDataPresenterHex8::cDataPresenterHex8(int x, int y, cDataViewContext* context) noexcept
    : cDataPresenterDataViewContent(x, y, context) {
    setDigits(2);
}

kstd::tAutoPtr<cDataPresenter> cDataPresenterHex8::clone(int x, int y) const {
    return kstd::tAutoPtr<cDataPresenter>(new cDataPresenterHex8(x, y, context()));
}

std::uint32_t cDataPresenterHex8::value() { return isShown() ? byteAt(start()) : 0; }

void cDataPresenterHex8::setValue(std::uint32_t address, std::uint32_t value) {
    if (buffer() != nullptr && inBuffer(address))
        buffer()->setByte(address, static_cast<char>(value & 0xFF));
}

bool cDataPresenterHex8::typeChar(const cDataPosition& position, char character) {
    const int digit = hexDigit(character);
    if (digit < 0 || !inBuffer(position.address()))
        return false;
    const std::uint32_t cell = cellBytes();
    const std::uint32_t first = position.address() - position.address() % cell;
    const std::uint32_t d = position.bit() / 4 + 2 * (position.address() % cell);
    if (d >= static_cast<std::uint32_t>(digits()))
        return false;
    const std::uint32_t shift = 4 * (static_cast<std::uint32_t>(digits()) - 1 - d);
    const std::uint32_t updated =
        (value() & ~(0xFu << shift)) | (static_cast<std::uint32_t>(digit) << shift);
    setValue(first, updated);
    return true;
}

int cDataPresenterHex8::cursorOffset() {
    const cDataPosition& cursor = context()->cursorPosition();
    const auto d = static_cast<int>(cursor.bit() / 4 + 2 * (cursor.address() % cellBytes()));
    return font().glyphWidth() * d;
}

cDataPresenterHex16LE::cDataPresenterHex16LE(int x, int y, cDataViewContext* context) noexcept
    : cDataPresenterHex8(x, y, context) {
    setDigits(4);
}

kstd::tAutoPtr<cDataPresenter> cDataPresenterHex16LE::clone(int x, int y) const {
    return kstd::tAutoPtr<cDataPresenter>(new cDataPresenterHex16LE(x, y, context()));
}

std::uint32_t cDataPresenterHex16LE::value() {
    if (!isShown())
        return 0;
    return 256u * byteAt(start() + 1) + byteAt(start());
}

void cDataPresenterHex16LE::setValue(std::uint32_t address, std::uint32_t value) {
    if (buffer() == nullptr || !inBuffer(address))
        return;
    buffer()->setByte(address, static_cast<char>(value & 0xFF));
    buffer()->setByte(address + 1, static_cast<char>((value >> 8) & 0xFF));
}

std::uint32_t cDataPresenterHex16LE::cellBytes() const { return 2; }

cDataPresenterContentJedec1::cDataPresenterContentJedec1(int x, int y,
                                                         cDataViewContext* context) noexcept
    : cDataPresenterDataViewContent(x, y, context) {
    setDigits(4);
}

kstd::tAutoPtr<cDataPresenter> cDataPresenterContentJedec1::clone(int x, int y) const {
    return kstd::tAutoPtr<cDataPresenter>(new cDataPresenterContentJedec1(x, y, context()));
}

std::uint32_t cDataPresenterContentJedec1::value() {
    if (!isShown())
        return 0;
    std::uint32_t v = 0;
    for (std::uint32_t i = 0; i < 4; ++i)
        v = (v << 4) | (byteAt(start() + i) != 0 ? 1u : 0u);
    return v;
}

void cDataPresenterContentJedec1::setValue(std::uint32_t address, std::uint32_t value) {
    if (buffer() != nullptr && isShown())
        buffer()->setByte(address, static_cast<char>(value & 1));
}

std::uint32_t cDataPresenterContentJedec1::cellBytes() const { return 4; }

std::uint32_t cDataPresenterContentJedec1::stepBits() const { return 8; }

bool cDataPresenterContentJedec1::typeChar(const cDataPosition& position, char character) {
    if ((character != '0' && character != '1') || buffer() == nullptr || !isShown())
        return false;
    setValue(position.address(), character == '1' ? 1 : 0);
    return true;
}

int cDataPresenterContentJedec1::cursorOffset() {
    return font().glyphWidth() * static_cast<int>(context()->cursorPosition().address() % 4);
}
