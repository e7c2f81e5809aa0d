// The presenter base: binding, geometry, the common paint steps and the cursor bar.
#include "lib_q4hexedit/cdatapresenter.h"

#include "lib_q4hexedit/cbitmapfont.h"
#include "lib_q4hexedit/cdataviewcontext.h"
#include "lib_q4hexedit/chexeditexceptions.h"
#include "lib_vmm/cabstractvm.h"

#include <QColor>
#include <QPainter>

cDataPresenter::cDataPresenter(int x, int y, cDataViewContext* context) noexcept
    : miX(x), miY(y), mpContext(context) {}

cDataPresenter::~cDataPresenter() = default;

void cDataPresenter::bind(cAbstractVM* buffer, std::uint32_t start, std::uint32_t last,
                          std::uint32_t cellBytes, std::uint32_t, std::uint32_t, std::uint32_t) {
    mpBuffer = buffer;
    miStart = start;
    miLast = last;
    miCellBytes = cellBytes;
    mbBound = true;
}

void cDataPresenter::unbind() {
    mpBuffer = nullptr;
    miStart = 0;
    miLast = 0;
    mbBound = false;
}

std::uint32_t cDataPresenter::value() { return 0; }

void cDataPresenter::setValue(std::uint32_t, std::uint32_t) {}

std::uint32_t cDataPresenter::unmapCell(const cDataPosition& position) {
    if (mpBuffer == nullptr)
        cHexEditExceptions::throwUnmapWithoutBuffer();
    // Address presenters hold no cell (0 bytes): they unmap the one byte.
    const std::uint32_t bytes = cellBytes() != 0 ? cellBytes() : 1;
    const std::uint32_t first = position.address() - position.address() % bytes;
    for (std::uint32_t i = 0; i < bytes; ++i)
        mpBuffer->unmapByte(first + i);
    return first;
}

std::uint32_t cDataPresenter::cellBytes() const { return 1; }

std::uint32_t cDataPresenter::stepBits() const { return 4; }

bool cDataPresenter::inBuffer(std::uint32_t address) const {
    return mpBuffer != nullptr && mbBound &&
           std::uint64_t{miLast} + 1 >= std::uint64_t{address} + cellBytes();
}

int cDataPresenter::cursorOffset() { return 0; }

bool cDataPresenter::typeChar(const cDataPosition&, char) { return false; }

bool cDataPresenter::contains(std::uint32_t address) const {
    return address >= miStart && std::uint64_t{address} < std::uint64_t{miStart} + cellBytes();
}

void cDataPresenter::paint(QPainter& painter) {
    if (!isShown())
        return;
    paintValue(painter);
    paintFrame(painter);
    const cDataViewContext& context = *mpContext;
    if (context.cursorVisible() && context.cursorKind() == kind() &&
        context.cursorPosition().isWithin(cDataPosition(miStart, 0), cellBytes() * 8))
        paintCursor(painter);
}

void cDataPresenter::paintFrame(QPainter&) {}

void cDataPresenter::paintValue(QPainter& painter) {
    if (isShown())
        drawHex(painter, 1, 0, value());
}

void cDataPresenter::paintCursor(QPainter& painter) {
    const int h = font().glyphHeight();
    const int bar = mpContext->cursorBarHeight();
    painter.fillRect(miX + cursorOffset() + 2, miY + (h + 1) - bar - 2, cursorWidth(), bar,
                     QColor(255, 0, 0));
}

void cDataPresenter::drawHex(QPainter& painter, int dx, int dy, std::uint32_t value) {
    const cBitmapFont& f = font();
    switch (miDigits) {
    case 2:
        f.drawHex2(painter, miX + dx, miY + dy, value & 0xFFu);
        break;
    case 4:
        f.drawHex4(painter, miX + dx, miY + dy, value & 0xFFFFu);
        break;
    case 8:
        f.drawHex8(painter, miX + dx, miY + dy, value);
        break;
    default:
        break;
    }
}

int cDataPresenter::cursorWidth() { return font().glyphWidth() - 2; }

int cDataPresenter::glyphWidth() { return font().glyphWidth(); }

QSize cDataPresenter::size() {
    const cBitmapFont& f = font();
    return QSize(miDigits * f.glyphWidth() + 2, f.glyphHeight() + 1);
}

const cBitmapFont& cDataPresenter::font(std::uint32_t offset) {
    return mpContext->font(span(), offset);
}

std::uint8_t cDataPresenter::byteAt(std::uint32_t address) {
    return mpContext->byte(*mpBuffer, address);
}
