// cWFMScreenCursor: a vertical or horizontal marker line of the plot screen at a position in
// plot values, kept in the model node "where" so that forms and scripts read and move it.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmcursorstyle.h"
#include "mva2/kov_mva/model/tgenericnode.h"

class cWFMScreen;

namespace kmva {
class cDMDataModel;
}

/// Owns its position node and style; borrows the screen, which owns the cursor. Every
/// change of the position, from the model or by dragging, repaints the screen (without
/// redrawing the channels).
class cWFMScreenCursor : public krmi::cConnectable {
public:
    using tPositionNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
    enum Orientation : int { Vertical = 0, Horizontal = 1 };

    /// A cursor of orientation (0 vertical at an x, 1 horizontal at a y) at position.
    cWFMScreenCursor(cWFMScreen* screen, double position, int orientation,
                     const kstd::cAsciiString& name);
    cWFMScreenCursor(const cWFMScreenCursor&) = delete;
    cWFMScreenCursor& operator=(const cWFMScreenCursor&) = delete;
    ~cWFMScreenCursor() override;

    /// Adds the node "where" to model.
    void bindToModel(kmva::cDMDataModel& model);

    [[nodiscard]] double position() const { return mWhere.value(); }
    /// Writes the node's value, which signals the change; the node's errors pass on.
    void setPosition(double position);
    [[nodiscard]] tPositionNode& positionNode() noexcept { return mWhere; }

    [[nodiscard]] bool isVertical() const noexcept { return mOrientation == Vertical; }
    [[nodiscard]] bool isHorizontal() const noexcept { return mOrientation == Horizontal; }
    [[nodiscard]] cWFMCursorStyle& style() noexcept { return mStyle; }
    [[nodiscard]] const cWFMCursorStyle& style() const noexcept { return mStyle; }
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }

    /// The position changed: repaints the screen.
    piVoid sltPositionChanged();

private:
    cWFMScreen* mpScreen;
    int mOrientation;
    tPositionNode mWhere;
    cWFMCursorStyle mStyle;
    kstd::cAsciiString mName;
};

/// Two cursors shown as a measurement (their distance above the plot area); not owned.
struct cWFMScreenMeasure {
    cWFMScreenCursor* first = nullptr;
    cWFMScreenCursor* second = nullptr;
};
