// The "View" part of a plot model: scale settings, cursor commands and cursor sub-models.
#include "kovqt4uicontrols/src/2dplot/model/cwfmviewmodel.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreen.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreencursor.h"
#include "kovqt4uicontrols/src/2dplot/model/cwfmcursormodel.h"

#include <string>

cWFMViewModel::cWFMViewModel(kmva::cDMDataModel& view, cWFMScreen& screen, tDoubleNode& xValue,
                             tDoubleNode& yValue)
    : mScreen(screen), mXValue(xValue), mYValue(yValue), mScale("Scale", view, nullptr),
      mCursors("Cursors", view, nullptr) {
    using tSelf = cWFMViewModel;
    mScreen.scale().bindToModel(mScale);
    for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
             &mNewVCursorAtX, &mNewHCursorAtY, &mNewVCursor, &mNewHCursor, &mNewMeasureCursor,
             &mClearCursors, &mClearSelected})
        mCursors.addNode(*node);
    mNewVCursorAtX.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltNewVCursorAtX), 1);
    mNewHCursorAtY.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltNewHCursorAtY), 1);
    mNewVCursor.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltNewVCursor), 1);
    mNewHCursor.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltNewHCursor), 1);
    mNewMeasureCursor.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltNewMeasureCursor), 1);
    mClearCursors.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltClearCursors), 1);
    mClearSelected.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltClearSelected), 1);
}

cWFMViewModel::~cWFMViewModel() { mCursorList.clear(); }

kstd::cAsciiString cWFMViewModel::nextCursorName() {
    kstd::cAsciiString name(mAutoName);
    name += std::to_string(mCounter).c_str();
    ++mCounter;
    return name;
}

cWFMScreenCursor* cWFMViewModel::createCursor(const kstd::cAsciiString& name, bool vertical,
                                              bool attach) {
    const double position = vertical ? mXValue.value() : mYValue.value();
    kstd::tAutoPtr<cWFMScreenCursor> owned(new cWFMScreenCursor(
        &mScreen, position, vertical ? cWFMScreenCursor::Vertical : cWFMScreenCursor::Horizontal,
        name));
    cWFMScreenCursor* const cursor = owned.get();
    // Declared after the cursor: on a failure the sub-model goes before its node's owner.
    const kstd::tSharedObject<cWFMCursorModel> model(new cWFMCursorModel(name, mCursors, *cursor));
    mScreen.addCursor(owned);
    mCursorList.append(tCursorEntry{cursor, model});
    if (attach)
        cursor->style().setDragging(true);
    refresh();
    return cursor;
}

piVoid cWFMViewModel::sltNewVCursorAtX() {
    (void)createCursor(mNewVCursorAtX.value().ascii('?'), true, false);
    return {};
}

piVoid cWFMViewModel::sltNewHCursorAtY() {
    (void)createCursor(mNewHCursorAtY.value().ascii('?'), false, false);
    return {};
}

piVoid cWFMViewModel::sltNewVCursor() {
    (void)createCursor(nextCursorName(), true, true);
    return {};
}

piVoid cWFMViewModel::sltNewHCursor() {
    (void)createCursor(nextCursorName(), false, true);
    return {};
}

piVoid cWFMViewModel::sltNewMeasureCursor() {
    cWFMScreenCursor* const selected = mScreen.selectedCursor();
    if (!selected)
        return {};
    cWFMScreenCursor* const added = createCursor(nextCursorName(), selected->isVertical(), true);
    mScreen.addMeasure(selected, added);
    refresh();
    return {};
}

piVoid cWFMViewModel::sltClearCursors() {
    mCursorList.clear();
    mScreen.clearCursors();
    refresh();
    return {};
}

piVoid cWFMViewModel::sltClearSelected() {
    cWFMScreenCursor* const selected = mScreen.selectedCursor();
    if (!selected)
        return {};
    // One pass from the back removes the same entries as restarting from the front.
    for (unsigned int i = mCursorList.size(); i-- > 0;) {
        if (mCursorList[i].first == selected)
            mCursorList.remove(i, kstd::tVector<tCursorEntry>::DontNotify);
    }
    mScreen.removeCursor(selected);
    refresh();
    return {};
}

void cWFMViewModel::refresh() {
    mScreen.redraw();
    mScreen.update();
}
