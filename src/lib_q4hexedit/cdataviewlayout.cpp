// The hex view's layout: fitting a template into the widget, binding, painting, hit tests.
#include "lib_q4hexedit/cdataviewlayout.h"

#include "lib_q4hexedit/cabstractdataviewlayout.h"
#include "lib_q4hexedit/cdatapresenter.h"
#include "lib_q4hexedit/cdataviewcontext.h"
#include "lib_q4hexedit/cdataviewstate.h"
#include "lib_q4hexedit/chexeditexceptions.h"

#include <QSize>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace {

constexpr std::uint64_t cSpaceEnd = std::uint64_t{1} << 32;

/// Holds the copies of the shown bytes and attributes in the context for one paint.
class cShownBytes {
public:
    cShownBytes(cDataViewContext& context, cAbstractVM* buffer, std::uint32_t first,
                std::uint32_t count)
        : mContext(context) {
        if (buffer != nullptr)
            mContext.shownBytes().load(*buffer, first, count);
        if (cAbstractVM* attributes = mContext.attributeBuffer())
            mContext.shownAttributes().load(*attributes, first, count);
    }
    cShownBytes(const cShownBytes&) = delete;
    cShownBytes& operator=(const cShownBytes&) = delete;
    ~cShownBytes() {
        mContext.shownBytes().clear();
        mContext.shownAttributes().clear();
    }

private:
    cDataViewContext& mContext;
};

/// The size of a prototype, (0, 0) without one.
QSize sizeOf(cDataPresenter* prototype) { return prototype ? prototype->size() : QSize(0, 0); }

} // namespace

cDataViewLayout::cDataViewLayout(kstd::tAutoPtr<cAbstractDataViewLayout> layoutTemplate,
                                 const cDataViewState& state)
    : mTemplate(layoutTemplate), mState(state) {
    if (!mTemplate)
        cHexEditExceptions::throwLayoutWithoutTemplate();
    for (kstd::tPtrVector<cDataPresenter>* list : {&mAddresses, &mHeaders, &mData, &mTexts})
        list->setGuardMode(kstd::tPtrVector<cDataPresenter>::DeleteObject);
}

cDataViewLayout::~cDataViewLayout() = default;

std::uint32_t cDataViewLayout::cellBytes() const {
    const cDataPresenter* data = mTemplate->dataPrototype();
    if (data == nullptr)
        cHexEditExceptions::throwNoGridPresenter();
    return data->cellBytes();
}

std::uint32_t cDataViewLayout::rowBytes() const {
    return cellBytes() * static_cast<std::uint32_t>(mGeometry.columns);
}

void cDataViewLayout::grow(kstd::tPtrVector<cDataPresenter>& list, const cDataPresenter* prototype,
                           int n) {
    if (prototype == nullptr)
        return;
    while (list.size() < static_cast<unsigned int>(n)) {
        kstd::tAutoPtr<cDataPresenter> clone = prototype->clone(0, 0);
        list.append(clone.get());
        (void)clone.release();
    }
}

