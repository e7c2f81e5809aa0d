// cWFMChannelStyle: how the plot screen draws one channel: draw style, visibility, colour
// and brightness, and which unit texts the axis arrows show.
#pragma once

#include "kov_core/ucs/cstring.h"

#include <QColor>
#include <QString>

class cWFMChannel;
class cWFMScreen;

/// The display settings of one channel; borrows its screen and channel. Initially a visible
/// yellow line at full brightness that shows the channel's own unit texts.
class cWFMChannelStyle {
public:
    /// The draw styles (paintChannel); other values draw nothing.
    enum DrawStyle : int { Points = 0, MarkedPoints = 1, Lines = 2 };
    /// A named colour of the style's table.
    struct cColorEntry {
        QString name;
        QColor color;
    };
    static constexpr int cColorEntries = 4;

    cWFMChannelStyle(cWFMScreen* screen, cWFMChannel* channel, const kucs::cString& name);
    cWFMChannelStyle(const cWFMChannelStyle&) = delete;
    cWFMChannelStyle& operator=(const cWFMChannelStyle&) = delete;
    ~cWFMChannelStyle();

    [[nodiscard]] const kucs::cString& name() const noexcept { return mName; }
    void setName(const kucs::cString& name);
    [[nodiscard]] int drawStyle() const noexcept { return mDrawStyle; }
    /// The plot models keep the line style; other owners of a screen may choose.
    void setDrawStyle(int style) noexcept { mDrawStyle = style; }
    [[nodiscard]] bool isVisible() const noexcept { return mVisible; }
    void setVisible(bool visible) noexcept { mVisible = visible; }
    /// Index into the colour table: 0 yellow, 1 green, 2 red, 3 blue.
    [[nodiscard]] int colorIndex() const noexcept { return mColorIndex; }
    /// Percent by which the colour's red, green and blue are scaled.
    [[nodiscard]] int brightness() const noexcept { return mBrightness; }
    void setBrightness(int percent) noexcept { mBrightness = percent; }
    [[nodiscard]] bool useChannelUnits() const noexcept { return mUseChannelUnits; }
    /// Colour table entry i; an index outside 0 ... 3 raises the base library's
    /// out-of-bounds error.
    [[nodiscard]] const cColorEntry& colorEntry(int i) const;
    /// The entry at colorIndex(), each of red, green and blue times brightness() / 100
    /// (truncated, kept within 0 ... 255), opaque.
    [[nodiscard]] QColor penColor() const;
    /// The channel's unit texts while useChannelUnits() (initially), else the style's own
    /// (empty).
    [[nodiscard]] const kucs::cString& unitX() const;
    [[nodiscard]] const kucs::cString& unitY() const;

private:
    cWFMScreen* mpScreen;
    cWFMChannel* mpChannel;
    kucs::cString mName;
    int mDrawStyle = Lines;
    bool mVisible = true;
    int mColorIndex = 0;
    int mBrightness = 100;
    bool mUseChannelUnits = true;
    kucs::cString mUnitX;
    kucs::cString mUnitY;
    cColorEntry mColors[cColorEntries];
};
