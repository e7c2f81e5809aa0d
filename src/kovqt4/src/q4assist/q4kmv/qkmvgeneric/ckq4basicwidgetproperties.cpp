// The standard widget view properties on a Qt widget: visibility, tool tip, focus, font and
// layout hints.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/cdvlayoutparameter.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QFont>
#include <QSizePolicy>
#include <QWidget>
#include <algorithm>

namespace {

/// The size policy of a layout mode; Default (and anything unknown) keeps current.
QSizePolicy::Policy policyOf(kmva::cDVLayoutParameter::LayoutMode mode,
                             QSizePolicy::Policy current) {
    switch (mode) {
    case kmva::cDVLayoutParameter::Minimum:
        return QSizePolicy::Minimum;
    case kmva::cDVLayoutParameter::MinimumExpanding:
        return QSizePolicy::MinimumExpanding;
    case kmva::cDVLayoutParameter::Preferred:
        return QSizePolicy::Preferred;
    case kmva::cDVLayoutParameter::Fixed:
        return QSizePolicy::Fixed;
    default:
        return current;
    }
}

int widgetSize(std::uint32_t size) {
    return static_cast<int>(std::min<std::uint32_t>(size, QWIDGETSIZE_MAX));
}

/// A font from its QFont::toString form (Qt also reads the ten-field form of older files,
/// whose weight is on the old scale: 50 Normal, 75 Bold); the default font when the text
/// is empty or unreadable.
QFont fontOf(const QString& description) {
    QFont font;
    if (description.isEmpty())
        return font;
    QFont parsed;
    if (!parsed.fromString(description))
        return font;
    return parsed;
}

} // namespace

cKQ4BasicWidgetProperties::cKQ4BasicWidgetProperties(
    QWidget& widget, kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
    kucs::cLILocale& locale, const kmva::cDVStdWidgetViewProperties& properties,
    const kmva::cDMDataModelDescriptor* element)
    : mpWidget(&widget), mpLocale(&locale) {
    locale.sigLocaleChanged.connect(
        krmi::slotCall(*this, &cKQ4BasicWidgetProperties::sltNotifyLanguageChanged), 1);
    applyLayoutHints(widget, properties.mHLayout.value(), properties.mVLayout.value());
    mVisible.bind(*this, mgr, args, properties.mVisible, element);
    mToolTip.bind(*this, mgr, args, properties.mToolTip, element);
    mFocused.bind(*this, mgr, args, properties.mFocused, element);
    mFontHint.bind(*this, mgr, args, properties.mFontHint, element);
    mFontSize.bind(*this, mgr, args, properties.mFontSize, element);
    notifyViewPropertiesChanged(nullptr);
}

cKQ4BasicWidgetProperties::~cKQ4BasicWidgetProperties() = default;

void cKQ4BasicWidgetProperties::applyLayoutHints(QWidget& widget,
                                                 const kmva::cDVLayoutParameter& horizontal,
                                                 const kmva::cDVLayoutParameter& vertical) {
    const QSizePolicy current = widget.sizePolicy();
    QSizePolicy policy(policyOf(horizontal.mode(), current.horizontalPolicy()),
                       policyOf(vertical.mode(), current.verticalPolicy()));
    policy.setHorizontalStretch(static_cast<int>(horizontal.multiply() & 0xFF));
    policy.setVerticalStretch(static_cast<int>(vertical.multiply() & 0xFF));
    widget.setSizePolicy(policy);
    if (horizontal.hasMinimum())
        widget.setMinimumWidth(widgetSize(horizontal.minimum()));
    if (horizontal.hasMaximum())
        widget.setMaximumWidth(widgetSize(horizontal.maximum()));
    if (vertical.hasMinimum())
        widget.setMinimumHeight(widgetSize(vertical.minimum()));
    if (vertical.hasMaximum())
        widget.setMaximumHeight(widgetSize(vertical.maximum()));
}

void cKQ4BasicWidgetProperties::notifyFocused(bool focused) { mFocused.setValue(focused); }

void cKQ4BasicWidgetProperties::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* view) {
    if (!view || view == mVisible.nodeView()) {
        const bool visible = mVisible.value();
        // Only a change against what was applied last touches the widget: a true value at
        // first leaves it as its parent shows it.
        if (visible == mHidden) {
            mpWidget->setVisible(visible);
            mHidden = !visible;
        }
    }
    bool toolTipChanged = false;
    if (!view || view == mToolTip.nodeView()) {
        mToolTipText = mToolTip.value();
        toolTipChanged = true;
    }
    // A bound Focused acts on reports of its own node only, never on a full refresh.
    if (view == mFocused.nodeView() && mFocused.value())
        mpWidget->setFocus(Qt::OtherFocusReason);
    if (!view || view == mFontHint.nodeView() || view == mFontSize.nodeView()) {
        QFont font = fontOf(qstr(mFontHint.value()));
        const std::int64_t size = mFontSize.value();
        if (size > 0) {
            font.setPixelSize(static_cast<int>(std::min<std::int64_t>(size, QWIDGETSIZE_MAX)));
            font.setStyleStrategy(static_cast<QFont::StyleStrategy>(
                (font.styleStrategy() | QFont::PreferAntialias) & ~QFont::NoAntialias));
        }
        mpWidget->setFont(font);
    }
    if (toolTipChanged)
        sltNotifyLanguageChanged();
}

piVoid cKQ4BasicWidgetProperties::sltNotifyLanguageChanged() {
    mpWidget->setToolTip(mToolTipText.empty() ? QString() : qstrTranslated(*mpLocale, mToolTipText));
    return {};
}