bool cDataViewLayout::relayout(const QSize& size) {
    mGeometry = cDataViewGeometry();
    const cDataViewMetrics& m = mTemplate->metrics();
    cDataPresenter* const data = mTemplate->dataPrototype();
    cDataPresenter* const address = mTemplate->addressPrototype();
    cDataPresenter* const header = mTemplate->headerPrototype();
    cDataPresenter* const text = mTemplate->textPrototype();
    // Rows and columns are a grid of data cells: nothing fits without them.
    if (data == nullptr)
        return false;
    const QSize dataSize = sizeOf(data);
    const QSize addressSize = sizeOf(address);
    const QSize headerSize = sizeOf(header);
    const QSize textSize = sizeOf(text);
    const int cell = static_cast<int>(data->cellBytes());
    const int textCharW = text ? text->glyphWidth() : 0;
    const int textMarginW = 2;

    const int rowStep = m.rowSpacing + dataSize.height();
    if (rowStep <= 0)
        return false;
    const int n = (size.height() + m.rowSpacing - m.bottomReserve - m.headerGap - m.topMargin -
                   headerSize.height()) /
                  rowStep;
    if (n < 1)
        return false;
    const int rows = n + 1;
    const int b = m.columnSpacing + size.width() - m.rightMargin - m.addressGap - m.leftMargin -
                  m.textGap - addressSize.width();
    if (b < 1)
        return false;
    const int columnStep = textCharW * cell + m.columnSpacing + dataSize.width();
    if (columnStep <= 0)
        return false;
    const int c = b / columnStep;
    if (c < 1)
        return false;
    // The largest power of two not above c (the dynamic flag is always set).
    const int columns = static_cast<int>(std::bit_floor(static_cast<unsigned int>(c)));
    // The cells are counted in int (and their bytes in 32 bits): a size beyond that gets no
    // layout.
    if (std::int64_t{rows} * columns * cell > std::numeric_limits<int>::max())
        return false;
    const int textW = textCharW * columns * cell;

    cDataViewGeometry g;
    g.columns = columns;
    g.rows = rows;
    g.textWidth = textW;
    const int rowsTop = m.topMargin + m.headerGap + headerSize.height();
    g.addressOrigin = QPoint(m.leftMargin, rowsTop);
    g.addressPitch = m.rowSpacing + dataSize.height();
    if (address)
        g.addressArea =
            QRect(g.addressOrigin, QSize(addressSize.width(),
                                         addressSize.height() * rows + (rows - 1) * m.rowSpacing));
    g.headerOrigin = QPoint(m.leftMargin + addressSize.width() + m.addressGap, m.topMargin);
    g.headerPitch = std::max(dataSize.width(), headerSize.width()) + m.columnSpacing;
    if (header)
        g.headerArea = QRect(g.headerOrigin,
                             QSize(headerSize.width() * columns + (columns - 1) * m.columnSpacing,
                                   headerSize.height()));
    g.dataOrigin = QPoint(m.leftMargin + addressSize.width() + m.addressGap, rowsTop);
    g.dataColumnPitch = m.columnSpacing + dataSize.width();
    g.dataRowPitch = m.rowSpacing + dataSize.height();
    g.dataArea =
        QRect(g.dataOrigin, QSize(dataSize.width() * columns + (columns - 1) * m.columnSpacing,
                                  dataSize.height() * rows + (rows - 1) * m.rowSpacing));
    g.textOrigin = QPoint(size.width() + textMarginW - m.rightMargin - textW, rowsTop);
    g.textPitch = m.rowSpacing + dataSize.height();
    if (text)
        g.textArea = QRect(g.textOrigin, QSize(textW - textMarginW, textSize.height() * rows +
                                                                        (rows - 1) * m.rowSpacing));

    grow(mAddresses, address, rows);
    grow(mHeaders, header, columns);
    grow(mData, data, rows * columns);
    grow(mTexts, text, rows);
    for (int i = 0; i < rows; ++i) {
        if (address)
            mAddresses[i]->moveTo(g.addressOrigin.x(), g.addressOrigin.y() + i * g.addressPitch);
        if (text)
            mTexts[i]->moveTo(g.textOrigin.x(), g.textOrigin.y() + i * g.textPitch);
    }
    if (header) {
        for (int j = 0; j < columns; ++j)
            mHeaders[j]->moveTo(g.headerOrigin.x() + j * g.headerPitch, g.headerOrigin.y());
    }
    for (int k = 0; k < rows * columns; ++k)
        mData[k]->moveTo(g.dataOrigin.x() + (k % columns) * g.dataColumnPitch,
                         g.dataOrigin.y() + (k / columns) * g.dataRowPitch);
    mGeometry = g;
    return true;
}

void cDataViewLayout::bindAll() {
    const int rows = mGeometry.rows;
    const int columns = mGeometry.columns;
    if (columns == 0)
        return;
    const std::uint64_t cell = cellBytes();
    const std::uint64_t first = mState.firstCell;
    const std::uint32_t offset = mState.displayOffset;
    std::uint32_t last = 0;
    cAbstractVM* const buffer = viewLastAddress(mState, last) ? mState.buffer : nullptr;
    const auto c = static_cast<std::uint32_t>(cell);
    const auto cols = static_cast<std::uint32_t>(columns);
    // A presenter whose start would pass the top of the address space stays unbound.
    const auto bindOrUnbind = [&](cDataPresenter* p, std::uint64_t start, std::uint32_t lastShown,
                                  std::uint32_t index) {
        if (start >= cSpaceEnd)
            p->unbind();
        else
            p->bind(buffer, static_cast<std::uint32_t>(start), lastShown, c, 1, index, cols);
    };
    for (int i = 0; i < rows; ++i) {
        if (mTemplate->addressPrototype())
            bindOrUnbind(mAddresses[i], cell * (cols * std::uint64_t(i) + first) + offset,
                         last + offset, 0);
        if (mTemplate->textPrototype())
            bindOrUnbind(mTexts[i], cell * first + std::uint64_t(i) * cell * cols, last, 0);
    }
    if (mTemplate->headerPrototype()) {
        for (int j = 0; j < columns; ++j)
            bindOrUnbind(mHeaders[j], cell * (std::uint64_t(j) + first) + offset, last + offset,
                         static_cast<std::uint32_t>(j));
    }
    for (int k = 0; k < rows * columns; ++k)
        bindOrUnbind(mData[k], cell * first + std::uint64_t(k) * cell, last,
                     static_cast<std::uint32_t>(k) % cols);
}

void cDataViewLayout::unbindAll() {
    for (kstd::tPtrVector<cDataPresenter>* list : {&mAddresses, &mHeaders, &mData, &mTexts}) {
        for (unsigned int i = 0; i < list->size(); ++i)
            (*list)[i]->unbind();
    }
}

void cDataViewLayout::shownRange(std::uint32_t& first, std::uint32_t& count) const {
    const std::uint64_t start = std::uint64_t{cellBytes()} * mState.firstCell;
    first = 0;
    count = 0;
    if (start >= cSpaceEnd)
        return;
    const std::uint64_t bytes = std::uint64_t{cellBytes()} *
                                static_cast<std::uint64_t>(mGeometry.rows) *
                                static_cast<std::uint64_t>(mGeometry.columns);
    first = static_cast<std::uint32_t>(start);
    count = static_cast<std::uint32_t>(std::min(bytes, cSpaceEnd - start));
}

