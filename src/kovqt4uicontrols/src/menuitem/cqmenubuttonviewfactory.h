// cQMenuButtonViewFactory: the factory of the view plug-in KPQtKMVMenuPushButton, the model
// driven menu item (element key "MenuButton").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A menu leaf (structure kind 3, target kind 2) in the category "Menus".
class cQMenuButtonViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQMenuButtonViewFactory(ksa::cReferenceFrame& frame);
    ~cQMenuButtonViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "MenuButton".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A menu item view property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the item properties, then builds the item into the menu being filled, which owns
    /// it as a Qt child.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};
