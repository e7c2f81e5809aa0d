// cQButtonViewElementWidget: the element widget of the button and of the tool-bar button: a
// push button bound to a void, bool, string or 64-bit integer node, or, without a node, an
// accept, reject or launch button of its form.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"

#include <QPushButton>
#include <cstdint>

class cKQ4AppWidget;

/// Bases in the frame's order: QPushButton, the element view, the property watch. Borrows
/// the form widget (its Qt ancestor, so it outlives the button), the manager and the locale;
/// owns its view property holders. A void node makes it a command button, a bool node a
/// toggle, a string or integer node one choice ("StringPrm", "DecimalPrm"). View types 3, 4
/// and 5 (launch, accept, reject) work without a node and stay enabled. A reject button with
/// a model is its form's cancel trigger instead: Escape presses it, and a press fires its void
/// node, whose owner closes the form (the form does not close by itself). Main thread only.
class cQButtonViewElementWidget : public QPushButton, public cKQ4ElementView {
    Q_OBJECT

public:
    /// Builds the element (form: the dialog's form widget, null in a tool bar), applies its
    /// view properties and, unless it is a launch, accept or reject button, binds its node.
    cQButtonViewElementWidget(QWidget* parent, cKQ4AppWidget* form,
                              kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
                              kucs::cLILocale& locale, const kio::cSearchPaths& paths,
                              const kmva::cDVStdButtonViewProperties& properties);
    ~cQButtonViewElementWidget() override;

    /// Qt's hint with room of half a line height on either side of the text, so that a long
    /// label ("Beenden ohne Speichern") does not fill the button from edge to edge.
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /// Return and Enter click the focused button, as Space does; the form does not see them.
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    /// A click with the new checked state: writes the state, "StringPrm" or "DecimalPrm"
    /// into the bound node and submits it later.
    void uiToggled(bool checked);
    /// A click: the form action of the view type, or the event of a void node.
    void uiClicked();

private:
    /// Whether the view type works without a node (launch, accept, reject without model).
    [[nodiscard]] bool isFormAction() const noexcept;
    /// setChecked(checked) without Qt signals, when the state differs.
    void showChecked(bool checked);
    /// Text and shortcut, translated.
    piVoid sltLanguageChanged();
    /// Return or Escape in the form: an animated click.
    piVoid sltAnimateClick();

    kmva::cDVStdButtonViewProperties::ViewType mViewType;
    /// A reject button with a model: Escape fires its node instead of closing the form.
    bool mCancelTrigger;
    cKQ4AppWidget* mpForm;
    cKQ4PropertyValue<kucs::cString> mLabel;
    cKQ4PropertyValue<kucs::cString> mShortCut;
    cKQ4PropertyValue<kstd::tArray<char>> mNormalPixmap;
    cKQ4PropertyValue<kstd::tArray<char>> mCheckedPixmap;
    cKQ4PropertyValue<bool> mAnimatedClick;
    cKQ4PropertyValue<bool> mFlat;
    cKQ4PropertyValue<bool> mDefaultButton;
    cKQ4PropertyValue<kucs::cString> mStringPrm;
    cKQ4PropertyValue<std::int64_t> mDecimalPrm;
    /// The next click is an animated one that a node change caused: it is not written back.
    bool mNextClickFromModel = false;
};
