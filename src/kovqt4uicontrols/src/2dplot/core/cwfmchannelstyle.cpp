// The display settings of a plot channel.
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannelstyle.h"

#include "kov_core/std/cstdexceptions.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannel.h"

#include <algorithm>
#include <cstdint>

namespace {

/// value * percent / 100, truncated, within 0 ... 255; 64-bit, so that any percent fits.
int scaled(int value, int percent) {
    const std::int64_t v = static_cast<std::int64_t>(value) * percent / 100;
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, 255));
}

} // namespace

cWFMChannelStyle::cWFMChannelStyle(cWFMScreen* screen, cWFMChannel* channel,
                                   const kucs::cString& name)
    : mpScreen(screen), mpChannel(channel), mName(name), mColors{{"yellow", QColor(255, 255, 0)},
                                                                 {"green", QColor(0, 255, 0)},
                                                                 {"red", QColor(255, 0, 0)},
                                                                 {"blue", QColor(0, 0, 255)}} {}

cWFMChannelStyle::~cWFMChannelStyle() = default;

void cWFMChannelStyle::setName(const kucs::cString& name) { mName = name; }

const cWFMChannelStyle::cColorEntry& cWFMChannelStyle::colorEntry(int i) const {
    if (i < 0 || i >= cColorEntries)
        kstd::cSTDExceptions::throwOutOfBounds("cWFMChannelStyle", "colorEntry()");
    return mColors[i];
}

QColor cWFMChannelStyle::penColor() const {
    const QColor& c = colorEntry(mColorIndex).color;
    return QColor(scaled(c.red(), mBrightness), scaled(c.green(), mBrightness),
                  scaled(c.blue(), mBrightness), 255);
}

const kucs::cString& cWFMChannelStyle::unitX() const {
    return mUseChannelUnits && mpChannel ? mpChannel->unitX() : mUnitX;
}

const kucs::cString& cWFMChannelStyle::unitY() const {
    return mUseChannelUnits && mpChannel ? mpChannel->unitY() : mUnitY;
}
