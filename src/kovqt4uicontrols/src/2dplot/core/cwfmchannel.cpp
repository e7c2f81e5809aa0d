// A plot channel: samples, lazily kept bounds and order, and the bisection over x.
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannel.h"

#include "kovqt4uicontrols/src/2dplot/core/cwfmchannelstyle.h"

cWFMChannel::cWFMChannel(const kucs::cString& name, int, const kucs::cString& styleName,
                         cWFMScreen* screen)
    : mName(name), mpStyle(std::make_unique<cWFMChannelStyle>(screen, this, styleName)) {}

cWFMChannel::~cWFMChannel() = default;

void cWFMChannel::setSamples(tSamples& samples) {
    mSamples.swap(samples);
    mCount = mSamples.length();
    mBoundsStale = true;
    mOrder = Order::Unknown;
}

void cWFMChannel::clearSamples() {
    mSamples.clear();
    mCount = 0;
    mBoundsStale = true;
    mOrder = Order::Sorted;
}

void cWFMChannel::addSample(double x, double y) {
    if (mOrder == Order::Sorted && mCount > 0 && !(x >= mSamples[mCount - 1].x))
        mOrder = Order::Unsorted;
    mSamples.append(tChannelPair{x, y});
    mCount = mSamples.length();
    if (mBoundsStale) {
        updateBounds();
        return;
    }
    if (x < mMinX)
        mMinX = x;
    if (x > mMaxX)
        mMaxX = x;
    if (y < mMinY)
        mMinY = y;
    if (y > mMaxY)
        mMaxY = y;
}

void cWFMChannel::setUnitX(const kucs::cString& unit) { mUnitX = unit; }

void cWFMChannel::setUnitY(const kucs::cString& unit) { mUnitY = unit; }

double cWFMChannel::minX() const {
    if (mBoundsStale)
        updateBounds();
    return mMinX;
}

double cWFMChannel::maxX() const {
    if (mBoundsStale)
        updateBounds();
    return mMaxX;
}

double cWFMChannel::minY() const {
    if (mBoundsStale)
        updateBounds();
    return mMinY;
}

double cWFMChannel::maxY() const {
    if (mBoundsStale)
        updateBounds();
    return mMaxY;
}

void cWFMChannel::updateBounds() const {
    mMinX = mMaxX = mMinY = mMaxY = 0.0;
    if (mCount == 0)
        return;
    const tChannelPair* const s = mSamples.data(true);
    double minX = s[0].x;
    double maxX = s[0].x;
    double minY = s[0].y;
    double maxY = s[0].y;
    for (std::uint32_t i = 1; i < mCount; ++i) {
        if (s[i].x < minX)
            minX = s[i].x;
        if (s[i].x > maxX)
            maxX = s[i].x;
        if (s[i].y < minY)
            minY = s[i].y;
        if (s[i].y > maxY)
            maxY = s[i].y;
    }
    mMinX = minX;
    mMaxX = maxX;
    mMinY = minY;
    mMaxY = maxY;
    mBoundsStale = false;
}

void cWFMChannel::bisect(double v, std::uint32_t& lo, std::uint32_t& hi) const {
    lo = 0;
    hi = 0;
    if (mCount == 0)
        return;
    hi = mCount - 1;
    const tChannelPair* const s = mSamples.data(true);
    for (;;) {
        const std::uint32_t d = hi - lo;
        if (d < 2)
            return;
        const std::uint32_t mid = lo + d / 2;
        if (s[mid].x - v < 0)
            lo = mid;
        else
            hi = mid;
    }
}

std::uint32_t cWFMChannel::lowerIndex(double v) const {
    std::uint32_t lo = 0;
    std::uint32_t hi = 0;
    bisect(v, lo, hi);
    return lo;
}

std::uint32_t cWFMChannel::upperIndex(double v) const {
    std::uint32_t lo = 0;
    std::uint32_t hi = 0;
    bisect(v, lo, hi);
    return hi;
}

bool cWFMChannel::isSortedByX() const {
    if (mOrder == Order::Unknown) {
        const tChannelPair* const s = mSamples.data(true);
        mOrder = Order::Sorted;
        for (std::uint32_t i = 1; i < mCount; ++i) {
            if (!(s[i].x >= s[i - 1].x)) {
                mOrder = Order::Unsorted;
                break;
            }
        }
    }
    return mOrder == Order::Sorted;
}

kucs::cString cWFMChannel::displayUnitX() const {
    return mpStyle ? mpStyle->unitX() : kucs::cString();
}

kucs::cString cWFMChannel::displayUnitY() const {
    return mpStyle ? mpStyle->unitY() : kucs::cString();
}

bool cWFMChannel::isVisible() const { return mpStyle && mpStyle->isVisible(); }
