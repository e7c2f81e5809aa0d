// The display settings of a plot cursor.
#include "kovqt4uicontrols/src/2dplot/core/cwfmcursorstyle.h"

#include "kov_core/std/cstdexceptions.h"

cWFMCursorStyle::cWFMCursorStyle(cWFMScreen* screen, cWFMScreenCursor* cursor)
    : mpScreen(screen), mpCursor(cursor), mColors{{"white", QColor(255, 255, 255)},
                                                  {"green", QColor(0, 255, 0)},
                                                  {"red", QColor(255, 0, 0)},
                                                  {"blue", QColor(0, 0, 255)}} {}

cWFMCursorStyle::~cWFMCursorStyle() = default;

const cWFMCursorStyle::cColorEntry& cWFMCursorStyle::colorEntry(int i) const {
    if (i < 0 || i >= cColorEntries)
        kstd::cSTDExceptions::throwOutOfBounds("cWFMCursorStyle", "colorEntry()");
    return mColors[i];
}

QColor cWFMCursorStyle::penColor() const {
    const QColor& c = colorEntry(mColorIndex).color;
    return QColor(c.red() * cBrightness / 100, c.green() * cBrightness / 100,
                  c.blue() * cBrightness / 100, 255);
}

bool cWFMCursorStyle::isLabelShown(bool selected) const noexcept {
    switch (mLabelMode) {
    case 0:
        return mDragging;
    case 1:
        return selected;
    case 2:
        return true;
    default:
        return false;
    }
}
