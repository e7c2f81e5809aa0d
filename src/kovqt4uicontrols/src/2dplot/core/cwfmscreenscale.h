// cWFMScreenScale: where the plot screen's four limits come from: the automatic range over
// the channels (with its shrink and roll rules), the manual range of zoom, pan and wheel,
// and the setting nodes that the plot model publishes under "View.Scale".
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tptrlist.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>

class cWFMChannel;

namespace kmva {
class cDMDataModel;
}

/// What the scale object asks of the screen that owns it: the channels to scale over, and a
/// redraw when the limits or the division and view settings change. cWFMScreen implements it.
class cWFMScaleHost {
public:
    using tChannels = kstd::tPtrList<cWFMChannel>;

    /// The channels autoScale runs over.
    [[nodiscard]] virtual const tChannels& channels() const = 0;
    /// The limits changed: redraw the channels and repaint. With scalesToo (a division or
    /// view setting changed) the automatic range is recomputed (autoScale) first.
    virtual void scaleChanged(bool scalesToo) = 0;

protected:
    ~cWFMScaleHost() = default;
};

/// Owns its nine setting nodes; borrows its host, the screen that owns it. Each of the limits xMin,
/// yMin, xMax, yMax (indices 0 ... 3) has a mode, 0 automatic or 1 manual, and all four
/// switch together: zoom, pan and wheel (setManual) make them manual and end rolling;
/// "scaleMode", "rollMode" and resetToAutomatic make them automatic. Auto-scale runs also
/// while the manual set is shown, so that a later "scaleMode" shows an up-to-date range.
/// Until the first autoScale all limits are 0.
class cWFMScreenScale : public krmi::cConnectable {
public:
    using tCountNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
    using tFlagNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tWidthNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
    using tCommandNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

    /// The nodes with their initial values (2 divisions each way within 0 ... 20, grid and
    /// origin shown, shrinking allowed, only visible channels, roll width 1000), connected
    /// to the slots below; all limits 0 and automatic, not rolling.
    explicit cWFMScreenScale(cWFMScaleHost& host);
    cWFMScreenScale(const cWFMScreenScale&) = delete;
    cWFMScreenScale& operator=(const cWFMScreenScale&) = delete;
    ~cWFMScreenScale() override;

    /// Adds the nine nodes to model: numDivisionsX, numDivisionsY, viewDivisions, viewOrigin,
    /// autoScaleAllowShrink, autoScaleOnlyForVisible, rollWidth, rollMode, scaleMode.
    void bindToModel(kmva::cDMDataModel& model);

    /// The automatic value of limit index (0 xMin, 1 yMin, 2 xMax, 3 yMax) when its mode is
    /// 0, the manual one when it is 1.
    [[nodiscard]] double effectiveValue(int index) const;
    [[nodiscard]] double xMin() const { return effectiveValue(0); }
    [[nodiscard]] double yMin() const { return effectiveValue(1); }
    [[nodiscard]] double xMax() const { return effectiveValue(2); }
    [[nodiscard]] double yMax() const { return effectiveValue(3); }
    /// The node values; 0 divisions draw one line and count as 1 for the sizes.
    [[nodiscard]] std::int64_t numDivisionsX() const { return mNumDivisionsX.value(); }
    [[nodiscard]] std::int64_t numDivisionsY() const { return mNumDivisionsY.value(); }
    [[nodiscard]] bool viewDivisions() const { return mViewDivisions.value(); }
    [[nodiscard]] bool viewOrigin() const { return mViewOrigin.value(); }
    [[nodiscard]] bool isRolling() const noexcept { return mRolling; }
    /// Whether the limits show the manual set.
    [[nodiscard]] bool isManual() const noexcept { return mModes[0] == 1; }

    /// The nodes, for the plot model and for writes that act as the user's settings.
    [[nodiscard]] tCountNode& numDivisionsXNode() noexcept { return mNumDivisionsX; }
    [[nodiscard]] tCountNode& numDivisionsYNode() noexcept { return mNumDivisionsY; }
    [[nodiscard]] tFlagNode& viewDivisionsNode() noexcept { return mViewDivisions; }
    [[nodiscard]] tFlagNode& viewOriginNode() noexcept { return mViewOrigin; }
    [[nodiscard]] tFlagNode& autoScaleAllowShrinkNode() noexcept { return mAllowShrink; }
    [[nodiscard]] tFlagNode& autoScaleOnlyForVisibleNode() noexcept { return mOnlyVisible; }
    [[nodiscard]] tWidthNode& rollWidthNode() noexcept { return mRollWidth; }
    [[nodiscard]] tCommandNode& rollModeNode() noexcept { return mRollMode; }
    [[nodiscard]] tCommandNode& scaleModeNode() noexcept { return mScaleMode; }

    /// Recomputes the automatic set over the screen's channels (the visible ones while
    /// "autoScaleOnlyForVisible"): their bounds, widened by 0.1 each way on an axis of zero
    /// width; not smaller than before unless "autoScaleAllowShrink"; while rolling with a
    /// "rollWidth" other than 0, the x range ends at the largest x and is that wide.
    void autoScale();
    /// Stores the manual set, makes all limits manual and ends rolling.
    void setManual(double xMin, double xMax, double yMin, double yMax);
    /// Makes all limits automatic.
    void resetToAutomatic() noexcept;

    /// The host's redraw and repaint (scaleChanged(false)).
    void refreshScreen();

    /// A division or view setting changed: the host's scaleChanged(true).
    piVoid sltSettingsChanged();
    /// "scaleMode": automatic, not rolling, autoScale, refreshScreen.
    piVoid sltScaleMode();
    /// "rollMode": automatic, rolling, autoScale, refreshScreen.
    piVoid sltRollMode();
    /// "rollWidth": while rolling, autoScale and refreshScreen.
    piVoid sltRollWidth();

private:
    cWFMScaleHost* mpHost;
    tCountNode mNumDivisionsX;
    tCountNode mNumDivisionsY;
    double mManual[4] = {0.0, 0.0, 0.0, 0.0};
    double mAuto[4] = {0.0, 0.0, 0.0, 0.0};
    int mModes[4] = {0, 0, 0, 0};
    tFlagNode mViewDivisions;
    tFlagNode mViewOrigin;
    tFlagNode mAllowShrink;
    tFlagNode mOnlyVisible;
    tWidthNode mRollWidth;
    tCommandNode mRollMode;
    tCommandNode mScaleMode;
    bool mRolling = false;
};
