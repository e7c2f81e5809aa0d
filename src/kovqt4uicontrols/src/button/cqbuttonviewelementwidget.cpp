// The button element: a push button that fires, toggles or chooses the value of its node, or
// accepts, rejects or launches a form.
#include "kovqt4uicontrols/src/button/cqbuttonviewelementwidget.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QIcon>
#include <QKeyEvent>

using tKind = cKQ4TypedNodeViews::Kind;
using tButtonProperties = kmva::cDVStdButtonViewProperties;

cQButtonViewElementWidget::cQButtonViewElementWidget(QWidget* parent, cKQ4AppWidget* form,
                                                     kmva::cDVAbstractDataViewMgr& mgr,
                                                     kmva::cDVDataViewArgList& args,
                                                     kucs::cLILocale& locale,
                                                     const kio::cSearchPaths& paths,
                                                     const tButtonProperties& properties)
    : QPushButton(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths),
      mViewType(properties.viewType()),
      mCancelTrigger(mViewType == tButtonProperties::RejectButton &&
                     static_cast<bool>(properties.mModel.value())),
      mpForm(form) {
    connect(this, &QAbstractButton::clicked, this, &cQButtonViewElementWidget::uiToggled);
    connect(this, &QAbstractButton::clicked, this, &cQButtonViewElementWidget::uiClicked);
    locale.sigLocaleChanged.connect(
        krmi::slotCall(*this, &cQButtonViewElementWidget::sltLanguageChanged), 1);
    createWidgetProperties(*this, properties);
    bindProperty(mLabel, properties.mLabel);
    bindProperty(mShortCut, properties.mShortCut);
    bindProperty(mNormalPixmap, properties.mPixmaps.pixmap(kmva::cDVIPixmapsProperty::Normal));
    bindProperty(mCheckedPixmap, properties.mPixmaps.pixmap(kmva::cDVIPixmapsProperty::Checked));
    bindProperty(mAnimatedClick, properties.mAnimatedClick);
    bindProperty(mFlat, properties.mFlat);
    bindProperty(mDefaultButton, properties.mDefaultButton);
    bindProperty(mStringPrm, properties.mStringPrm);
    bindProperty(mDecimalPrm, properties.mDecimalPrm);
    if (mpForm) {
        const auto animate = krmi::slotCall(*this, &cQButtonViewElementWidget::sltAnimateClick);
        const auto onReturn =
            krmi::slotCall(*this, &cQButtonViewElementWidget::sltReturnPressed);
        if (mViewType == tButtonProperties::AcceptButton)
            mpForm->sigReturnPressed.connect(onReturn, 1);
        else if (mViewType == tButtonProperties::RejectButton) {
            mpForm->sigEscapePressed.connect(animate, 1);
            // Its node's owner closes the form, not the window around on the same Escape.
            if (mCancelTrigger)
                mpForm->setEscapeStays(true);
        }
        // A default button that launches a form or submits its node (a dialog's OK) too.
        else if ((mViewType == tButtonProperties::LaunchButton ||
                  mViewType == tButtonProperties::PushButton) &&
                 mDefaultButton.value())
            mpForm->sigReturnPressed.connect(onReturn, 1);
    }
    notifyViewPropertiesChanged(nullptr);
    if (!isFormAction())
        probe();
}

cQButtonViewElementWidget::~cQButtonViewElementWidget() = default;

QSize cQButtonViewElementWidget::sizeHint() const {
    QSize hint = QPushButton::sizeHint();
    if (!text().isEmpty())
        hint.rwidth() += fontMetrics().height();
    return hint;
}

bool cQButtonViewElementWidget::isFormAction() const noexcept {
    return mViewType == tButtonProperties::LaunchButton ||
           mViewType == tButtonProperties::AcceptButton ||
           (mViewType == tButtonProperties::RejectButton && !mCancelTrigger);
}

void cQButtonViewElementWidget::showChecked(bool checked) {
    if (isChecked() == checked)
        return;
    const cKQ4SignalBlocker blocker(*this);
    setChecked(checked);
}

void cQButtonViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    const tKind kind =
        nodeViews().bind(node, {tKind::Void, tKind::Bool, tKind::String, tKind::Int64});
    if (kind == tKind::None)
        return;
    nodePropertiesChanged();
    if (kind != tKind::Void)
        nodeValueChanged();
}

void cQButtonViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    if (!isFormAction())
        nodePropertiesChanged();
}

void cQButtonViewElementWidget::nodePropertiesChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const bool enabled = views.kind() != tKind::None && views.isEnabled() && views.isWritable();
    const bool checkable =
        views.kind() != tKind::None && views.kind() != tKind::Void && views.isReadable();
    setEnabled(enabled);
    if (isChecked() && !checkable)
        showChecked(false);
    const bool wasCheckable = isCheckable();
    setCheckable(checkable);
    if (!wasCheckable && checkable)
        nodeValueChanged();
}

void cQButtonViewElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    if (views.voidNode()) {
        // The node fired: shown as a click that is not written back. A disabled button
        // would not click, and the mark would swallow the next click of the user.
        if (mAnimatedClick.value() && isEnabled()) {
            mNextClickFromModel = true;
            const cKQ4SignalBlocker blocker(*this);
            animateClick();
        }
        return;
    }
    if (!views.isReadable())
        return;
    if (const auto* const flag = views.boolNode())
        showChecked(flag->value());
    else if (const auto* const text = views.stringNode())
        showChecked(text->value() == mStringPrm.value());
    else if (const auto* const number = views.int64Node())
        showChecked(number->value() == mDecimalPrm.value());
}

void cQButtonViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mLabel.reports(changed) || mShortCut.reports(changed))
        sltLanguageChanged();
    if (mFlat.reports(changed))
        setFlat(mFlat.value());
    if (mDefaultButton.reports(changed))
        setDefault(mDefaultButton.value());
    if (mNormalPixmap.reports(changed) || mCheckedPixmap.reports(changed))
        setIcon(makeIcon(mNormalPixmap.value(), mCheckedPixmap.value()));
}

void cQButtonViewElementWidget::uiToggled(bool checked) {
    try {
        writeToggle(checked, mStringPrm, mDecimalPrm);
    } catch (...) {
        handleUiException("cQButtonViewElementWidget::uiToggled");
    }
}

void cQButtonViewElementWidget::uiClicked() {
    try {
        if (mNextClickFromModel) {
            mNextClickFromModel = false;
            return;
        }
        if (mViewType == tButtonProperties::AcceptButton && mpForm) {
            const std::int64_t decimal = mDecimalPrm.value();
            // The close code is the low 32 bits of DecimalPrm; 0 stands for 1 (accepted).
            const auto code = decimal != 0 ? static_cast<unsigned int>(decimal) : 1u;
            kpi::cAbstractOut& out = kpi::system().debugOut;
            {
                const kp::cLocker::cLock lock(&out.mutex());
                out.debugMessage("kovqt4uicontrols/button", __LINE__)
                    << "Button close request: " << code << " / " << decimal
                    << kpi::cAbstractOut::endl
                    << kpi::cAbstractOut::clearDebugMessage();
            }
            mpForm->requestClose(code);
        }
        if (mViewType == tButtonProperties::RejectButton && mpForm && !mCancelTrigger)
            mpForm->requestClose(0);
        if (mViewType == tButtonProperties::LaunchButton)
            launchForm(mStringPrm.value());
        if (nodeViews().voidNode())
            submitLater();
    } catch (...) {
        handleUiException("cQButtonViewElementWidget::uiClicked");
    }
}

piVoid cQButtonViewElementWidget::sltLanguageChanged() {
    showButtonText(*this, mLabel.value(), mShortCut.value());
    return {};
}

piVoid cQButtonViewElementWidget::sltAnimateClick() {
    animateClick();
    return {};
}

piVoid cQButtonViewElementWidget::sltReturnPressed() {
    if (!isDefault()) {
        // Every accept button hears Return: only the default one answers it, else a form
        // with two would close with whichever clicked last.
        const QList<QPushButton*> buttons = mpForm->findChildren<QPushButton*>();
        for (const QPushButton* button : buttons)
            if (button != this && button->isDefault() && button->isEnabled())
                return {};
    }
    animateClick();
    return {};
}

void cQButtonViewElementWidget::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    notifyFocused(true);
}

void cQButtonViewElementWidget::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    notifyFocused(false);
}

void cQButtonViewElementWidget::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (!event->isAutoRepeat() && isEnabled())
            animateClick();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
