// Helpers of the form-building tests: an application binding without places, a data-view
// manager with the linked-in factories and the tests' label leaf, factories of the tests'
// own for the elements that plug-ins provide (group box, menu, menu item, tool-bar item),
// and binary forms written from a tree of elements.
#pragma once

#include "../gui/guitest.h"
#include "../support/testpaths.h"
#include "formbytes.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"
#include "nullappbinding.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <functional>
#include <string>
#include <vector>

namespace kovformtest {

/// The binding without places, whose place signals may go unanswered.
class cTestBinding : public cNullAppBinding {
public:
    cTestBinding() {
        findWidget.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
        findMenu.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    }
};

/// Loads the XML-Config extension into the system's core extensions once.
inline void loadXmlConfig() {
    if (kpi::system().coreExtensionMgr.hasExtension("XML-Config") == nullptr)
        kpi::system().coreExtensionMgr.load(kucs::cString(KOV_XMLCONFIG_EXTENSION));
}

/// The path of the tests' view plug-in library.
inline kucs::cString testLeafPath() {
    return kucs::cString(kovqttest::modulePath("KovTestLeaf").c_str());
}

/// A manager on a module manager of its own (the system's core extensions, XML-Config
/// loaded), the argument list of the forms, and, unless asked otherwise, the linked-in
/// factories and the tests' label leaf registered.
struct cFormEnv {
    explicit cFormEnv(bool registered = true) {
        loadXmlConfig();
        if (registered) {
            cKQ4StaticItemFactories::addTo(mgr);
            ksa::cReferenceFrame none;
            mgr.loadDataViewElement(testLeafPath(), none);
        }
    }

    cTestBinding binding;
    kcs::cModuleMgr moduleMgr{kpi::system().coreExtensionMgr};
    cKQ4KMVDataViewMgr mgr{moduleMgr, kcs::cComponentAddr(1, 1), binding};
    kmva::cDVDataViewArgList args;
};

/// The reference frame a factory of the tests is made with (held before the factory base).
struct cFrameHolder {
    ksa::cReferenceFrame frame;
};

/// A factory whose answers and create are given; counts its destruction in *destroyed.
class cTestFactory : private cFrameHolder, public cKQ4KMVAbstractMVItemFactory {
public:
    using tCreate = std::function<void(cKQ4KMVAbstractMVIData&, ksa::cAbstractDeserializer&)>;

    cTestFactory(const char* type, unsigned int kind, unsigned int target, tCreate create,
                 int* destroyed = nullptr)
        : cKQ4KMVAbstractMVItemFactory(frame), mType(type), mKind(kind), mTarget(target),
          mCreate(std::move(create)), mpDestroyed(destroyed) {}
    ~cTestFactory() override {
        if (mpDestroyed != nullptr)
            ++*mpDestroyed;
    }

    unsigned int structureType() const override { return mKind; }
    unsigned int targetType() const override { return mTarget; }
    bool acceptsChildElements() const override { return false; }
    kstd::cAsciiString categoryName() const override { return "Tests"; }
    kstd::cAsciiString displayName() const override { return mType; }
    kstd::cAsciiString elementTypeName() const override { return mType; }
    kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties> createDefaultProperties() const override {
        return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>();
    }
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr&, kmva::cDVDataViewArgList&,
                ksa::cAbstractDeserializer& properties) const override {
        ++created;
        if (mCreate)
            mCreate(item, properties);
    }

    mutable int created = 0;

private:
    kstd::cAsciiString mType;
    unsigned int mKind;
    unsigned int mTarget;
    tCreate mCreate;
    int* mpDestroyed;
};

/// The "Label" text of an element, empty when it has none.
inline QString labelOf(ksa::cAbstractDeserializer& properties) {
    kstd::cAsciiString label;
    if (properties.tryFindLabel("Label"))
        properties.load(label);
    return qstr(label);
}

/// "GroupBox" (kind 0): a group box added to the layout, then the parent of its children.
inline cTestFactory* groupBoxFactory() {
    return new cTestFactory(
        "GroupBox", 0, 1, [](cKQ4KMVAbstractMVIData& data, ksa::cAbstractDeserializer& properties) {
            cKQ4KMVDialogViewItemData& item = data.dialogData();
            auto* const box = new QGroupBox(labelOf(properties), &item.parentWidget());
            item.addViewElement(box);
            item.setParentWidget(box);
        });
}

/// "Menu" (kind 6): a menu, sub-menu of the parent menu when there is one.
inline cTestFactory* menuFactory() {
    return new cTestFactory(
        "Menu", 6, 2, [](cKQ4KMVAbstractMVIData& data, ksa::cAbstractDeserializer& properties) {
            cKQ4KMVMenuViewItemData& item = data.menuData();
            QMenu* const menu = item.hasParentMenu() != nullptr
                                    ? item.hasParentMenu()->addMenu(labelOf(properties))
                                    : new QMenu(labelOf(properties), item.hasParentWidget());
            item.setParentMenu(menu);
        });
}

/// "MenuButton" (kind 3): an action in the parent menu.
inline cTestFactory* menuItemFactory() {
    return new cTestFactory(
        "MenuButton", 3, 2,
        [](cKQ4KMVAbstractMVIData& data, ksa::cAbstractDeserializer& properties) {
            data.menuData().parentMenu().addAction(labelOf(properties));
        });
}

/// "ToolBarLabel" (kind 4): a label in the tool bar.
inline cTestFactory* toolItemFactory() {
    return new cTestFactory(
        "ToolBarLabel", 4, 3,
        [](cKQ4KMVAbstractMVIData& data, ksa::cAbstractDeserializer& properties) {
            cKQ4KMVToolbarViewItemData& item = data.toolBarData();
            item.toolBar().addWidget(new QLabel(labelOf(properties), &item.toolBar()));
        });
}

/// Registers the group box, menu, menu item and tool-bar label factories of the tests.
inline void addTestFactories(cKQ4KMVDataViewMgr& mgr) {
    for (cTestFactory* factory :
         {groupBoxFactory(), menuFactory(), menuItemFactory(), toolItemFactory()})
        mgr.addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(factory));
}

} // namespace kovformtest
