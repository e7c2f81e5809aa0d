// Every form file that ships (below the outside folder, the chip database's included) is built
// by the Qt data-view manager with every view plug-in loaded: dialogs, menus and tool bars
// alike, none may fail.
#include "../../support/formfiles.h"
#include "docktest.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "mva2/kov_mva/view/cdvforminfo.h"

#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace {

using namespace kovviewtest;

/// The view plug-in libraries beyond those of viewplugintest.h and docktest.h.
const std::vector<std::string>& morePlugIns() {
    static const std::vector<std::string> names = {
        "KPQtKMVLamp",         "KPQtKMVToolLamp", "KPQtKMVProgress",
        "KPQtKMVToolProgress", "KPQtKMVIntField", "KPQtKMV2dGraph",
        "KPQtKMVModelTree",    "KPQtKMVTreePane", "q4HexPane"};
    return names;
}

class ShippedFormsTest : public cDockTest {
protected:
    ShippedFormsTest() {
        for (const std::string& name : morePlugIns()) {
            ksa::cReferenceFrame none;
            app.mgr.loadDataViewElement(plugInPath(name), none);
        }
    }

    /// Builds the form file path as its type says; the failure's text, empty on success.
    std::string build(const std::string& path) {
        try {
            kstd::tAutoPtr<ksa::cAbstractDeserializer> form =
                kpi::system().coreExtensionMgr.createDeserializer("XML-Config",
                                                                  kucs::cString(path.c_str()));
            const kmva::cDVFormInfo info(*form);
            form->rewind();
            switch (info.type()) {
            case kmva::cDVFormInfo::Dialog: {
                const kstd::tAutoPtr<cKQ4AppWidget> dialog =
                    app.mgr.createDialog(*form, locale, args, nullptr, nullptr, nullptr);
                return dialog.get() != nullptr ? "" : "no dialog";
            }
            case kmva::cDVFormInfo::Menu: {
                const kstd::tAutoPtr<QMenu> menu =
                    app.mgr.createMenu(*form, locale, args, nullptr, nullptr);
                return menu.get() != nullptr ? "" : "no menu";
            }
            case kmva::cDVFormInfo::ToolBar: {
                const kstd::tAutoPtr<QToolBar> bar =
                    app.mgr.createToolBar(*form, locale, args, nullptr);
                return bar.get() != nullptr ? "" : "no tool bar";
            }
            case kmva::cDVFormInfo::Unknown:
                break;
            }
            return "a form type the manager does not know";
        } catch (const kstd::cAbstractException& e) {
            return kovtest::exceptionText(e);
        }
    }
};

TEST_F(ShippedFormsTest, EveryShippedFormBuilds) {
    const std::vector<std::string> forms = kovtest::formsBelow(KOV_SHIPPED_FORMS_DIR);
    // The known-devices form, the chip database's and the script kit's at least.
    for (const char* known :
         {"forms/edManager/frmKnownDevices.xui", "db/shared/DemoChip.xui",
          "forms/scriptKit/uiFrmManageScripts.xui"})
        EXPECT_NE(
            std::find(forms.begin(), forms.end(), std::string(KOV_SHIPPED_FORMS_DIR) + "/" + known),
            forms.end())
            << known;
    for (const std::string& path : forms)
        EXPECT_EQ(build(path), "") << path;
}

/// The file names of the view plug-ins (application components of type "KMVAView") that the
/// configuration text xml loads.
std::vector<std::string> configuredPlugIns(const std::string& xml) {
    std::vector<std::string> names;
    const std::regex component("<AppComponent>([^]*?)</AppComponent>");
    const std::regex file("<FileName[^>]*>([^<]*)<");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), component);
         it != std::sregex_iterator(); ++it) {
        const std::string body = (*it)[1];
        std::smatch name;
        if (body.find(">KMVAView<") != std::string::npos && std::regex_search(body, name, file))
            names.push_back(name[1]);
    }
    return names;
}

/// The element types that the form file at path names.
std::set<std::string> elementTypes(const std::string& path) {
    const std::string text = kovtest::readFile(path);
    const std::regex element("<Element ContextType=\"([^\"]+)\"");
    std::set<std::string> types;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element);
         it != std::sregex_iterator(); ++it)
        types.insert((*it)[1]);
    return types;
}

TEST_F(ShippedFormsTest, EveryElementOfAShippedFormComesWithTheGuiConfiguration) {
    // A manager with what the Qt host's GUI configuration gives: the built-in elements and
    // the view plug-ins it names.
    const std::string bin = QCoreApplication::applicationDirPath().toStdString();
    const std::vector<std::string> plugIns =
        configuredPlugIns(kovtest::readFile(bin + "/gui/app.xml"));
    ASSERT_FALSE(plugIns.empty());
    cRecordingMgr configured(app.componentMgr(), kcs::cComponentAddr(1, 2), app.binding);
    cKQ4StaticItemFactories::addTo(configured);
    for (const std::string& name : plugIns) {
        ksa::cReferenceFrame none;
        configured.loadDataViewElement(plugInPath(name), none);
    }
    // The forms of the data folder and those the build installs beside the programs.
    std::vector<std::string> forms = kovtest::formsBelow(KOV_SHIPPED_FORMS_DIR);
    for (const std::string& path : kovtest::formsBelow(bin))
        forms.push_back(path);
    EXPECT_NE(std::find(forms.begin(), forms.end(),
                        bin + "/logMessageView/mnuLogMessagesProperties.xui"),
              forms.end());
    for (const std::string& path : forms)
        for (const std::string& type : elementTypes(path)) {
            std::string failure;
            try {
                (void)configured.dataViewElementExtension(kstd::cAsciiString(type.c_str()));
            } catch (const kstd::cAbstractException& e) {
                failure = kovtest::exceptionText(e);
            }
            EXPECT_EQ(failure, "") << path;
        }
}

TEST_F(ShippedFormsTest, AFormOfAnUnknownTypeOrElementFails) {
    const kovtest::cTempDir dir;
    const std::string pane = dir.path("pane.xui");
    std::ofstream(pane) << R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Form>
  <FormInfo ContextType="FormInfo">
    <Type Type="AsciiString">Pane</Type>
    <Name Type="AsciiString">pane</Name>
  </FormInfo>
</Form>
)";
    EXPECT_EQ(build(pane), "a form type the manager does not know");
    const std::string missing = dir.path("missing.xui");
    std::ofstream(missing) << R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Form>
  <FormInfo ContextType="FormInfo">
    <Type Type="AsciiString">Dialog</Type>
    <Name Type="AsciiString">missing</Name>
  </FormInfo>
  <ViewElement ContextType="ViewElement">
    <Element ContextType="NoSuchElement"/>
  </ViewElement>
</Form>
)";
    EXPECT_NE(build(missing).find("could not be found"), std::string::npos) << build(missing);
}

} // namespace
