// The combo box element: a list of strings from a byte-array node, the choice in "Index".
#include "kovqt4uicontrols/src/combobox/cqcomboboxviewelementwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/std/cdvstdstringlistviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <algorithm>

using tKind = cKQ4TypedNodeViews::Kind;

cQComboBoxViewElementWidget::cQComboBoxViewElementWidget(
    QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
    kucs::cLILocale& locale, const kio::cSearchPaths& paths,
    const kmva::cDVStdStringListViewProperties& properties)
    : QComboBox(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    // User choices only: a selection made here does not come back.
    connect(this, &QComboBox::activated, this, &cQComboBoxViewElementWidget::uiCurrentIndexChanged);
    createWidgetProperties(*this, properties);
    locale.sigLocaleChanged.connect(
        krmi::slotCall(*this, &cQComboBoxViewElementWidget::sltLanguageChanged), 1);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bindProperty(mTranslateItems, properties.mTranslateItems);
    bindProperty(mIndex, properties.mIndex);
    notifyViewPropertiesChanged(nullptr);
    probe();
}

cQComboBoxViewElementWidget::~cQComboBoxViewElementWidget() = default;

void cQComboBoxViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    nodeViews().bindAs(node, tKind::ByteArray);
    nodeValueChanged();
    nodePropertiesChanged();
}

void cQComboBoxViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    nodePropertiesChanged();
}

void cQComboBoxViewElementWidget::nodePropertiesChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    // A submit of the element's own view of the node.
    if (views.byteArrayNode() && views.byteArrayNode()->isSubmitProperties())
        return;
    setEnabled(views.byteArrayNode() && views.isEnabled() && views.isReadable() &&
               views.isWritable());
}

void cQComboBoxViewElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const list = views.byteArrayNode();
    if (!list || !views.isReadable() || list->isSubmit())
        return;
    const cKQ4SignalBlocker blocker(*this);
    QComboBox::clear();
    const kstd::tArray<char> bytes = list->value();
    const bool translate = mTranslateItems.value();
    qsizetype longest = 0;
    // An empty list has no items to read.
    if (bytes.length() != 0) {
        try {
            ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
            auto readEntries = [&] {
                while (!d.eoc()) {
                    kucs::cString entry;
                    d.load(entry);
                    const QString text = translate ? translated(entry) : qstr(entry);
                    longest = std::max(longest, text.size());
                    addItem(text);
                }
            };
            if (!d.eoc() && d.isContext()) {
                const ksa::cContext context(d.getContext(nullptr));
                readEntries();
            } else {
                readEntries();
            }
        } catch (const kstd::cAbstractException&) {
            handleUiException("cQComboBoxViewElementWidget: the list");
        }
    }
    setMinimumContentsLength(static_cast<int>(std::min<qsizetype>(longest, cMaxContentsLength)));
    applyIndex();
    const int current = currentIndex();
    if (current >= 0 && current != mIndex.value())
        mIndex.setValue(current);
}

void cQComboBoxViewElementWidget::applyIndex() {
    const std::int64_t index = mIndex.value();
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    const cKQ4SignalBlocker blocker(*this);
    setCurrentIndex(static_cast<int>(index));
}

void cQComboBoxViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mIndex.reports(changed))
        applyIndex();
    if (mTranslateItems.reports(changed))
        nodeValueChanged();
}

void cQComboBoxViewElementWidget::uiCurrentIndexChanged(int index) {
    try {
        if (index >= 0 && index != mIndex.value())
            mIndex.setValue(index);
    } catch (...) {
        handleUiException("cQComboBoxViewElementWidget::uiCurrentIndexChanged");
    }
}

piVoid cQComboBoxViewElementWidget::sltLanguageChanged() {
    nodeValueChanged();
    return {};
}

void cQComboBoxViewElementWidget::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    notifyFocused(true);
}

void cQComboBoxViewElementWidget::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    notifyFocused(false);
}
