// The text presenters: rows of bytes as characters.
#include "lib_q4hexedit/cdatapresenterascii.h"

#include "lib_q4hexedit/cbitmapfont.h"
#include "lib_q4hexedit/cdataviewconfig.h"
#include "lib_q4hexedit/cdataviewcontext.h"
#include "lib_q4hexedit/chexeditexceptions.h"
#include "lib_vmm/cabstractvm.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

int cDataPresenterAsciiViewContent::kind() const { return TextRow; }

bool cDataPresenterAsciiViewContent::inBuffer(std::uint32_t address) const {
    return buffer() != nullptr && isBound() && last() >= address;
}

std::uint32_t cDataPresenterAsciiViewContent::unmapCell(const cDataPosition& position) {
    if (buffer() == nullptr)
        cHexEditExceptions::throwUnmapWithoutBuffer();
    buffer()->unmapByte(position.address());
    return position.address();
}

int cDataPresenterAsciiViewContent::cursorOffset() {
    return font().glyphWidth() * static_cast<int>(context()->cursorPosition().address() - start());
}

void cDataPresenterAsciiViewContent::paintFrame(QPainter& painter) {
    const cDataViewContext& c = *context();
    // The row: [start, start + digits).
    const auto inRow = [this](std::uint32_t address) {
        return address >= start() &&
               std::uint64_t{address} < std::uint64_t{start()} + static_cast<unsigned>(digits());
    };
    const bool hover = c.hoverKind() == DataCell && inRow(c.hoverPosition().address());
    const bool cursor = c.cursorVisible() && inRow(c.cursorPosition().address());
    if (!hover && !cursor)
        return;
    const std::uint32_t at = cursor ? c.cursorPosition().address() : c.hoverPosition().address();
    const std::uint32_t cell = boundCellBytes() != 0 ? boundCellBytes() : 1;
    const std::uint32_t p = at - at % cell;
    const QColor& colour = c.scheme()[hover ? cDataViewConfig::DataPresenterPassiveFrame
                                            : cDataViewConfig::DataPresenterActiveFrame];
    const int w = font().glyphWidth();
    const QSize s = size();
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    // A cell of a row that starts inside a cell (scrolled sideways) may begin left of it.
    painter.drawRect(x() + (static_cast<int>(p) - static_cast<int>(start())) * w, y(),
                     w * static_cast<int>(cell) - 1, s.height() - 2);
}

kstd::tAutoPtr<cDataPresenter> cDataPresenterAscii::clone(int x, int y) const {
    return kstd::tAutoPtr<cDataPresenter>(new cDataPresenterAscii(x, y, context()));
}

void cDataPresenterAscii::bind(cAbstractVM* buffer, std::uint32_t start, std::uint32_t last,
                               std::uint32_t cellBytes, std::uint32_t addressScale,
                               std::uint32_t index, std::uint32_t columns) {
    cDataPresenterAsciiViewContent::bind(buffer, start, last, cellBytes, addressScale, index,
                                         columns);
    setDigits(static_cast<int>(cellBytes * columns));
}

std::uint32_t cDataPresenterAscii::value() { return inBuffer(start()) ? byteAt(start()) : 0; }

void cDataPresenterAscii::setValue(std::uint32_t address, std::uint32_t value) {
    if (inBuffer(address))
        buffer()->setByte(address, static_cast<char>(value & 0xFF));
}

std::uint32_t cDataPresenterAscii::cellBytes() const {
    return static_cast<std::uint32_t>(digits());
}

std::uint32_t cDataPresenterAscii::stepBits() const { return 8; }

bool cDataPresenterAscii::typeChar(const cDataPosition& position, char character) {
    if (!inBuffer(position.address()))
        return false;
    buffer()->setByte(position.address(), character);
    return true;
}

void cDataPresenterAscii::paintValue(QPainter& painter) {
    if (buffer() == nullptr || !isBound() || start() > last())
        return;
    // Up to the buffer's last byte, which also keeps the row from wrapping past 2^32.
    const std::uint64_t shown = std::uint64_t{last()} - start() + 1;
    const int n = static_cast<int>(std::min<std::uint64_t>(shown, static_cast<unsigned>(digits())));
    // One span for the row, so that choosing the font of a byte makes no virtual call.
    const cDataPresenterSpan row = span();
    cDataViewContext& c = *context();
    for (int i = 0; i < n; ++i) {
        const std::uint32_t address = start() + static_cast<std::uint32_t>(i);
        const cBitmapFont& f = c.font(row, static_cast<std::uint32_t>(i));
        // Printable ASCII as itself; control codes, DEL and bytes above as ".".
        const unsigned int code = byteAt(address);
        const unsigned int glyph = code >= 0x20 && code < 0x7F ? code : '.';
        f.drawGlyph(painter, x() + i * f.glyphWidth(), y(), glyph);
    }
}
