// cQRadioButtonViewElementWidget: the element widget of the radio button: one choice of a
// string or 64-bit integer node.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"

#include <QRadioButton>
#include <cstdint>

/// Bases in the frame's order: QRadioButton, the element view, the property watch. Borrows
/// the manager and the locale; owns its view property holders. Checked exactly while the node
/// holds "StringPrm" (string node) or "DecimalPrm" (integer node): Qt's auto-exclusivity is
/// off, the node decides. A click writes the parameter. Enabled while the node is enabled
/// and writable and "AllowEnable" is true. Main thread only.
class cQRadioButtonViewElementWidget : public QRadioButton, public cKQ4ElementView {
    Q_OBJECT

public:
    /// Builds the element, applies its view properties and, unless its view type is launch,
    /// accept or reject, binds its node.
    cQRadioButtonViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                   kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                                   const kio::cSearchPaths& paths,
                                   const kmva::cDVStdButtonViewProperties& properties);
    ~cQRadioButtonViewElementWidget() override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    /// A click: the parameter is written to the node and submitted later; the checked state
    /// follows the node again (a click on the checked button leaves it checked).
    void uiToggled(bool checked);

private:
    /// Whether the view type works without a node (launch, accept, reject).
    [[nodiscard]] bool isFormAction() const noexcept;
    /// Text and shortcut, translated.
    piVoid sltLanguageChanged();

    kmva::cDVStdButtonViewProperties::ViewType mViewType;
    cKQ4PropertyValue<kucs::cString> mLabel;
    cKQ4PropertyValue<kucs::cString> mShortCut;
    cKQ4PropertyValue<kstd::tArray<char>> mNormalPixmap;
    cKQ4PropertyValue<kstd::tArray<char>> mCheckedPixmap;
    cKQ4PropertyValue<bool> mAllowEnable;
    cKQ4PropertyValue<kucs::cString> mStringPrm;
    cKQ4PropertyValue<std::int64_t> mDecimalPrm;
};
