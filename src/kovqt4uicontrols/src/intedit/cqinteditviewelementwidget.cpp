// The integer edit element: an integer node as text in a number base, its context menu of
// bases and its dialog of four bases, both forms stored in the library.
#include "kovqt4uicontrols/src/intedit/cqinteditviewelementwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4uicontrols/src/intedit/cdecimalvalidator.h"
#include "kovqt4uicontrols/src/intedit/cqinteditproperties.h"
#include "kovqt4uicontrols/src/intedit/cuiintinputdeserializer.h"
#include "kovqt4uicontrols/src/intedit/cuiintinputpropertiesdeserializer.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QContextMenuEvent>
#include <QPalette>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

using tKind = cKQ4TypedNodeViews::Kind;

namespace {

constexpr unsigned int cMinBase = 2;
constexpr unsigned int cMaxBase = 16;

/// A base from a property or node value, clamped to 2..16.
unsigned int clampedBase(std::int64_t base) {
    return static_cast<unsigned int>(std::clamp<std::int64_t>(base, cMinBase, cMaxBase));
}

} // namespace

cQIntEditViewElementWidget::cQIntEditViewElementWidget(QWidget* parent,
                                                       kmva::cDVAbstractDataViewMgr& mgr,
                                                       kmva::cDVDataViewArgList& args,
                                                       kucs::cLILocale& locale,
                                                       const kio::cSearchPaths& paths,
                                                       const kmva::cQIntEditProperties& properties)
    : QLineEdit(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths),
      mFormat(10), mThisNode("thisNode"), mSetBase("setBase"), mLaunchDialog("launchDialog") {
    mFormat.setDigitCase(kstd::cNumberConversionFormat::UpperCaseDigits);
    mFormat.setBaseDetectionEnabled(false);
    mFormat.setIgnoreLeadingSpaces(false);
    setBackgroundRole(QPalette::NoRole);
    setAutoFillBackground(false);
    mTextBrush = palette().brush(QPalette::Text);
    connect(this, &QLineEdit::returnPressed, this, &cQIntEditViewElementWidget::uiReturnPressed);
    connect(this, &QLineEdit::textChanged, this, &cQIntEditViewElementWidget::uiTextChanged);
    connect(this, &QLineEdit::editingFinished, this,
            &cQIntEditViewElementWidget::uiEditingFinished);
    createWidgetProperties(*this, properties);
    // After the widget properties' tool tip: the one of an unsupported node stays.
    locale.sigLocaleChanged.connect(
        krmi::slotCall(*this, &cQIntEditViewElementWidget::sltLanguageChanged), 1);
    bindProperty(mIsFixedLength, properties.mIsFixedLength);
    bindProperty(mBaseChangeAllowed, properties.mBaseChangeAllowed);
    bindProperty(mContextMenu, properties.mContextMenu);
    bindProperty(mBase, properties.mBase);
    bindProperty(mEnableWheel, properties.mEnableWheel);
    mSetBase.object() = mBase.value();
    mThisNode.addNode(mSetBase);
    mThisNode.addNode(mLaunchDialog);
    mSetBase.sigChanged().connect(krmi::slotCall(*this, &cQIntEditViewElementWidget::sltSetBase),
                                  1);
    mLaunchDialog.sigChanged().connect(
        krmi::slotCall(*this, &cQIntEditViewElementWidget::sltLaunchDialog), 1);
    // Disables the base items of the context menu for good.
    if (!mBaseChangeAllowed.value())
        mSetBase.properties().setEnabled(false);
    notifyViewPropertiesChanged(nullptr);
    probe();
}

cQIntEditViewElementWidget::~cQIntEditViewElementWidget() {
    // The view node "value" leaves the model before the model goes.
    nodeViews().reset();
}

unsigned int cQIntEditViewElementWidget::digitsOf(std::uint64_t value, unsigned int base) {
    unsigned int digits = 1;
    while (value >= base) {
        value /= base;
        ++digits;
    }
    return digits;
}

bool cQIntEditViewElementWidget::parseUnsigned(const kucs::cString& text, unsigned int base,
                                               std::uint64_t& value) {
    value = 0;
    const kstd::cAsciiString ascii = text.ascii('?');
    const char* const p = ascii.c_str();
    constexpr std::uint64_t cLargest = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t i = 0; i < ascii.length(); ++i) {
        const char c = p[i];
        unsigned int digit = cMaxBase;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned int>(c - '0');
        else if (c >= 'a' && c <= 'z')
            digit = static_cast<unsigned int>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'Z')
            digit = static_cast<unsigned int>(c - 'A' + 10);
        if (digit >= base || value > (cLargest - digit) / base) {
            value = 0;
            return false;
        }
        value = value * base + digit;
    }
    return true;
}

