// cKQ4KMVAbstractMVItemFactory: the base of every view-element factory, the plug-in object
// of a view plug-in library (or a factory linked into the program): it names the element,
// says how the builders treat it and builds it from its stored view properties.
#pragma once

#include "kov_core/kcs/cabstractplugin.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"

class cKQ4KMVAbstractMVIData;
class cKQ4KMVDataViewMgr;

namespace kmva {
class cDVAbstractStdDMViewProperties;
class cDVDataViewArgList;
} // namespace kmva
namespace ksa {
class cAbstractDeserializer;
class cReferenceFrame;
} // namespace ksa

/// A factory has no state the builders rely on; create may be called for any number of
/// elements, nested too. Defined out of line with default visibility, so that the manager
/// casts a loaded plug-in to this one type. Main thread only.
///
/// Structure kinds (structureType): 2 and 3 are leaves everywhere, 4 a leaf in tool bars and
/// a container elsewhere, 0, 1, 5 and 6 containers; above 6 the dialog and tool-bar builders
/// skip the element with its children and the menu builder fails. Target kinds (targetType):
/// 1 dialog, 2 menu, 3 tool bar.
class cKQ4KMVAbstractMVItemFactory : public kcs::cAbstractPlugIn {
public:
    /// The result of the deprecated operations.
    struct deprecated {};

    /// The frame the plug-in entry received; nothing is read from it.
    explicit cKQ4KMVAbstractMVItemFactory(ksa::cReferenceFrame& frame);
    ~cKQ4KMVAbstractMVItemFactory() override;

    /// itemFactoryPugInTypeName().
    [[nodiscard]] kstd::cAsciiString pluginTypeName() const override;
    /// How the builders treat the element (see the class comment).
    [[nodiscard]] virtual unsigned int structureType() const = 0;
    /// The form type the element is made for: 1 dialog, 2 menu, 3 tool bar.
    [[nodiscard]] virtual unsigned int targetType() const = 0;
    virtual deprecated needsDataModelDescriptor() const;
    virtual deprecated needsLayoutParameters() const;
    virtual deprecated isCompatibleTypeString(const kstd::cAsciiString& type) const;
    virtual deprecated supports(const kstd::cAsciiString& type) const;
    /// Whether the form designer takes the element at the root of a form (the elements that
    /// hold a whole form: menus, menu docks, the layout boxes, the tool-bar container).
    [[nodiscard]] virtual bool acceptsChildElements() const = 0;
    /// The category under which a form author finds the element.
    [[nodiscard]] virtual kstd::cAsciiString categoryName() const = 0;
    /// The name of the element shown to a form author.
    [[nodiscard]] virtual kstd::cAsciiString displayName() const = 0;
    /// The element's key: the type name of its view-property context in form files.
    [[nodiscard]] virtual kstd::cAsciiString elementTypeName() const = 0;
    /// A new view-property set of the element with its default values.
    [[nodiscard]] virtual kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const = 0;
    /// Builds one element: reads its view properties from properties (which stands in the
    /// element's property context), creates its widget, action or layout with the item
    /// data's locale and search paths and places it where the item data says. A container
    /// also re-points item data (its own copy) so that its children are built into it.
    /// Exceptions pass to the builder.
    virtual void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                        kmva::cDVDataViewArgList& args,
                        ksa::cAbstractDeserializer& properties) const = 0;
    /// Called by the dialog builder after a container's children were built, with the
    /// container's item data and its property context rewound; nothing here.
    virtual void fixupViewData(cKQ4KMVAbstractMVIData& item,
                               ksa::cAbstractDeserializer& properties) const;

    /// "KovQt4 model view element item": the type name of a view plug-in.
    [[nodiscard]] static kstd::cAsciiString itemFactoryPugInTypeName();
};
