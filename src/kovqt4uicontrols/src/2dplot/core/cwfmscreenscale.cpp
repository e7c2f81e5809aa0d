// The plot screen's scale object: auto-scale with its shrink and roll rules, the manual
// range, and the setting nodes with their slots.
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreenscale.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannel.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

#include <cassert>

namespace {

/// A running minimum or maximum that takes its first value as it is.
struct cExtreme {
    double value = 0.0;
    bool set = false;

    void lower(double v) {
        if (!set || v < value)
            value = v;
        set = true;
    }
    void raise(double v) {
        if (!set || v > value)
            value = v;
        set = true;
    }
};

} // namespace

cWFMScreenScale::cWFMScreenScale(cWFMScaleHost& host)
    : mpHost(&host), mNumDivisionsX("numDivisionsX", 2), mNumDivisionsY("numDivisionsY", 2),
      mViewDivisions("viewDivisions", true), mViewOrigin("viewOrigin", true),
      mAllowShrink("autoScaleAllowShrink", true), mOnlyVisible("autoScaleOnlyForVisible", true),
      mRollWidth("rollWidth", 1000.0), mRollMode("rollMode"), mScaleMode("scaleMode") {
    using tSelf = cWFMScreenScale;
    mNumDivisionsX.properties().setRange(0, 20);
    mNumDivisionsY.properties().setRange(0, 20);
    for (kmva::cAbstractNodeUI* node : {static_cast<kmva::cAbstractNodeUI*>(&mNumDivisionsX),
                                        static_cast<kmva::cAbstractNodeUI*>(&mNumDivisionsY),
                                        static_cast<kmva::cAbstractNodeUI*>(&mViewDivisions),
                                        static_cast<kmva::cAbstractNodeUI*>(&mViewOrigin),
                                        static_cast<kmva::cAbstractNodeUI*>(&mAllowShrink),
                                        static_cast<kmva::cAbstractNodeUI*>(&mOnlyVisible)})
        node->sigChanged().connect(krmi::slotCall(*this, &tSelf::sltSettingsChanged), 1);
    mRollMode.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltRollMode), 1);
    mScaleMode.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltScaleMode), 1);
    mRollWidth.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltRollWidth), 1);
}

cWFMScreenScale::~cWFMScreenScale() = default;

void cWFMScreenScale::bindToModel(kmva::cDMDataModel& model) {
    model.addNode(mNumDivisionsX);
    model.addNode(mNumDivisionsY);
    model.addNode(mViewDivisions);
    model.addNode(mViewOrigin);
    model.addNode(mAllowShrink);
    model.addNode(mOnlyVisible);
    model.addNode(mRollWidth);
    model.addNode(mRollMode);
    model.addNode(mScaleMode);
}

double cWFMScreenScale::effectiveValue(int index) const {
    assert(index >= 0 && index < 4 && "A scale limit index is 0 ... 3!");
    if (mModes[index] == 0)
        return mAuto[index];
    if (mModes[index] == 1)
        return mManual[index];
    return 0.0;
}

void cWFMScreenScale::autoScale() {
    cExtreme xLow;
    cExtreme xHigh;
    cExtreme yLow;
    cExtreme yHigh;
    const bool onlyVisible = mOnlyVisible.value();
    for (const cWFMChannel* channel : mpHost->channels()) {
        if (!channel || (onlyVisible && !channel->isVisible()))
            continue;
        xLow.lower(channel->minX());
        yLow.lower(channel->minY());
        xHigh.raise(channel->maxX());
        yHigh.raise(channel->maxY());
    }
    double x0 = xLow.value;
    double x1 = xHigh.value;
    double y0 = yLow.value;
    double y1 = yHigh.value;
    if (x1 == x0) {
        x0 -= 0.1;
        x1 += 0.1;
    }
    if (y1 == y0) {
        y0 -= 0.1;
        y1 += 0.1;
    }
    const double oldArea = (mAuto[2] - mAuto[0]) * (mAuto[3] - mAuto[1]);
    if (oldArea > (x1 - x0) * (y1 - y0) && !mAllowShrink.value()) {
        x1 = x1 > mAuto[2] ? x1 : mAuto[2];
        x0 = x0 < mAuto[0] ? x0 : mAuto[0];
        y0 = y0 < mAuto[1] ? y0 : mAuto[1];
        y1 = y1 > mAuto[3] ? y1 : mAuto[3];
    }
    const double rollWidth = mRollWidth.value();
    if (mRolling && rollWidth != 0.0)
        x0 = x1 - rollWidth;
    mAuto[0] = x0;
    mAuto[1] = y0;
    mAuto[2] = x1;
    mAuto[3] = y1;
}

void cWFMScreenScale::setManual(double xMin, double xMax, double yMin, double yMax) {
    mManual[0] = xMin;
    mManual[1] = yMin;
    mManual[2] = xMax;
    mManual[3] = yMax;
    for (int& mode : mModes)
        mode = 1;
    mRolling = false;
}

void cWFMScreenScale::resetToAutomatic() noexcept {
    for (int& mode : mModes)
        mode = 0;
}

void cWFMScreenScale::refreshScreen() { mpHost->scaleChanged(false); }

piVoid cWFMScreenScale::sltSettingsChanged() {
    mpHost->scaleChanged(true);
    return {};
}

piVoid cWFMScreenScale::sltScaleMode() {
    resetToAutomatic();
    mRolling = false;
    autoScale();
    refreshScreen();
    return {};
}

piVoid cWFMScreenScale::sltRollMode() {
    resetToAutomatic();
    mRolling = true;
    autoScale();
    refreshScreen();
    return {};
}

piVoid cWFMScreenScale::sltRollWidth() {
    if (mRolling) {
        autoScale();
        refreshScreen();
    }
    return {};
}
