// The default colour scheme of the plot screen.
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreencolorscheme.h"

#include <cassert>

cWFMScreenColorScheme::cWFMScreenColorScheme() {
    mColors[0] = QColor(0, 0, 0);
    mColors[1] = QColor(100, 100, 100);
    mColors[2] = QColor(80, 80, 80);
    mColors[3] = QColor(150, 150, 150);
    mColors[4] = QColor(155, 155, 155);
    // The outer ticks of the origin axes match the outer division lines.
    mColors[5] = mColors[3];
    for (int i = 6; i < 10; ++i)
        mColors[i] = QColor(255, 255, 255);
    mColors[10] = QColor(255, 0, 0);
    mColors[11] = QColor(255, 255, 255);
    mFonts[1].setFamily("fixed");
    mFonts[1].setPointSize(10);
    // The platform resolves "fixed" to its fixed-pitch font; the hint makes it do so
    // where no font carries that name.
    mFonts[1].setStyleHint(QFont::TypeWriter);
    mFonts[0] = mFonts[1];
    mFonts[2] = mFonts[0];
    mFonts[2].setPointSize(12);
    mName = "default";
}

cWFMScreenColorScheme::~cWFMScreenColorScheme() = default;

kucs::cString cWFMScreenColorScheme::name() const { return mName; }

const QColor& cWFMScreenColorScheme::color(int i) const {
    assert(i >= 0 && i < cColors && "No such colour in the scheme!");
    return mColors[i];
}

const QFont& cWFMScreenColorScheme::font(int i) const {
    assert(i >= 0 && i < cFonts && "No such font in the scheme!");
    return mFonts[i];
}
