// cWFMCursorModel: the sub-model of one plot cursor, which holds the cursor's position node.
#pragma once

#include "mva2/kov_mva/model/cdmdatamodel.h"

class cWFMScreenCursor;

/// Owns the sub-model named after the cursor below "Cursors"; the cursor (owned by the
/// screen) registers its node "where" in it. The cursor must outlive this model or be
/// removed from it first.
class cWFMCursorModel {
public:
    /// The sub-model name below cursors, with cursor's position node in it.
    cWFMCursorModel(const kstd::cAsciiString& name, kmva::cDMDataModel& cursors,
                    cWFMScreenCursor& cursor);
    cWFMCursorModel(const cWFMCursorModel&) = delete;
    cWFMCursorModel& operator=(const cWFMCursorModel&) = delete;
    ~cWFMCursorModel();

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }

private:
    kmva::cDMDataModel mModel;
};
