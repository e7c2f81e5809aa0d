// The sub-model of one plot cursor.
#include "kovqt4uicontrols/src/2dplot/model/cwfmcursormodel.h"

#include "kovqt4uicontrols/src/2dplot/core/cwfmscreencursor.h"

cWFMCursorModel::cWFMCursorModel(const kstd::cAsciiString& name, kmva::cDMDataModel& cursors,
                                 cWFMScreenCursor& cursor)
    : mModel(name, cursors, nullptr) {
    cursor.bindToModel(mModel);
}

cWFMCursorModel::~cWFMCursorModel() = default;
