// The frame box element: a QFrame styled by its view properties.
#include "kovqt4uicontrols/src/framebox/cqframeboxelementview.h"

#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"
#include "kovqt4uicontrols/src/colourtext/cqcolourtext.h"
#include "mva2/kov_mva/view/std/cdvstdframeboxproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QPalette>
#include <algorithm>
#include <string_view>

cQFrameBoxElementView::cQFrameBoxElementView(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                             kmva::cDVDataViewArgList& args,
                                             kucs::cLILocale& locale,
                                             const kmva::cDVStdFrameBoxProperties& properties)
    : QFrame(parent), mArgs(args) {
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    mpWidgetProperties.reset(
        new cKQ4BasicWidgetProperties(*this, mgr, mArgs, locale, properties, nullptr));
    mStyle.bind(*this, mgr, mArgs, properties.mStyle, nullptr);
    mShadow.bind(*this, mgr, mArgs, properties.mShadow, nullptr);
    mLineWidth.bind(*this, mgr, mArgs, properties.mLineWidth, nullptr);
    mFrameColor.bind(*this, mgr, mArgs, properties.mFrameColor, nullptr);
    notifyViewPropertiesChanged(nullptr);
}

cQFrameBoxElementView::~cQFrameBoxElementView() = default;

QFrame::Shape cQFrameBoxElementView::shapeOf(std::int64_t style) noexcept {
    // An explicit table: Qt's shape numbers differ from the property's (3 is StyledPanel,
    // Qt's 6, not Qt's 3, WinPanel).
    switch (style) {
    case 1:
        return QFrame::Box;
    case 2:
        return QFrame::Panel;
    case 3:
        return QFrame::StyledPanel;
    case 4:
        return QFrame::HLine;
    case 5:
        return QFrame::VLine;
    default:
        return QFrame::NoFrame;
    }
}

QFrame::Shadow cQFrameBoxElementView::shadowOf(std::int64_t shadow) noexcept {
    switch (shadow) {
    case 1:
        return QFrame::Raised;
    case 2:
        return QFrame::Sunken;
    default:
        return QFrame::Plain;
    }
}

void cQFrameBoxElementView::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mLineWidth.reports(changed)) {
        // A bound node may hold any number; Qt keeps the width in an int.
        setLineWidth(static_cast<int>(std::clamp<std::int64_t>(mLineWidth.value(), 0, 1000)));
    }
    if (mFrameColor.reports(changed)) {
        const kstd::cAsciiString text = mFrameColor.value().ascii('?');
        const std::uint32_t rgb =
            cQColourText::parse(std::string_view(text.c_str(), text.length()));
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText,
                         QColor(static_cast<int>((rgb >> 16) & 0xFF),
                                static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)));
        setPalette(colours);
    }
    if (mStyle.reports(changed) || mShadow.reports(changed))
        setFrameStyle(shapeOf(mStyle.value()) | shadowOf(mShadow.value()));
}

void cQFrameBoxElementView::notifyFocused(bool focused) noexcept {
    try {
        mpWidgetProperties->notifyFocused(focused);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQFrameBoxElementView::notifyFocused");
    }
}

void cQFrameBoxElementView::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    notifyFocused(true);
}

void cQFrameBoxElementView::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    notifyFocused(false);
}
