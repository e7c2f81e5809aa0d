// cWFMCursorStyle: how the plot screen draws one cursor (colour, label mode) and whether the
// mouse is dragging it.
#pragma once

#include <QColor>
#include <QString>

class cWFMScreen;
class cWFMScreenCursor;

/// Display settings of a cursor; borrows its screen and cursor. A white cursor whose label
/// shows while it is selected.
class cWFMCursorStyle {
public:
    /// A named colour of the style's table.
    struct cColorEntry {
        QString name;
        QColor color;
    };
    static constexpr int cColorEntries = 4;
    /// A cursor's brightness in percent; constant.
    static constexpr int cBrightness = 100;

    cWFMCursorStyle(cWFMScreen* screen, cWFMScreenCursor* cursor);
    cWFMCursorStyle(const cWFMCursorStyle&) = delete;
    cWFMCursorStyle& operator=(const cWFMCursorStyle&) = delete;
    ~cWFMCursorStyle();

    /// Index into the colour table: 0 white, 1 green, 2 red, 3 blue.
    [[nodiscard]] int colorIndex() const noexcept { return mColorIndex; }
    /// 0 label while dragged, 1 while selected, 2 always, others never.
    [[nodiscard]] int labelMode() const noexcept { return mLabelMode; }
    /// Colour table entry i; an index outside 0 ... 3 raises the base library's
    /// out-of-bounds error.
    [[nodiscard]] const cColorEntry& colorEntry(int i) const;
    /// The entry at colorIndex() at cBrightness, opaque.
    [[nodiscard]] QColor penColor() const;
    /// Whether the label shows, for a cursor that is (selected true) or is not the
    /// screen's selected one.
    [[nodiscard]] bool isLabelShown(bool selected) const noexcept;

    void setDragging(bool dragging) noexcept { mDragging = dragging; }
    [[nodiscard]] bool isDragging() const noexcept { return mDragging; }

private:
    cWFMScreen* mpScreen;
    cWFMScreenCursor* mpCursor;
    cColorEntry mColors[cColorEntries];
    int mColorIndex = 0;
    bool mDragging = false;
    int mLabelMode = 1;
};
