// cWFMScreen: the widget of the 2D plot: sampled channels drawn into a plot area framed by
// scale labels, a division grid, axes through the origin, axis unit arrows, an event strip,
// cursors with value labels and measurements; zoom, pan and cursors with the mouse.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tptrlist.h"
#include "kov_core/std/tvector.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmeventchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreencolorscheme.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreencursor.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreenscale.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

class QFontMetrics;
class QMouseEvent;
class QPainter;
class QPaintEvent;
class QPixmap;
class QResizeEvent;
class QString;
class QWheelEvent;
class cWFMChannel;

/// Knows nothing of data models: the plot models drive it through the operations below.
/// Owns its channels, cursors, events, measurements, scale object, colour scheme and the
/// off-screen pixmap of the channels (widget-sized, transparent where no channel is drawn;
/// none before the first resize). Paint events only blit the pixmap between the background
/// and the cursors; redraw() renders the channels into it, at most cSamplesPerStep samples
/// per channel and step, the rest from the event loop through a 0 ms timer that runs only
/// while drawing is pending; a channel sorted by x is drawn only over the bisection bracket
/// of the visible x range, an unsorted one whole. Pending drawing is dropped by
/// paintChannels, removeChannel and clearAll, so none outlives its channel. Repaints are
/// requests (QWidget::update) that Qt merges, never painting while a painter is open on the
/// pixmap. The current channel (whose units the axis arrows
/// show) is the first added and falls back to the first remaining one. At most one cursor is
/// selected. Exceptions never leave the Qt event handlers: they go to the application's
/// exception handler (cKQ4ExceptionHandler). Main thread only.
///
/// Layout, recomputed on every use from F, the line height of font 0: label row L = F + 2
/// while there is a measurement or a vertical cursor shows its label, else 0; label column
/// C = width of "WWWWWWWWW" in font 0 while a horizontal cursor shows its label, else 0;
/// margins top 30 + L, left 22 + yScaleWidth(), right 7 + C, bottom 2F + 31. The plot area
/// spans the columns left ... width - right and the rows top ... height - bottom, ends
/// included.
class cWFMScreen : public QWidget, public cWFMScaleHost {
    Q_OBJECT

public:
    /// The drawing state of one channel: its sample range (end 0: not yet computed), the
    /// next sample and the previous point of a line trace.
    struct cChannelUpdate {
        cWFMChannel* channel = nullptr;
        std::uint32_t first = 0;
        std::uint32_t end = 0;
        std::uint32_t next = 0;
        double lastX = 0.0;
        double lastY = 0.0;
        /// The next sample drawn is the first of this update (a line starts there).
        bool firstPoint = true;
    };
    using tChannels = kstd::tPtrList<cWFMChannel>;
    using tCursors = kstd::tPtrList<cWFMScreenCursor>;
    using tMeasures = kstd::tVector<cWFMScreenMeasure>;

    /// Samples one channel draws per step.
    static constexpr std::uint32_t cSamplesPerStep = 50000;
    /// Pixels around the mouse within which a click hits a cursor.
    static constexpr int cCursorTolerance = 8;

    /// No pixmap, channel, cursor or selection; mouse tracking on, minimum size 320 x 200,
    /// the redraw timer connected but not started.
    explicit cWFMScreen(QWidget* parent = nullptr);
    cWFMScreen(const cWFMScreen&) = delete;
    cWFMScreen& operator=(const cWFMScreen&) = delete;
    /// Deletes the channels, measurements, cursors and the pixmap.
    ~cWFMScreen() override;

    /// Takes channel over, appends it and makes it current when there is none; an empty
    /// pointer fails the assertion "pNew" (kstd::cBugException). Neither redraws nor
    /// rescales. Returns the channel.
    cWFMChannel* addChannel(kstd::tAutoPtr<cWFMChannel> channel);
    /// Drops all pending drawing, removes and deletes channel; when it was current the first
    /// remaining channel becomes current (none when none remains).
    void removeChannel(cWFMChannel* channel);
    [[nodiscard]] tChannels& channels() noexcept { return mChannels; }
    [[nodiscard]] const tChannels& channels() const noexcept override { return mChannels; }
    [[nodiscard]] cWFMEventChannel& eventChannel() noexcept { return mEvents; }
    /// The channel whose units the axis arrows show, or null.
    [[nodiscard]] cWFMChannel* currentChannel() const noexcept { return mpCurrentChannel; }
    /// Drops pending drawing, clears the pixmap, deletes all channels and removes all
    /// events. No repaint.
    void clearAll();
    /// Removes all events.
    void clearEvents();
    /// Clears the pixmap, draws the channels into it (paintChannels) and repaints; nothing
    /// without a pixmap.
    void redraw();
    /// The scale object's automatic range (cWFMScreenScale::autoScale).
    void updateScales();
    /// Asks for one redraw from the main work queue (a 0 ms single task): every request made
    /// before that work runs is served by its one redraw, so that a stream of samples costs
    /// one redraw per queue pass instead of one per sample.
    void requestRedraw();
    /// Whether a requested redraw waits on the queue.
    [[nodiscard]] bool isRedrawRequested() const noexcept { return mRedrawWork.isStarted(); }