unsigned int cQIntEditViewElementWidget::base() const { return clampedBase(mBase.value()); }

std::uint64_t cQIntEditViewElementWidget::textValue() const {
    std::uint64_t value = 0;
    (void)parseUnsigned(qstr(text()), mFormat.base(), value);
    return value;
}

bool cQIntEditViewElementWidget::validateAndFixInt(std::uint64_t& v) const {
    if (v > mMaximum) {
        v = mMaximum;
        return false;
    }
    if (v < mMinimum) {
        v = mMinimum;
        return false;
    }
    return true;
}

bool cQIntEditViewElementWidget::validateAndFixString(kucs::cString& s) const {
    std::uint64_t value = 0;
    const bool parsed = parseUnsigned(s, mFormat.base(), value);
    const bool inRange = validateAndFixInt(value);
    s = kucs::cString();
    s.addUNum(value, mFormat);
    return parsed && inRange;
}

void cQIntEditViewElementWidget::set(std::uint64_t iMin, std::uint64_t iMax, unsigned int iBase,
                                     bool boFixedLength) {
    if (iMin == iMax) {
        iMin = 0;
        iMax = std::numeric_limits<std::uint64_t>::max();
    }
    mMinimum = iMin;
    mMaximum = iMax;
    iBase = std::clamp(iBase, cMinBase, cMaxBase);
    mFormat.setBase(iBase);
    const unsigned int digits = digitsOf(iMax, iBase);
    setMaxLength(static_cast<int>(digits));
    mFormat.setFixedWidth(boFixedLength ? digits : 0);
    // The old validator goes: set runs on every change of the node's properties.
    const QValidator* const old = validator();
    setValidator(new cDecimalValidator(iBase, this));
    delete old;
}

void cQIntEditViewElementWidget::setError(bool on) {
    QPalette colors = palette();
    colors.setBrush(QPalette::Text, on ? QBrush(QColor(255, 80, 80, 255)) : mTextBrush);
    setPalette(colors);
}

void cQIntEditViewElementWidget::adjustAndShowValue(const QString& shown) {
    const cKQ4SignalBlocker blocker(*this);
    setError(false);
    kucs::cString s = qstr(shown);
    (void)validateAndFixString(s);
    const QString normalised = qstr(s);
    if (normalised != text())
        setText(normalised);
}

void cQIntEditViewElementWidget::showValue(std::uint64_t value) {
    kucs::cString s;
    s.addUNum(value, mFormat);
    adjustAndShowValue(qstr(s));
}

void cQIntEditViewElementWidget::uiTextChanged(const QString& typed) {
    kucs::cString copy = qstr(typed);
    setError(!validateAndFixString(copy));
}

void cQIntEditViewElementWidget::uiEditingFinished() { finishEditing(); }

void cQIntEditViewElementWidget::uiReturnPressed() { finishEditing(); }

void cQIntEditViewElementWidget::finishEditing() {
    try {
        adjustAndShowValue(text());
        const cKQ4SignalBlocker blocker(*this);
        cKQ4TypedNodeViews& views = nodeViews();
        auto* const node = views.int64Node();
        if (!node || !views.isReadable() || !views.isWritable())
            return;
        const std::uint64_t value = textValue();
        if (value != static_cast<std::uint64_t>(node->value())) {
            node->object() = static_cast<std::int64_t>(value);
            submitLater();
        }
    } catch (...) {
        handleUiException("cQIntEditViewElementWidget::uiEditingFinished");
    }
}

void cQIntEditViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    cKQ4TypedNodeViews& views = nodeViews();
    if (views.bind(node, {tKind::Int64}) == tKind::None) {
        mUnsupported = QStringLiteral("Unsupported model type (") + qstr(node.typeName()) +
                       QStringLiteral(") Only int models are supported!");
        setToolTip(mUnsupported);
        // Without a fitting node the edit is disabled and empty.
        nodePropertiesChanged();
        return;
    }
    mUnsupported.clear();
    views.int64Node()->setName("value");
    mThisNode.addNode(*views.int64Node());
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQIntEditViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    mUnsupported.clear();
    nodePropertiesChanged();
}

