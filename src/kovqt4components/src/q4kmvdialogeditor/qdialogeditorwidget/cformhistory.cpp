// The form designer's undo and redo steps.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cformhistory.h"

#include <cassert>
#include <utility>

void cFormHistory::reset(cFormState state, bool saved) {
    mStates.clear();
    mStates.push_back(std::move(state));
    mCurrent = 0;
    mSaved = saved ? 0 : cNone;
}

void cFormHistory::record(cFormState state) {
    assert(!mStates.empty() && "cFormHistory::record before reset");
    mStates.resize(mCurrent + 1);
    if (mSaved != cNone && mSaved > mCurrent)
        mSaved = cNone;
    mStates.push_back(std::move(state));
    ++mCurrent;
}

const cFormState& cFormHistory::undo() {
    assert(canUndo() && "cFormHistory::undo at the oldest state");
    return mStates[--mCurrent];
}

const cFormState& cFormHistory::redo() {
    assert(canRedo() && "cFormHistory::redo at the newest state");
    return mStates[++mCurrent];
}
