// cWFMScreenColorScheme: the colours and fonts with which the plot screen draws its frame,
// grid, scales, unit arrows, out-of-range markers and zoom rectangle.
#pragma once

#include "kov_core/ucs/cstring.h"

#include <QColor>
#include <QFont>

/// A named set of twelve colours and three fonts, built with the defaults and not changed
/// afterwards. Colour 0 background, 1 disabled background, 2 inner and 3 outer division
/// lines, 4 inner and 5 outer origin ticks, 6 and 7 the x and y unit arrows, 8 and 9 the x and
/// y scale labels, 10 out-of-range markers, 11 the zoom rectangle's outline. Font 0 x scale,
/// cursor, measurement and event labels (its metrics size the layout), font 1 y scale
/// labels, font 2 unit texts.
class cWFMScreenColorScheme {
public:
    static constexpr int cColors = 12;
    static constexpr int cFonts = 3;

    /// The scheme "default": black background, grey grid, white labels, red markers, the
    /// fixed-pitch font at 10 points (12 points for the unit texts).
    cWFMScreenColorScheme();
    virtual ~cWFMScreenColorScheme();

    /// A copy of the scheme's name.
    [[nodiscard]] virtual kucs::cString name() const;

    /// Colour i (0 <= i < cColors).
    [[nodiscard]] const QColor& color(int i) const;
    /// Font i (0 <= i < cFonts).
    [[nodiscard]] const QFont& font(int i) const;

private:
    kucs::cString mName;
    QColor mColors[cColors];
    QFont mFonts[cFonts];
};
