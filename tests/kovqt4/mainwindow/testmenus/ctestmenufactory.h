// cTestMenuFactory: the factories of the tests' menu elements, which the view plug-in library
// KovTestMenus makes until the real menu plug-ins exist: "TestMenu", a menu titled with its
// translated Label, and "TestMenuCheck", a checkable menu item that shows and sets the bool
// node its Model names (a form argument path, such as "MainWindow.DockWidgets.Window.Visible").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"

/// One of the two elements, chosen at construction. Menu elements (target type 2).
class cTestMenuFactory : public cKQ4KMVAbstractMVItemFactory {
public:
    enum class Element { Menu, Check };

    cTestMenuFactory(ksa::cReferenceFrame& frame, Element element);
    ~cTestMenuFactory() override;

    /// 6 for the menu (a container), 3 for the item (a leaf).
    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "TestMenu" or "TestMenuCheck".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// No view properties.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// The menu: a QMenu, a sub-menu of the parent menu when there is one, else a new menu
    /// offered the parent widget, made the parent menu of the children. The item: a checkable
    /// action in the parent menu bound to the node that Model names; without such a bool
    /// node, or once it goes, the action is disabled.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;

private:
    Element mElement;
};
