// cWFMViewModel: the "View" part of a plot model: the scale settings in "View.Scale" and the
// cursor commands and cursor sub-models in "View.Cursors".
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tpair.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

class cWFMCursorModel;
class cWFMScreen;
class cWFMScreenCursor;

/// Borrows the screen (which owns the cursors) and the plot model's "xValue" and "yValue";
/// owns "Scale" and "Cursors" (sub-models of "View"), the seven cursor command nodes and
/// shares the cursor models, listed with their cursors in creation order. Automatic cursor
/// names are "user" followed by a counter that starts at 0 and only automatic names advance.
/// Main thread only.
class cWFMViewModel : public krmi::cConnectable {
public:
    using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
    using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tCursorEntry = kstd::tPair<cWFMScreenCursor*, kstd::tSharedObject<cWFMCursorModel>>;

    /// Creates "Scale" and "Cursors" below view, has the screen's scale object register its
    /// nine setting nodes in "Scale", registers the seven cursor nodes in "Cursors" and
    /// connects them.
    cWFMViewModel(kmva::cDMDataModel& view, cWFMScreen& screen, tDoubleNode& xValue,
                  tDoubleNode& yValue);
    cWFMViewModel(const cWFMViewModel&) = delete;
    cWFMViewModel& operator=(const cWFMViewModel&) = delete;
    /// Releases the cursor models; the screen keeps the cursors.
    ~cWFMViewModel() override;

    [[nodiscard]] kmva::cDMDataModel& scaleModel() noexcept { return mScale; }
    [[nodiscard]] kmva::cDMDataModel& cursorsModel() noexcept { return mCursors; }
    [[nodiscard]] const kstd::tVector<tCursorEntry>& cursorList() const noexcept {
        return mCursorList;
    }

    /// "user" followed by the counter, which then advances.
    [[nodiscard]] kstd::cAsciiString nextCursorName();
    /// A cursor named name at "xValue" (vertical) or "yValue", with its sub-model; added to
    /// the screen, where it becomes the selected one; with attach it follows the mouse until
    /// the next button release. Redraws. Returns the cursor.
    cWFMScreenCursor* createCursor(const kstd::cAsciiString& name, bool vertical, bool attach);

    piVoid sltNewVCursorAtX();
    piVoid sltNewHCursorAtY();
    piVoid sltNewVCursor();
    piVoid sltNewHCursor();
    /// With a selected cursor: a new automatic cursor of its orientation, attached, measured
    /// against it. Without one: nothing (the counter stays).
    piVoid sltNewMeasureCursor();
    /// Releases every cursor model and removes every cursor and measurement from the screen.
    piVoid sltClearCursors();
    /// With a selected cursor: its entries and the cursor go. Without one: nothing.
    piVoid sltClearSelected();

private:
    /// The screen's redraw, then a repaint of the widget.
    void refresh();

    cWFMScreen& mScreen;
    tDoubleNode& mXValue;
    tDoubleNode& mYValue;
    kmva::cDMDataModel mScale;
    kmva::cDMDataModel mCursors;
    tStringNode mNewVCursorAtX{"newVCursorAtX"};
    tStringNode mNewHCursorAtY{"newHCursorAtY"};
    tVoidNode mNewVCursor{"newVCursor"};
    tVoidNode mNewHCursor{"newHCursor"};
    tVoidNode mNewMeasureCursor{"newMeasureCursor"};
    tVoidNode mClearCursors{"clearCursors"};
    tVoidNode mClearSelected{"clearSelected"};
    kstd::tVector<tCursorEntry> mCursorList;
    kstd::cAsciiString mAutoName{"user"};
    unsigned int mCounter = 0;
};
