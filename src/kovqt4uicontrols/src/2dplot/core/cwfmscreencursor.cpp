// A plot cursor: its position node and the repaint on every change.
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreencursor.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreen.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

cWFMScreenCursor::cWFMScreenCursor(cWFMScreen* screen, double position, int orientation,
                                   const kstd::cAsciiString& name)
    : mpScreen(screen), mOrientation(orientation), mWhere("where", position), mStyle(screen, this),
      mName(name) {
    kpi::debugLine("cwfmscreencursor.cpp", __LINE__, orientation == Vertical ? "Vertical!" : "H");
    mWhere.sigChanged().connect(krmi::slotCall(*this, &cWFMScreenCursor::sltPositionChanged), 1);
}

cWFMScreenCursor::~cWFMScreenCursor() = default;

void cWFMScreenCursor::bindToModel(kmva::cDMDataModel& model) { model.addNode(mWhere); }

void cWFMScreenCursor::setPosition(double position) { mWhere = position; }

piVoid cWFMScreenCursor::sltPositionChanged() {
    if (mpScreen)
        mpScreen->update();
    return {};
}
