// cQIntEditViewElementWidget: the element widget of the integer edit: an integer node edited
// as text in a number base of 2 to 16, checked while typed, written when editing finishes,
// stepped by the mouse wheel, with a context menu to change the base and a dialog that shows
// the value in four bases at once.
#pragma once

#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QBrush>
#include <QLineEdit>
#include <QString>
#include <cstdint>

namespace kmva {
class cQIntEditProperties;
}

/// Bases in the frame's order: QLineEdit, the element view, the property watch. Borrows the
/// manager and the locale; owns its view property holders, its number format and its own
/// data model "thisNode" with the nodes "setBase" (the base the context menu chooses),
/// "launchDialog" (the context menu's "More...") and, while a node is bound, "value" (a view
/// of that node). The forms it opens bind to "thisNode" through their argument list. Values
/// are unsigned 64-bit numbers; a node whose minimum equals its maximum takes any of them.
/// Main thread only.
class cQIntEditViewElementWidget : public QLineEdit, public cKQ4ElementView {
    Q_OBJECT

public:
    /// Builds the element, its model and its view properties, then binds its node (an
    /// integer).
    cQIntEditViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                               kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                               const kio::cSearchPaths& paths,
                               const kmva::cQIntEditProperties& properties);
    ~cQIntEditViewElementWidget() override;

    /// The number of digits of value written in base (at least 1).
    [[nodiscard]] static unsigned int digitsOf(std::uint64_t value, unsigned int base);
    /// Reads text as an unsigned number in base (digits of either case; empty: 0). False for
    /// any other character and for a number beyond 64 bits; value is 0 then.
    [[nodiscard]] static bool parseUnsigned(const kucs::cString& text, unsigned int base,
                                            std::uint64_t& value);

public Q_SLOTS:
    /// While typing: the text turns red when it does not parse or lies out of range.
    void uiTextChanged(const QString& text);
    /// The text is normalised (clamped into the range) and a changed value written.
    void uiEditingFinished();
    /// The same as uiEditingFinished.
    void uiReturnPressed();
    /// Shows text normalised, without the error colour.
    void adjustAndShowValue(const QString& text);
    /// Clamps v into the range; false when it had to.
    bool validateAndFixInt(std::uint64_t& v) const;
    /// Replaces s by its value, clamped into the range, written in the current format; false
    /// when s did not parse or was clamped.
    bool validateAndFixString(kucs::cString& s) const;
    /// The range (0 to 2^64 - 1 when iMin equals iMax), the base (2 to 16), the text length
    /// (digits of iMax), leading zeros when boFixedLength, and a validator for the base.
    void set(std::uint64_t iMin, std::uint64_t iMax, unsigned int iBase, bool boFixedLength);
    /// The text in (255, 80, 80) when on, else in its own colour.
    void setError(bool on);

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    /// The "ContextMenu" form after the event, or the built-in menu of bases and "More...".
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// With "EnableWheel": one up or down, not beyond the range, written at once.
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

    /// "Base" clamped to 2..16.
    [[nodiscard]] unsigned int base() const;
    /// The value the text holds in the current format (0 when it does not parse).
    [[nodiscard]] std::uint64_t textValue() const;
    /// Shows value in the current format.
    void showValue(std::uint64_t value);
    /// The action of uiEditingFinished and uiReturnPressed.
    void finishEditing();
    /// "setBase" changed: the new base, when base changes are allowed.
    piVoid sltSetBase();
    /// "launchDialog" fired: the value dialog.
    piVoid sltLaunchDialog();
    /// The language changed: the tool tip of an unsupported node is kept.
    piVoid sltLanguageChanged();
    /// An argument list with "thisNode" bound to the element's model.
    [[nodiscard]] kmva::cDVDataViewArgList thisNodeArgs();

    kstd::cNumberConversionFormat mFormat;
    std::uint64_t mMinimum = 0;
    std::uint64_t mMaximum = 0;
    QBrush mTextBrush;
    /// The tool tip that names the type of a node that is not bound, or empty.
    QString mUnsupported;
    cKQ4PropertyValue<bool> mIsFixedLength;
    cKQ4PropertyValue<bool> mBaseChangeAllowed;
    cKQ4PropertyValue<kucs::cString> mContextMenu;
    cKQ4PropertyValue<std::int64_t> mBase;
    cKQ4PropertyValue<bool> mEnableWheel;
    kmva::cDMDataModel mThisNode;
    tIntNode mSetBase;
    tVoidNode mLaunchDialog;
};