void cDataViewLayout::paint(QPainter& painter, const QRect& rect) {
    if (mGeometry.columns == 0)
        return;
    bindAll();
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    shownRange(first, count);
    const cShownBytes shown(mTemplate->context(), mState.buffer, first, count);
    const int rows = mGeometry.rows;
    const int columns = mGeometry.columns;
    if (mGeometry.addressArea.intersects(rect) || mGeometry.textArea.intersects(rect)) {
        for (int i = 0; i < rows; ++i) {
            if (mTemplate->addressPrototype() && mAddresses[i]->rect().intersects(rect))
                mAddresses[i]->paint(painter);
            if (mTemplate->textPrototype() && mTexts[i]->rect().intersects(rect))
                mTexts[i]->paint(painter);
        }
    }
    if (mTemplate->headerPrototype() && mGeometry.headerArea.intersects(rect)) {
        for (int j = 0; j < columns; ++j) {
            if (mHeaders[j]->rect().intersects(rect))
                mHeaders[j]->paint(painter);
        }
    }
    if (mGeometry.dataArea.intersects(rect)) {
        for (int k = 0; k < rows * columns; ++k) {
            if (mData[k]->rect().intersects(rect))
                mData[k]->paint(painter);
        }
    }
}

cDataViewHit cDataViewLayout::hitTest(int x, int y) {
    cDataViewHit hit;
    const cDataViewGeometry& g = mGeometry;
    if (g.columns == 0)
        return hit;
    const QPoint point(x, y);
    const int spacing = mTemplate->metrics().columnSpacing;
    cDataPresenter* found = nullptr;
    if (g.headerArea.contains(point)) {
        const int step = spacing + mTemplate->headerPrototype()->size().width();
        const int j = step > 0 ? (x + spacing - g.headerArea.left()) / step : g.columns;
        if (j < g.columns)
            found = mHeaders[j];
    } else if (g.addressArea.contains(point)) {
        const int i = g.addressPitch > 0 ? (y - g.addressArea.top()) / g.addressPitch : g.rows;
        if (i < g.rows)
            found = mAddresses[i];
    } else if (g.textArea.contains(point)) {
        const int i = g.textPitch > 0 ? (y - g.textArea.top()) / g.textPitch : g.rows;
        if (i < g.rows)
            found = mTexts[i];
    } else if (g.dataArea.contains(point)) {
        const int column = g.dataColumnPitch > 0 ? (x - g.dataArea.left()) / g.dataColumnPitch : 0;
        const int row = g.dataRowPitch > 0 ? (y - g.dataArea.top()) / g.dataRowPitch : g.rows;
        const int k = row * g.columns + column;
        if (column < g.columns && k < g.columns * g.rows)
            found = mData[k];
    }
    if (found == nullptr)
        return hit;
    hit.presenter = found;
    hit.kind = found->kind();
    const int w = std::max(found->glyphWidth(), 1);
    const int offset = x - found->x() - 1;
    const int c = offset < 0 ? -1 : offset / w;
    hit.position = cDataPosition(found->start(), 0);
    if (c >= 0 && c < found->digits())
        hit.position.advance(static_cast<std::uint32_t>(c) * found->stepBits());
    return hit;
}

cDataPresenter* cDataViewLayout::find(const cDataPosition& position, int kind) {
    if (mGeometry.columns == 0 ||
        (kind != cDataPresenter::DataCell && kind != cDataPresenter::TextRow))
        return nullptr;
    const std::uint64_t cell = cellBytes();
    const std::uint64_t first = cell * mState.firstCell;
    const std::uint64_t address = position.address();
    if (address < first)
        return nullptr;
    cDataPresenter* candidate = nullptr;
    if (kind == cDataPresenter::DataCell) {
        const std::uint64_t k = (address - first) / cell;
        if (k < static_cast<std::uint64_t>(mGeometry.rows) * mGeometry.columns)
            candidate = mData[static_cast<unsigned int>(k)];
    } else if (mTemplate->textPrototype()) {
        const std::uint64_t i = (address - first) / (cell * mGeometry.columns);
        if (i < static_cast<std::uint64_t>(mGeometry.rows))
            candidate = mTexts[static_cast<unsigned int>(i)];
    }
    if (candidate && candidate->isBound() && candidate->contains(position.address()))
        return candidate;
    return nullptr;
}

int cDataViewLayout::verticalSide(int y) const {
    int top = 0;
    int bottom = 0;
    bool any = false;
    for (const QRect* area : {&mGeometry.dataArea, &mGeometry.textArea}) {
        if (area->isEmpty())
            continue;
        top = any ? std::min(top, area->top()) : area->top();
        bottom = any ? std::max(bottom, area->bottom()) : area->bottom();
        any = true;
    }
    if (!any)
        return 0;
    if (y < top)
        return -1;
    if (y > bottom)
        return 1;
    return 0;
}
