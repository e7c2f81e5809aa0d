// cQFrameBoxElementView: the element widget of the frame box, a container that draws a
// frame of configurable shape, shadow, width and colour around its content.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QFrame>
#include <cstdint>

class cKQ4BasicWidgetProperties;

namespace kmva {
class cDVAbstractDataViewMgr;
class cDVStdFrameBoxProperties;
} // namespace kmva
namespace kucs {
class cLILocale;
}

/// Bases in the frame's order: QFrame, the connectable, the property watch (no element
/// view: it binds no node of its own). Owns a copy of the form's argument list, its four
/// property holders and its standard widget properties. The form builder places the child
/// elements inside it. Main thread only.
class cQFrameBoxElementView : public QFrame,
                              public krmi::cConnectable,
                              public kmva::cDVAbstractViewPropertyWatch {
    Q_OBJECT

public:
    cQFrameBoxElementView(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                          kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                          const kmva::cDVStdFrameBoxProperties& properties);
    ~cQFrameBoxElementView() override;

    /// The Qt frame shape of a "Style" value: 1 Box, 2 Panel, 3 StyledPanel, 4 HLine,
    /// 5 VLine, any other NoFrame.
    [[nodiscard]] static QFrame::Shape shapeOf(std::int64_t style) noexcept;
    /// The Qt shadow of a "Shadow" value: 1 Raised, 2 Sunken, any other Plain.
    [[nodiscard]] static QFrame::Shadow shadowOf(std::int64_t shadow) noexcept;

protected:
    /// "LineWidth" (limited to 0 to 1000 pixels), "FrameColor" (the window text colour of
    /// the palette), "Style" and "Shadow" (the frame style).
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// Writes the focus into a bound "Focused" node.
    void notifyFocused(bool focused) noexcept;

    kmva::cDVDataViewArgList mArgs;
    cKQ4PropertyValue<std::int64_t> mStyle;
    cKQ4PropertyValue<std::int64_t> mShadow;
    cKQ4PropertyValue<std::int64_t> mLineWidth;
    cKQ4PropertyValue<kucs::cString> mFrameColor;
    kstd::tAutoPtr<cKQ4BasicWidgetProperties> mpWidgetProperties;
};
