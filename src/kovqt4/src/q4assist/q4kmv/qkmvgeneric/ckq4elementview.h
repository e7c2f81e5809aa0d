// cKQ4ElementView: the framework half of every model-bound element widget of the view
// plug-ins: the element view of its node, the watch over its own view properties, the form's
// locale and search paths, its typed node views and its standard widget properties.
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4typednodeviews.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/view/cdvabstractmodelelementview.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"

#include <cstdint>

class QAbstractButton;
class QIcon;
class QImage;
class QString;
class QWidget;
class cKQ4BasicWidgetProperties;

namespace kmva {
class cDVStdWidgetViewProperties;
}
namespace kucs {
class cLILocale;
}

/// An element widget derives from its Qt widget class first and from this class second, so
/// that its bases stand in the frame's order: the Qt widget, the element view, the property
/// watch. Borrows the manager and the form's locale (both outlive every element of the
/// form); owns a copy of the descriptor and of the search paths, the typed node views and
/// the standard widget properties. Defined out of line with default visibility, so that
/// every plug-in shares one type of it. Main thread only.
///
/// The element's construction follows the frame: Qt widget, this class, the ui connections,
/// createWidgetProperties, the binding of its own view properties (bindProperty), its
/// notifyViewPropertiesChanged(null), then probe() (which the elements that work without a
/// node leave out).
class cKQ4ElementView : public kmva::cDVAbstractModelElementView,
                        public kmva::cDVAbstractViewPropertyWatch {
public:
    /// The element view of desc on a list sharing args (it rebinds when an argument changes
    /// or something new is registered); no node views, no widget properties yet. Does not
    /// probe.
    cKQ4ElementView(const kmva::cDMDataModelDescriptor& desc, kmva::cDVDataViewArgList& args,
                    kmva::cDVAbstractDataViewMgr& mgr, kucs::cLILocale& locale,
                    const kio::cSearchPaths& paths);
    cKQ4ElementView(const cKQ4ElementView&) = delete;
    cKQ4ElementView& operator=(const cKQ4ElementView&) = delete;
    ~cKQ4ElementView() override;

    /// The element's model descriptor (its "Model" property).
    [[nodiscard]] const kmva::cDMDataModelDescriptor& descriptor() const noexcept {
        return mDescriptor;
    }
    /// The form's locale.
    [[nodiscard]] kucs::cLILocale& liLocale() const noexcept { return *mpLocale; }
    /// The form's search paths, as they were when the element was built.
    [[nodiscard]] const kio::cSearchPaths& searchPaths() const noexcept { return mSearchPaths; }
    /// The standard widget properties, or null before createWidgetProperties.
    [[nodiscard]] cKQ4BasicWidgetProperties* widgetProperties() const noexcept {
        return mpWidgetProperties.get();
    }

    /// text's ASCII form ('?' for every character above 127) translated through the locale.
    [[nodiscard]] QString translated(const kucs::cString& text) const;
    /// The image that bytes hold (format taken from the data); a null image when bytes are
    /// empty or do not decode.
    [[nodiscard]] static QImage decodeImage(const kstd::tArray<char>& bytes);
    /// An icon with normal for state Off and checked for state On, both in mode Normal; an
    /// image that is empty or does not decode is left out.
    [[nodiscard]] static QIcon makeIcon(const kstd::tArray<char>& normal,
                                        const kstd::tArray<char>& checked);

protected:
    /// Step 5 of the construction: the standard widget properties of widget (the element's
    /// own Qt widget) from properties, bound relative to the element's descriptor.
    void createWidgetProperties(QWidget& widget,
                                const kmva::cDVStdWidgetViewProperties& properties);
    /// Binds value to property, with this element as its watch, the element's argument list
    /// and its descriptor for "$(modelPath)" and "$(modelParam)".
    template <class T>
    void bindProperty(cKQ4PropertyValue<T>& value, const kmva::cDVIAbstractProperty& property) {
        value.bind(*this, viewMgr(), argList(), property, &mDescriptor);
    }
    /// The element's focus went in (true) or out: written to a bound "Focused" node. Called
    /// by the Qt widget's focus handlers; errors go to the application's exception handler.
    void notifyFocused(bool focused) noexcept;
    /// Opens the form file after the current event (cDelayedDialogExec) with the element's
    /// manager, locale, argument list and search paths.
    void launchForm(const kucs::cString& file);
    /// A toggle of the element (a checkable button or menu item) written into its node:
    /// checked into a bool node, else text's value into a string node, else number's value
    /// into an integer node; then the node is submitted after the current event and the
    /// element shows its value (nodeValueChanged). Without such a node nothing happens.
    /// Errors of the node pass on.
    void writeToggle(bool checked, const cKQ4PropertyValue<kucs::cString>& text,
                     const cKQ4PropertyValue<std::int64_t>& number);
    /// Shows label and shortcut, both translated, on button (a push button, check box or
    /// radio button). An empty shortcut leaves the mnemonic that the label's '&' registers.
    void showButtonText(QAbstractButton& button, const kucs::cString& label,
                        const kucs::cString& shortcut) const;
    /// Hands the exception in flight to the application's exception handler; for the catch
    /// blocks of the element's Qt slots, where names the slot.
    static void handleUiException(const char* where) noexcept;

    /// The typed node views (at most one set).
    [[nodiscard]] cKQ4TypedNodeViews& nodeViews() noexcept { return mNodeViews; }
    [[nodiscard]] const cKQ4TypedNodeViews& nodeViews() const noexcept { return mNodeViews; }

private:
    kmva::cDMDataModelDescriptor mDescriptor;
    kucs::cLILocale* mpLocale;
    kio::cSearchPaths mSearchPaths;
    cKQ4TypedNodeViews mNodeViews;
    kstd::tAutoPtr<cKQ4BasicWidgetProperties> mpWidgetProperties;
};
