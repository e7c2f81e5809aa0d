// cDataViewContentWidget: paints the layout of one buffer and handles the mouse over it
// (hover mark, selection, wheel and drag scrolling); the editor widget frames it.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tautoptr.h"
#include "lib_q4hexedit/cdataposition.h"
#include "lib_q4hexedit/cdataviewconfig.h"
#include "lib_q4hexedit/cdataviewcontext.h"
#include "lib_q4hexedit/cdataviewstate.h"
#include "lib_q4hexedit/cvmmwatch.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>

class cAbstractDataViewLayout;
class cDataViewLayout;

/// Shows the buffer of its view state from the first cell in the layout of its template.
/// Owns its configuration, context, layout and buffer watches; borrows the buffers, which
/// the watches let go of when they are removed. Positions are clamped to the last address the
/// state shows (viewLastAddress); without a buffer nothing but the backgrounds is drawn.
class cDataViewContentWidget : public QWidget, public cVMMWatchTarget {
public:
    /// The default configuration, no buffer, the "8bit" template.
    explicit cDataViewContentWidget(QWidget* parent = nullptr);
    ~cDataViewContentWidget() override;

    /// Emitted whenever the first cell, the layout or the buffer changed; may go unconnected.
    krmi::localSignal0<piVoid> sigViewChanged;
    /// The shown buffer's data changed (the first change after a paint), by anyone.
    krmi::localSignal0<piVoid> sigDataChanged;

    /// Shows the state's buffers (watched) from its first cell in a new layout over the
    /// template.
    void attach(const cDataViewState& state, kstd::tAutoPtr<cAbstractDataViewLayout> layoutTemplate);
    /// Drops the buffers and the watches; the state becomes all zero.
    void detach() override;
    /// Forgets the attribute buffer (and its watch) at once and repaints.
    void attributesInvalid() override;
    /// A new layout over the template replaces the old one and is fitted to the size.
    void setTemplate(kstd::tAutoPtr<cAbstractDataViewLayout> layoutTemplate);

    void setFirstCell(std::uint32_t cell);
    [[nodiscard]] std::uint32_t firstCell() const noexcept { return mState.firstCell; }
    [[nodiscard]] std::uint32_t lastVisibleCell() const;
    [[nodiscard]] std::uint32_t lastVisibleByte() const;
    /// The last address shown of the buffer, within the state's size (0 without a buffer).
    [[nodiscard]] std::uint32_t lastAddress() const;
    /// Moves the view cell-bytes rows down (+1) or up (-1) when that stays inside the
    /// buffer; reports the first and last visible bytes afterwards when asked.
    void scrollRows(int direction, std::uint32_t* aboveByte = nullptr,
                    std::uint32_t* belowByte = nullptr);
    /// Scrolls the position into view (into the middle row with centre).
    void ensureVisible(const cDataPosition& position, bool centre);
    /// Puts the cursor at the position (clamped) in the area of the kind and shows it there.
    void moveCursor(const cDataPosition& position, int kind, bool centre);
    void hideCursor();
    void restoreCursor();
    void setHover(const cDataPosition& position, int kind);
    void clearHover();
    void extendSelection(const cDataPosition& position, int kind);
    void clearSelection();
    /// Selects the whole buffer in the data area.
    void selectAll();
    /// Schedules a repaint of the cells that hold the cursor.
    void repaintCursor();
    /// The rectangle of the data cell that holds the cursor; empty when it is not shown.
    [[nodiscard]] QRect cursorRect();

    /// False without a selection, else its lower and upper ends.
    virtual bool selectionRange(cDataPosition& lower, cDataPosition& upper) const;
    /// A selection was started, cleared or its ends moved.
    virtual void selectionChanged();

    /// The layout; kstd::cBugException "mpLayout != 0" without one.
    [[nodiscard]] cDataViewLayout& layout() const;
    [[nodiscard]] const cDataViewState& state() const noexcept { return mState; }
    [[nodiscard]] cDataViewContext& context() noexcept { return mContext; }
    /// The layout's cell bytes (1 without a layout).
    [[nodiscard]] std::uint32_t cellBytes() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // Buffer watch hooks.
    void scheduleRepaint() override;
    /// Puts the cursor onto the first mapped byte when all mapped bytes lie outside the
    /// view, then emits sigViewChanged.
    void dataChanged() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Repaints the data cell and the text row that hold the address.
    void repaintCells(std::uint32_t address);
    /// Repaints the rows between the two addresses in both areas (the whole widget when
    /// either is off screen).
    void repaintBetween(std::uint32_t from, std::uint32_t to);
    void relayout();

    cDataViewConfig mConfig;
    cDataViewState mState;
    std::unique_ptr<cVMMWatch> mWatch;
    std::unique_ptr<cVMMAttributeWatch> mAttributeWatch;
    cDataViewContext mContext;
    kstd::tAutoPtr<cDataViewLayout> mpLayout;
    QPoint mPressPoint;
    Qt::MouseButtons mPressButtons;
    Qt::KeyboardModifiers mPressModifiers;
};
