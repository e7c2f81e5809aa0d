// The plot screen's layout of one operation and the pixel helpers its two sources share.
#pragma once

#include "kovqt4uicontrols/src/2dplot/core/cwfmscreen.h"

#include <QColor>
#include <QPen>

/// The margins, the plot area and the division sizes, computed once per operation.
struct cWFMScreen::cLayout {
    int lineHeight;  // F
    int labelRow;    // L
    int labelColumn; // C
    int top;
    int left;
    int right;
    int bottom;
    int width;
    int height;
    /// The division counts, 0 taken as 1.
    double nx;
    double ny;
    double divWidth;
    double divHeight;

    /// The last column and row of the plot area.
    [[nodiscard]] int areaRight() const noexcept { return width - right; }
    [[nodiscard]] int areaBottom() const noexcept { return height - bottom; }
    [[nodiscard]] bool insideColumns(int x) const noexcept { return x >= left && x <= areaRight(); }
    [[nodiscard]] bool insideRows(int y) const noexcept { return y >= top && y <= areaBottom(); }
};

namespace kwfm {

/// Truncates a pixel coordinate towards 0 as a cast does, with values beyond any screen
/// (and NaN) held at +-2^28, so that no conversion overflows.
[[nodiscard]] inline int pix(double v) noexcept {
    constexpr double cFar = 268435456.0;
    if (!(v > -cFar))
        return -268435456;
    if (v > cFar)
        return 268435456;
    return static_cast<int>(v);
}

/// A one-pixel pen of colour c, as wide at every scale.
[[nodiscard]] inline QPen cosmeticPen(const QColor& c) { return QPen(c, 0); }

} // namespace kwfm
