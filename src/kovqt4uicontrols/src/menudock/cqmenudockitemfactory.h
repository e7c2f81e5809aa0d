// cQMenuDockItemFactory: the factory of the view plug-in KPQtKMVDockMenu, the menu dock
// (element key "MenuDock"): an application-wide named place for menu forms.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A menu container (structure kind 6, target kind 2) in the category "Docks".
class cQMenuDockItemFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQMenuDockItemFactory(ksa::cReferenceFrame& frame);
    ~cQMenuDockItemFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    /// True: a top-level dock menu holds the elements nested in it.
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "MenuDock".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A menu dock property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Inside a menu: a hidden dock action with its own sub-menu at the end of that menu (the
    /// menu being filled stays the same). Elsewhere: a dock menu, which the elements nested
    /// in the dock element fill. Either answers the binding's find-menu requests.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};
