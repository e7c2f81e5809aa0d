// The lamp, progress bar, menu, menu item and integer edit libraries: their exports and
// versions and the factories they register with the data-view manager.
#include "indicatortest.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cplatform.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

#include <algorithm>
#include <sstream>

namespace {

using namespace kovviewtest;

TEST(IndicatorPlugInLibraryTest, ExportOnlyTheThreeEntriesAndReportTheirVersions) {
    for (const std::string& name : indicatorPlugIns()) {
        SCOPED_TRACE(name);
        const std::string path = kovqttest::modulePath(name);
        std::istringstream lines(kovtest::runProgram("nm -D --defined-only '" + path + "'").output);
        std::vector<std::string> names;
        std::string address, type, symbol;
        while (lines >> address >> type >> symbol)
            names.push_back(symbol);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names,
                  (std::vector<std::string>{"kovVersion", "moduleInitPlugIn", "moduleVersion"}));
        const kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
            kpi::cPlatform::createClassLoader(plugInPath(name));
        unsigned int major = 9, minor = 9;
        loader->getModuleVersion(major, minor);
        EXPECT_EQ(major * 10 + minor, 1u);
        loader->getModuleKovVersion(major, minor);
        EXPECT_EQ(major * 10 + minor, 20u);
    }
}

using IndicatorPlugInRegistrationTest = cIndicatorTest;

TEST_F(IndicatorPlugInRegistrationTest, EachLibraryRegistersItsFactoryUnderItsKey) {
    const struct {
        const char* key;
        const char* category;
        const char* displayName;
        unsigned int structure;
        unsigned int target;
        bool container;
        const char* propertiesType; // the type name of the default property set
        const char* description;
    } registrations[] = {
        {"LED", "Display", "LED", 3, 1, false, "LED", "Provides a model based led."},
        {"ToolBarLED", "ToolBar", "LED", 4, 3, false, "LED",
         "Provides a model driven toolbar item."},
        {"ProgressBar", "Display", "ProgressBar", 3, 1, false, "ProgressBar",
         "Provides a model based progressbar."},
        {"ToolProgressBar", "ToolBar", "ToolProgressBar", 4, 3, false, "ProgressBar",
         "Provides a model driven toolbar item."},
        {"MenuButton", "Menus", "Menu Item", 3, 2, false, "MenuButton",
         "Provides a model driven menu item."},
        {"Menu", "Menus", "Menu", 6, 2, true, "Menu", "Provides a menu."},
        {"DecimalEdit", "Input", "IntEdit", 3, 1, false, "DecimalEdit",
         "Provides a model decimal edit view."},
    };
    for (const auto& r : registrations) {
        SCOPED_TRACE(r.key);
        const cKQ4KMVAbstractMVItemFactory& factory = app.mgr.dataViewElementExtension(r.key);
        EXPECT_EQ(factory.elementTypeName(), kstd::cAsciiString(r.key));
        EXPECT_EQ(factory.categoryName(), kstd::cAsciiString(r.category));
        EXPECT_EQ(factory.displayName(), kstd::cAsciiString(r.displayName));
        EXPECT_EQ(factory.structureType(), r.structure);
        EXPECT_EQ(factory.targetType(), r.target);
        EXPECT_EQ(factory.acceptsChildElements(), r.container);
        const auto* const plugIn = dynamic_cast<const cKQ4KMVViewPlugInFactory*>(&factory);
        ASSERT_NE(plugIn, nullptr);
        EXPECT_EQ(plugIn->description(), kstd::cAsciiString(r.description));
        const kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties> defaults =
            factory.createDefaultProperties();
        ASSERT_NE(defaults.get(), nullptr);
        EXPECT_EQ(defaults->typeName(), kstd::cAsciiString(r.propertiesType));
    }
}

TEST_F(IndicatorPlugInRegistrationTest, OwnPropertySetsListTheirPropertiesBeforeTheWidgetOnes) {
    const struct {
        const char* key;
        std::vector<std::string> first;
    } sets[] = {
        {"LED", {"Model", "round", "color", "Visible"}},
        {"ProgressBar",
         {"Model", "Label", "ShowPercentLavel", "BackgroundColor", "TranslateLabel", "IncreaseFont",
          "Visible"}},
        {"DecimalEdit",
         {"Model", "Base", "EnableWheel", "ContextMenu", "isFixedLength", "isUnsigned",
          "BaseChangeAllowed", "Visible"}},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.key);
        const kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties> defaults =
            app.mgr.dataViewElementExtension(set.key).createDefaultProperties();
        defaults->addProperties();
        defaults->addProperties(); // idempotent
        std::vector<std::string> names;
        for (const kmva::cDVIAbstractProperty* const property : defaults->properties())
            if (names.size() < set.first.size())
                names.push_back(property->name().c_str());
        EXPECT_EQ(names, set.first);
    }
    // The LED's colour offers its named values.
    const kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties> led =
        app.mgr.dataViewElementExtension("LED").createDefaultProperties();
    led->addProperties();
    kmva::cDVIAbstractProperty* const color = led->tryFindProperty("color");
    ASSERT_NE(color, nullptr);
    ASSERT_NE(color->isInt(), nullptr);
    std::vector<std::string> named;
    for (const auto& value : color->isInt()->predefinedValues())
        named.push_back(value.text.c_str());
    EXPECT_EQ(named, (std::vector<std::string>{"red", "green", "blue", "white", "yellow"}));
    EXPECT_EQ(color->isInt()->value(), 0xff0000);
}

} // namespace
