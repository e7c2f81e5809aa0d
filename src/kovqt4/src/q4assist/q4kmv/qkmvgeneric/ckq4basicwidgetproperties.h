// cKQ4BasicWidgetProperties: the standard widget view properties of a form element (Visible,
// ToolTip, Focused, FontHint, FontSize and the layout parameters) applied to its Qt widget
// and kept current while the model nodes they are bound to change.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"

#include <cstdint>

class QWidget;

namespace kmva {
class cDVLayoutParameter;
class cDVStdWidgetViewProperties;
} // namespace kmva
namespace kucs {
class cLILocale;
}

/// Owned by the element widget; borrows the Qt widget and the form's locale, which outlive
/// it. Applies the layout parameters once, then shows or hides the widget, sets its tool tip
/// (translated; again when the locale changes), its font and pixel size, focuses it when a
/// bound Focused node turns true, and writes the widget's focus into that node
/// (notifyFocused). Main thread only.
class cKQ4BasicWidgetProperties : public krmi::cConnectable,
                                  public kmva::cDVAbstractViewPropertyWatch {
public:
    /// Applies the layout hints, binds the five properties (their variables filled from
    /// element when it is not null), then applies all of them once. A constant true Focused
    /// focuses the widget here; a bound one never does at construction.
    cKQ4BasicWidgetProperties(QWidget& widget, kmva::cDVAbstractDataViewMgr& mgr,
                              kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                              const kmva::cDVStdWidgetViewProperties& properties,
                              const kmva::cDMDataModelDescriptor* element);
    cKQ4BasicWidgetProperties(const cKQ4BasicWidgetProperties&) = delete;
    cKQ4BasicWidgetProperties& operator=(const cKQ4BasicWidgetProperties&) = delete;
    ~cKQ4BasicWidgetProperties() override;

    /// Size policy, stretch, minimum and maximum of widget from the horizontal and the
    /// vertical layout parameter: a mode other than Default sets the policy of its direction
    /// (Default keeps it), the stretch is multiply() & 0xFF, the minimum and the maximum
    /// apply when the parameter has them (limited to Qt's largest widget size).
    static void applyLayoutHints(QWidget& widget, const kmva::cDVLayoutParameter& horizontal,
                                 const kmva::cDVLayoutParameter& vertical);
    /// The element's focus-in (true) and focus-out (false): the value goes into Focused
    /// (setValue), without a focus change.
    void notifyFocused(bool focused);
    /// The value of "FontSize" (0: the default size).
    [[nodiscard]] std::int64_t fontSize() const { return mFontSize.value(); }

private:
    /// Applies what view (null: every property) reports, in the order Visible, ToolTip,
    /// Focused (only on a report of its own node view), font; a view of none of the
    /// properties changes nothing.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* view) override;
    /// Sets the tool tip: the locale's translation of the tool-tip key.
    piVoid sltNotifyLanguageChanged();

    QWidget* mpWidget;
    kucs::cLILocale* mpLocale;
    kucs::cString mToolTipText;
    cKQ4PropertyValue<bool> mVisible;
    cKQ4PropertyValue<kucs::cString> mToolTip;
    cKQ4PropertyValue<bool> mFocused;
    cKQ4PropertyValue<kucs::cString> mFontHint;
    cKQ4PropertyValue<std::int64_t> mFontSize;
    /// The widget was hidden because Visible was false.
    bool mHidden = false;
};
