// cQMenuViewItemFactory: the factory of the view plug-in KPQtKMVMenuBar, the menu of menu
// forms (element key "Menu"), into which the elements nested in it are built.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A menu container (structure kind 6, target kind 2) in the category "Menus".
class cQMenuViewItemFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQMenuViewItemFactory(ksa::cReferenceFrame& frame);
    ~cQMenuViewItemFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    /// True: a menu holds menu items, menus and other menu containers.
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "Menu".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A menu view property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the menu properties and builds the menu: a sub-menu at the end of the menu being
    /// filled, or, without one, a top menu whose Qt parent is the target's widget. The
    /// target then fills the new menu.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};
