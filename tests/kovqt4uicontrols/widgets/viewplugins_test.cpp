// The view plug-in libraries: their exports and versions, the factories they register with
// the data-view manager, and a second library with an element key already taken.
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4/src/q4assist/q4kmv/cquidataviewitemextension.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"
#include "docktest.h"
#include "viewplugintest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

using namespace kovviewtest;

/// The names of the dynamic symbols that the library at path defines (nm -D --defined-only).
std::vector<std::string> exportedSymbols(const std::string& path) {
    std::vector<std::string> names;
    FILE* const nm = ::popen(("nm -D --defined-only '" + path + "'").c_str(), "r");
    if (nm == nullptr)
        return names;
    char line[1024];
    while (std::fgets(line, sizeof line, nm) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name)
            names.push_back(name);
    }
    EXPECT_EQ(::pclose(nm), 0) << path;
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ViewPlugInLibraryTest, ExportsExactlyTheThreeEntries) {
    const std::vector<std::string> entries = {"kovVersion", "moduleInitPlugIn", "moduleVersion"};
    std::vector<std::string> names = plugIns();
    names.insert(names.end(), dockPlugIns().begin(), dockPlugIns().end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(exportedSymbols(kovqttest::modulePath(name)), entries);
    }
}

TEST(ViewPlugInLibraryTest, ReportsModuleVersionZeroOneForFrameworkTwoZero) {
    for (const std::string& name : plugIns()) {
        SCOPED_TRACE(name);
        const kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
            kpi::cPlatform::createClassLoader(plugInPath(name));
        unsigned int major = 9, minor = 9;
        loader->getModuleVersion(major, minor);
        EXPECT_EQ(major, 0u);
        EXPECT_EQ(minor, 1u);
        loader->getModuleKovVersion(major, minor);
        EXPECT_EQ(major, 2u);
        EXPECT_EQ(minor, 0u);
    }
}

/// What each library registers.
struct cRegistration {
    const char* key;
    const char* category;
    const char* displayName;
    unsigned int structure;
    unsigned int target;
    const char* description;
    /// The type name of the default properties when it is not the key.
    const char* propertiesType = nullptr;
};

const cRegistration registrations[] = {
    {"PushButton", "Buttons", "Button", 3, 1, "Provides a model driven button."},
    {"ToolButton", "ToolBar", "Button", 4, 3, "Provides a model driven toolbar button item."},
    {"ToggleButton", "Buttons", "Checkbox", 3, 1, "Provides a model driven checkbox."},
    {"RadioButton", "Buttons", "RadioButton", 3, 1, "Provides a model driven radio button."},
    {"Label", "Display", "Label", 3, 1, "Provides a model driven label."},
    {"LineEdit", "Input", "LineEdit", 3, 1, "Provides a model line edit view."},
    {"ToolBarLineEdit", "ToolBar", "LineEdit", 4, 3, "Provides a model driven toolbar item.",
     "LineEdit"},
    {"SpinBox", "Input", "SpinBox", 3, 1, "Provides a model driven spinbox."},
    {"Slider", "Input", "Slider", 3, 1, "Provides a model driven slider."},
    {"DoubleSpinBox", "Input", "DoubleSpinBox", 3, 1, "Provides a model driven double spinbox."},
    {"ComboBox", "Input", "ComboBox", 3, 1, "Provides a model based combobox view."},
    {"ToolComboBox", "ToolBar", "ToolComboBox", 4, 3, "Provides a model based combobox view.",
     "ComboBox"},
    {"BitView", "Input", "BitView", 3, 1, "Provides a model based bitview."},
    {"StringBrowser", "Display", "StringBrowser", 3, 1,
     "Provides a model based string / text browser."},
    {"TextBrowser", "Display", "Text browser", 3, 1, "Provides a text browser."},
    {"GroupBox", "Groups", "GroupBox", 0, 1, "Provides a groupbox."},
    {"FrameBox", "Groups", "FrameBox", 0, 1, "Provides a framebox."},
};

using ViewPlugInRegistrationTest = cViewPluginTest;

TEST_F(ViewPlugInRegistrationTest, EachLibraryRegistersItsFactoryUnderItsKey) {
    for (const cRegistration& r : registrations) {
        SCOPED_TRACE(r.key);
        const cKQ4KMVAbstractMVItemFactory& factory = app.mgr.dataViewElementExtension(r.key);
        EXPECT_EQ(factory.pluginTypeName(),
                  cKQ4KMVAbstractMVItemFactory::itemFactoryPugInTypeName());
        EXPECT_EQ(factory.elementTypeName(), kstd::cAsciiString(r.key));
        EXPECT_EQ(factory.categoryName(), kstd::cAsciiString(r.category));
        EXPECT_EQ(factory.displayName(), kstd::cAsciiString(r.displayName));
        EXPECT_EQ(factory.structureType(), r.structure);
        EXPECT_EQ(factory.targetType(), r.target);
        EXPECT_FALSE(factory.acceptsChildElements());
        // The plug-in's factory is of the one type the frame library defines.
        const auto* const plugIn = dynamic_cast<const cKQ4KMVViewPlugInFactory*>(&factory);
        ASSERT_NE(plugIn, nullptr);
        EXPECT_EQ(plugIn->description(), kstd::cAsciiString(r.description));
        EXPECT_EQ(plugIn->buildInfo().compiler(), kstd::cAsciiString("unknown"));
        EXPECT_EQ(plugIn->buildInfo().buildCount(), 0u);
        const kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties> defaults =
            factory.createDefaultProperties();
        ASSERT_NE(defaults.get(), nullptr);
        EXPECT_EQ(defaults->typeName(),
                  kstd::cAsciiString(r.propertiesType ? r.propertiesType : r.key));
    }
}

TEST_F(ViewPlugInRegistrationTest, ASecondLibraryWithATakenKeyIsRefused) {
    // The button and the tool-bar button share their element, under keys of their own.
    unsigned int before = 0;
    for (const cQUIDataViewItemExtension* e : app.mgr.dataViewElementExtensions()) {
        static_cast<void>(e);
        ++before;
    }
    kovtest::cTempDir dir;
    const std::string copy = dir.path("libKPQtKMVPushButtonCopy.so");
    std::filesystem::copy_file(kovqttest::modulePath("KPQtKMVPushButton"), copy);
    ksa::cReferenceFrame none;
    try {
        app.mgr.loadDataViewElement(kucs::cString(copy.c_str()), none);
        ADD_FAILURE() << "the copy was registered";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "User interface extension " + copy + " already loaded!");
    }
    unsigned int after = 0;
    for (const cQUIDataViewItemExtension* e : app.mgr.dataViewElementExtensions()) {
        static_cast<void>(e);
        ++after;
    }
    EXPECT_EQ(after, before);
    EXPECT_NO_THROW(static_cast<void>(app.mgr.dataViewElementExtension("PushButton")));
}

} // namespace
