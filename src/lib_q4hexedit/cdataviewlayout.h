// cDataViewLayout: fits a layout template into the size of the hex view, keeps the presenters
// of the four areas, binds them to the part of the buffer that is scrolled into view, paints
// them and finds the presenter under a point or at a position.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrvector.h"
#include "lib_q4hexedit/cdataposition.h"

#include <QPoint>
#include <QRect>
#include <cstdint>

class QPainter;
class QSize;
class cAbstractDataViewLayout;
class cDataPresenter;
struct cDataViewState;

/// Where the areas of a layout lie (widget coordinates). All zero when the widget is too small
/// for one row or one column: then nothing is drawn and hit tests find nothing.
struct cDataViewGeometry {
    int columns = 0; ///< cells per row
    int rows = 0;    ///< rows on screen, the partly visible last one included
    QPoint addressOrigin;
    int addressPitch = 0;
    QRect addressArea;
    QPoint headerOrigin;
    int headerPitch = 0;
    QRect headerArea;
    QPoint dataOrigin;
    int dataColumnPitch = 0;
    int dataRowPitch = 0;
    QRect dataArea;
    QPoint textOrigin;
    int textPitch = 0;
    QRect textArea;
    /// The width of the text column (glyph width * columns * cell bytes).
    int textWidth = 0;
};

/// What a hit test found: the presenter (null: nothing), its kind and the position of the
/// character under the point (the presenter's start when the point is beside its characters).
struct cDataViewHit {
    cDataPresenter* presenter = nullptr;
    int kind = 0;
    cDataPosition position;
};

/// One per content widget. Owns its template and, in four lists, the presenters cloned from
/// the template's prototypes: row addresses (one per row), column headers (one per column),
/// data cells (rows * columns, row by row) and text rows (one per row). The lists grow when a
/// larger size needs more presenters and never shrink, so resizing and repainting allocate
/// nothing once the largest size was seen; only the first rows/columns entries are in use.
/// Borrows the view state (first visible cell, buffer), which must outlive it.
/// Invariant: the presenters in use stand where the geometry puts them.
class cDataViewLayout {
public:
    /// kstd::cBugException "Attempt to create cDataViewLayout without valid layout
    /// template!" when layoutTemplate is empty.
    cDataViewLayout(kstd::tAutoPtr<cAbstractDataViewLayout> layoutTemplate,
                    const cDataViewState& state);
    cDataViewLayout(const cDataViewLayout&) = delete;
    cDataViewLayout& operator=(const cDataViewLayout&) = delete;
    ~cDataViewLayout();

    [[nodiscard]] const cAbstractDataViewLayout& layoutTemplate() const noexcept {
        return *mTemplate;
    }
    /// Fits the template into the widget size: rows and columns (rounded down to a power of
    /// two), the areas, and the presenters placed. Answers false, with the geometry all zero,
    /// when not one row or column fits or the template has no data prototype.
    bool relayout(const QSize& size);
    [[nodiscard]] const cDataViewGeometry& geometry() const noexcept { return mGeometry; }
    [[nodiscard]] int columns() const noexcept { return mGeometry.columns; }
    [[nodiscard]] int rows() const noexcept { return mGeometry.rows; }
    [[nodiscard]] const QRect& addressArea() const noexcept { return mGeometry.addressArea; }
    [[nodiscard]] const QRect& headerArea() const noexcept { return mGeometry.headerArea; }
    [[nodiscard]] const QRect& dataArea() const noexcept { return mGeometry.dataArea; }
    [[nodiscard]] const QRect& textArea() const noexcept { return mGeometry.textArea; }

    /// The data prototype's cell bytes; kstd::cBugException "No grid presenter!
    /// (Layout-Bug!" when the template has none.
    [[nodiscard]] std::uint32_t cellBytes() const;
    /// cellBytes() * columns().
    [[nodiscard]] std::uint32_t rowBytes() const;

    /// Binds the presenters in use to the view state's buffer from its first cell; rows and
    /// cells whose start would pass 2^32 stay unbound.
    void bindAll();
    /// Unbinds every presenter.
    void unbindAll();
    /// Binds, then paints the presenters whose rectangles meet rect: row addresses and text
    /// rows, column headers, data cells. The shown bytes and attributes are copied out of the
    /// buffers once for the paint (cDataViewBytes), so it costs what the visible cells cost.
    void paint(QPainter& painter, const QRect& rect);
    /// The presenter under (x, y): column headers, row addresses, text rows, data cells, in
    /// this order.
    [[nodiscard]] cDataViewHit hitTest(int x, int y);
    /// The bound data cell (kind 3) or text row (kind 4) that holds the address of the
    /// position; null for other kinds or when none does.
    [[nodiscard]] cDataPresenter* find(const cDataPosition& position, int kind);
    /// -1 above the data and text rows, 1 below them, 0 between (and without either area).
    [[nodiscard]] int verticalSide(int y) const;

private:
    /// Makes the list at least n long with clones of the prototype (none without one).
    static void grow(kstd::tPtrVector<cDataPresenter>& list, const cDataPresenter* prototype,
                     int n);
    /// The first shown byte and the number of bytes the presenters in use cover.
    void shownRange(std::uint32_t& first, std::uint32_t& count) const;

    kstd::tAutoPtr<cAbstractDataViewLayout> mTemplate;
    const cDataViewState& mState;
    cDataViewGeometry mGeometry;
    kstd::tPtrVector<cDataPresenter> mAddresses;
    kstd::tPtrVector<cDataPresenter> mHeaders;
    kstd::tPtrVector<cDataPresenter> mData;
    kstd::tPtrVector<cDataPresenter> mTexts;
};
