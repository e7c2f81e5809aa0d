// cWFMChannel: one curve of the plot screen: its (x, y) samples in insertion order, their
// bounds, its unit texts and its display settings.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <memory>

class cWFMChannelStyle;
class cWFMScreen;

/// Owns its samples and its style; owned by the screen that shows it. The bounds are kept
/// lazily: replacing or clearing the samples makes them stale, reading one recomputes them
/// in one pass, and addSample widens valid bounds in constant time. The screen finds the
/// visible samples by bisection, which needs samples sorted by x; the channel notes whether
/// they are (checked in one pass after setSamples, kept in constant time by addSample) so
/// that the screen scans an unsorted channel whole instead.
class cWFMChannel {
public:
    /// One sample: x, then y.
    struct tChannelPair {
        double x;
        double y;
    };
    static_assert(sizeof(tChannelPair) == 16, "a sample is two doubles, nothing between");
    using tSamples = kstd::tArray<tChannelPair>;

    /// A channel without samples, with empty units, stale bounds 0.0 and a new style named
    /// styleName for (screen, this channel). tag is the channel models' marker (1); the
    /// channel does not use it.
    cWFMChannel(const kucs::cString& name, int tag, const kucs::cString& styleName,
                cWFMScreen* screen);
    cWFMChannel(const cWFMChannel&) = delete;
    cWFMChannel& operator=(const cWFMChannel&) = delete;
    ~cWFMChannel();

    [[nodiscard]] const kucs::cString& name() const noexcept { return mName; }
    [[nodiscard]] std::uint32_t count() const noexcept { return mCount; }
    [[nodiscard]] const tSamples& samples() const noexcept { return mSamples; }

    /// Takes over the contents of samples, which receives the previous ones (no copy);
    /// the bounds become stale.
    void setSamples(tSamples& samples);
    /// Removes all samples; the bounds become stale.
    void clearSamples();
    /// Appends (x, y). Valid bounds are widened to include it; stale ones are recomputed
    /// over all samples and become valid. Amortised O(1) while the bounds are valid.
    void addSample(double x, double y);

    void setUnitX(const kucs::cString& unit);
    void setUnitY(const kucs::cString& unit);
    [[nodiscard]] const kucs::cString& unitX() const noexcept { return mUnitX; }
    [[nodiscard]] const kucs::cString& unitY() const noexcept { return mUnitY; }

    /// The bounds of the samples; all 0.0 without samples. Stale bounds are recomputed
    /// first (updateBounds).
    [[nodiscard]] double minX() const;
    [[nodiscard]] double maxX() const;
    [[nodiscard]] double minY() const;
    [[nodiscard]] double maxY() const;
    /// Sets all bounds to 0.0; with samples, makes them the minimum and maximum of x and y
    /// and valid. O(count()).
    void updateBounds() const;

    /// Bisection for v over the samples' x (0 without samples): the last index whose x is
    /// below v (or 0), up to the bisection's granularity. O(log count()).
    [[nodiscard]] std::uint32_t lowerIndex(double v) const;
    /// The same bisection: the first index whose x is not below v (or count() - 1).
    [[nodiscard]] std::uint32_t upperIndex(double v) const;
    /// Whether each sample's x is not below its predecessor's; O(count()) once after
    /// setSamples, then O(1).
    [[nodiscard]] bool isSortedByX() const;

    /// The style's unit texts; empty without a style.
    [[nodiscard]] kucs::cString displayUnitX() const;
    [[nodiscard]] kucs::cString displayUnitY() const;
    /// The style's visible flag; false without a style.
    [[nodiscard]] bool isVisible() const;
    [[nodiscard]] cWFMChannelStyle* style() const noexcept { return mpStyle.get(); }

private:
    enum class Order : std::uint8_t { Unknown, Sorted, Unsorted };

    /// The bisection; returns (lo, hi).
    void bisect(double v, std::uint32_t& lo, std::uint32_t& hi) const;

    kucs::cString mName;
    std::uint32_t mCount = 0;
    kucs::cString mUnitX;
    kucs::cString mUnitY;
    tSamples mSamples;
    mutable double mMinX = 0.0;
    mutable double mMaxX = 0.0;
    mutable double mMinY = 0.0;
    mutable double mMaxY = 0.0;
    mutable bool mBoundsStale = true;
    mutable Order mOrder = Order::Sorted;
    std::unique_ptr<cWFMChannelStyle> mpStyle;
};