void cQIntEditViewElementWidget::nodePropertiesChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const node = views.int64Node();
    bool enabled = false;
    if (node) {
        enabled = views.isEnabled() && views.isReadable() && views.isWritable();
        const kmva::cRangeModelProperties& range = node->properties();
        set(static_cast<std::uint64_t>(range.minValue()),
            static_cast<std::uint64_t>(range.maxValue()), base(), mIsFixedLength.value());
    }
    setEnabled(enabled);
    if (!node) {
        const cKQ4SignalBlocker blocker(*this);
        QLineEdit::clear();
    } else if (!views.isReadable()) {
        const cKQ4SignalBlocker blocker(*this);
        // The placeholder is longer than the digits of a small range.
        setMaxLength(32767);
        setText(QStringLiteral("****"));
    }
    nodeValueChanged();
}

void cQIntEditViewElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const node = views.int64Node();
    if (node && views.isReadable())
        showValue(static_cast<std::uint64_t>(node->value()));
}

void cQIntEditViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    const bool baseChanged = mBase.reports(changed);
    if (baseChanged) {
        const unsigned int clamped = base();
        if (static_cast<std::int64_t>(clamped) != mBase.value())
            mBase.setValue(clamped);
        mSetBase.object() = clamped;
        mSetBase.submitLater();
    }
    if (baseChanged || mIsFixedLength.reports(changed)) {
        const std::uint64_t value = textValue();
        set(mMinimum, mMaximum, base(), mIsFixedLength.value());
        showValue(value);
        finishEditing();
    }
}

piVoid cQIntEditViewElementWidget::sltSetBase() {
    const std::int64_t chosen = mSetBase.object();
    if (!mBaseChangeAllowed.value() || chosen == mBase.value())
        return {};
    const unsigned int clamped = clampedBase(chosen);
    if (static_cast<std::int64_t>(clamped) != chosen) {
        mSetBase.object() = clamped;
        mSetBase.submitLater();
    }
    // A "Base" bound to a node writes that node.
    mBase.setValue(clamped);
    const std::uint64_t value = textValue();
    set(mMinimum, mMaximum, clamped, mIsFixedLength.value());
    showValue(value);
    return {};
}

piVoid cQIntEditViewElementWidget::sltLanguageChanged() {
    if (!mUnsupported.isEmpty())
        setToolTip(mUnsupported);
    return {};
}

kmva::cDVDataViewArgList cQIntEditViewElementWidget::thisNodeArgs() {
    kmva::cDVDataViewArgList arguments;
    arguments.setParameter("thisNode", mThisNode);
    return arguments;
}

piVoid cQIntEditViewElementWidget::sltLaunchDialog() {
    kmva::cDVDataViewArgList arguments = thisNodeArgs();
    cUiIntInputDeserializer form;
    (void)viewMgr().executeForm(form, liLocale(), arguments, nullptr, nullptr, nullptr);
    return {};
}

void cQIntEditViewElementWidget::contextMenuEvent(QContextMenuEvent*) {
    try {
        if (!mContextMenu.value().empty()) {
            launchForm(mContextMenu.value());
            return;
        }
        kmva::cDVDataViewArgList arguments = thisNodeArgs();
        cUiIntInputPropertiesDeserializer form;
        (void)viewMgr().executeForm(form, liLocale(), arguments, nullptr, nullptr, nullptr);
    } catch (...) {
        handleUiException("cQIntEditViewElementWidget::contextMenuEvent");
    }
}

void cQIntEditViewElementWidget::wheelEvent(QWheelEvent* event) {
    try {
        if (!mEnableWheel.value())
            return;
        const int delta = event->angleDelta().y();
        if (delta == 0)
            return;
        std::uint64_t value = textValue();
        // At either end of the range (also of the whole 64 bits) the wheel does nothing.
        if (delta > 0 ? value >= mMaximum : value <= mMinimum)
            return;
        value = delta > 0 ? value + 1 : value - 1;
        if (!validateAndFixInt(value))
            return;
        showValue(value);
        finishEditing();
    } catch (...) {
        handleUiException("cQIntEditViewElementWidget::wheelEvent");
    }
}

void cQIntEditViewElementWidget::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    notifyFocused(true);
}

void cQIntEditViewElementWidget::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    notifyFocused(false);
}