    /// Takes cursor over, appends and selects it; an empty pointer fails the assertion
    /// "pNew" (kstd::cBugException). Returns the cursor. No repaint.
    cWFMScreenCursor* addCursor(kstd::tAutoPtr<cWFMScreenCursor> cursor);
    /// Removes the measurements with cursor, its selection, and deletes it. No repaint.
    void removeCursor(cWFMScreenCursor* cursor);
    /// Removes all measurements, the selection and all cursors. No repaint.
    void clearCursors();
    [[nodiscard]] cWFMScreenCursor* selectedCursor() const noexcept { return mpSelectedCursor; }
    [[nodiscard]] const tCursors& cursors() const noexcept { return mCursors; }
    /// Shows first and second (cursors of this screen) as a measurement. No repaint.
    void addMeasure(cWFMScreenCursor* first, cWFMScreenCursor* second);
    [[nodiscard]] const tMeasures& measures() const noexcept { return mMeasures; }
    /// The first cursor in list order whose position lies within tolerance pixels of
    /// (x, y), measured in plot values; null when none does.
    [[nodiscard]] cWFMScreenCursor* findCursorAt(int x, int y, int tolerance) const;

    [[nodiscard]] cWFMScreenScale& scale() noexcept { return mScale; }
    [[nodiscard]] const cWFMScreenScale& scale() const noexcept { return mScale; }
    [[nodiscard]] const cWFMScreenColorScheme& colorScheme() const noexcept { return mColorScheme; }

    /// The layout quantities (see the class comment), in pixels.
    [[nodiscard]] int topMargin() const;
    [[nodiscard]] int leftMargin() const;
    [[nodiscard]] int rightMargin() const;
    [[nodiscard]] int bottomMargin() const;
    /// The widest y scale label in font 1.
    [[nodiscard]] int yScaleWidth() const;
    /// (width - left - right margin) / x divisions, a division count of 0 taken as 1.
    [[nodiscard]] double divisionWidth() const;
    /// (height - top - bottom margin) / y divisions, a count of 0 taken as 1.
    [[nodiscard]] double divisionHeight() const;

    /// factor * v in fixed notation with two decimals, v first scaled by 1000 up to four
    /// times while below 1 in magnitude, followed by "m", "u", "n", "p" or one blank.
    [[nodiscard]] static QString formatValue(double v, int factor);
    /// The plot value of pixel column px (linear, also outside the plot area).
    [[nodiscard]] double valueAtX(int px) const;
    /// The plot value of pixel row py (linear, also outside the plot area).
    [[nodiscard]] double valueAtY(int py) const;
    /// The pixel column of a vertical cursor; the widget width for a cursor left of the
    /// plot area, an empty x range or a horizontal cursor.
    [[nodiscard]] int cursorX(const cWFMScreenCursor& cursor) const;
    /// The pixel row of a horizontal cursor; the widget height for a cursor above the plot
    /// area or an empty y range; the widget width for a vertical cursor.
    [[nodiscard]] int cursorY(const cWFMScreenCursor& cursor) const;
    /// Whether channel drawing continues on the redraw timer.
    [[nodiscard]] bool isDrawingPending() const { return mRedrawTimer.isActive(); }

    /// Shortens text in place to fit width pixels of metrics: "..." in front with leading,
    /// "..." at the end with trailing or when it is too wide, then characters before the
    /// trailing dots go until it fits. Returns the x offset that centres it (0 when nothing
    /// fits). O(n log n) measurements for a text of n characters.
    static int elideText(const QFontMetrics& metrics, QString& text, int width, bool leading,
                         bool trailing);

public Q_SLOTS:
    /// One timer round: the next step of each pending channel into the pixmap, then a
    /// repaint; stops the timer when nothing is pending.
    void uiSltUpdateChannels();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    /// The right button was pressed; does nothing here.
    virtual void contextMenuRequested();
    /// Fill, unit arrows, scale labels, divisions, origin, measurements, events.
    virtual void paintBackground(QPainter& painter);
    /// Draws every channel's first step; starts the timer for the rest.
    virtual void paintChannels(QPainter& painter);
    /// The zoom rectangle, then each cursor and its label.
    virtual void paintOverlay(QPainter& painter);
    /// Background, channels and overlay on one painter.
    virtual void paintAll(QPainter& painter);
    virtual void paintBackgroundFill(QPainter& painter);
    virtual void paintDivisions(QPainter& painter);
    virtual void paintOrigin(QPainter& painter);
    /// The x unit arrow and text of channel; nothing for null.
    virtual void paintXAxisUnit(QPainter& painter, cWFMChannel* channel);
    /// The y unit arrow and text of channel; nothing for null.
    virtual void paintYAxisUnit(QPainter& painter, cWFMChannel* channel);
    virtual void paintXScale(QPainter& painter);
    virtual void paintYScale(QPainter& painter);
    /// A red triangle at column x above (side -1) or below (side +1) the plot area.
    virtual void paintOutOfRangeMarker(QPainter& painter, int x, int side);
    virtual void paintVCursor(QPainter& painter, const cWFMScreenCursor& cursor);
    virtual void paintHCursor(QPainter& painter, const cWFMScreenCursor& cursor);
    virtual void paintVCursorLabel(QPainter& painter, const cWFMScreenCursor& cursor);
    virtual void paintHCursorLabel(QPainter& painter, const cWFMScreenCursor& cursor);
    virtual void paintMeasure(QPainter& painter, const cWFMScreenMeasure& measure);
    /// The event strip below the plot area.
    virtual void paintEvents(QPainter& painter);
    virtual void paintZoomRect(QPainter& painter);
    /// Draws the next step of progress (at most cSamplesPerStep samples); true when the
    /// channel is done (or draws nothing).
    virtual bool paintChannel(QPainter& painter, cChannelUpdate& progress);

    /// A left press at (x, y): selects and starts dragging a cursor within
    /// cCursorTolerance, else deselects, else may start a zoom rectangle.
    void leftButtonPressed(int x, int y);
    /// A left release: ends dragging, applies a zoom rectangle.
    void leftButtonReleased();

private:
    struct cLayout;

    /// The work of requestRedraw: redraw() when it runs; errors go to the application's
    /// exception handler. Kept on the main queue (added by reference) while the screen lives.
    class cRedrawWork : public kpi::cWork {
    public:
        explicit cRedrawWork(cWFMScreen& screen);
        void action() override;

    private:
        cWFMScreen& mScreen;
    };

    /// updateScales() when scalesToo, then redraw() and a repaint.
    void scaleChanged(bool scalesToo) override;
    [[nodiscard]] cLayout layout() const;
    /// L and C of the class comment.
    [[nodiscard]] int labelRowHeight() const;
    [[nodiscard]] int labelColumnWidth() const;
    [[nodiscard]] bool isSelected(const cWFMScreenCursor& cursor) const noexcept {
        return &cursor == mpSelectedCursor;
    }
    /// cursorX and cursorY against a layout computed once.
    [[nodiscard]] int cursorX(const cWFMScreenCursor& cursor, const cLayout& l) const;
    [[nodiscard]] int cursorY(const cWFMScreenCursor& cursor, const cLayout& l) const;
    /// Drops the pending channel drawing and stops the timer.
    void dropPendingUpdates();
    /// Moves the selected cursor to the mouse.
    void dragSelectedCursor(int x, int y);
    void moveZoomEnd(int x, int y);
    void pan(int x, int y);
    void wheelZoom(int delta, Qt::KeyboardModifiers modifiers);

    std::unique_ptr<QPixmap> mpPixmap;
    tChannels mChannels;
    cWFMEventChannel mEvents;
    tCursors mCursors;
    tMeasures mMeasures;
    cWFMChannel* mpCurrentChannel = nullptr;
    cWFMScreenCursor* mpSelectedCursor = nullptr;
    QPoint mZoomStart;
    QPoint mZoomEnd;
    bool mZooming = false;
    bool mPanning = false;
    QPoint mPanAnchor;
    cWFMScreenColorScheme mColorScheme;
    cWFMScreenScale mScale;
    kstd::tList<cChannelUpdate> mPendingUpdates;
    QTimer mRedrawTimer;
    cRedrawWork mRedrawWork{*this};
    // Metrics of the scheme's fonts, which never change: F (font 0's line height), the
    // label column's width (font 0) and half font 1's ascent.
    int mLineHeight = 0;
    int mLabelColumnWidth = 0;
    int mHalfAscentY = 0;
};
