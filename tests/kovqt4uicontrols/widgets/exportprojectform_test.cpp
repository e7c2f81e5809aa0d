// The document manager's project export form, built by the Qt data-view manager with the
// view plug-ins: its "Details" linear dock takes the details form (a dialog form) deployed
// there.
#include "docktest.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using namespace kovviewtest;

/// The form file below the document manager's data folder, opened for reading.
kstd::tAutoPtr<ksa::cAbstractDeserializer> openForm(const std::string& path) {
    return kpi::system().coreExtensionMgr.createDeserializer("XML-Config",
                                                             kucs::cString(path.c_str()));
}

std::string formPath(const char* file) { return std::string(KOV_DOCHUB_FORMS_DIR) + "/" + file; }

using ExportProjectFormTest = cDockTest;

TEST_F(ExportProjectFormTest, BuildsWithItsDetailsDock) {
    kstd::tAutoPtr<ksa::cAbstractDeserializer> form =
        openForm(formPath("DocMgr/exportProject.xui"));
    kstd::tAutoPtr<cKQ4AppWidget> dialog;
    try {
        dialog = app.mgr.createDialog(*form, locale, args, nullptr, nullptr, nullptr);
    } catch (const kstd::cAbstractException& e) {
        FAIL() << kovtest::exceptionText(e);
    }
    ASSERT_NE(dialog.get(), nullptr);
    kstd::tAutoPtr<ksa::cAbstractDeserializer> details =
        openForm(formPath("res/ui/DocMgr/exportProjectDetails.xui"));
    // The page speaks the language of the locale it is deployed with.
    locale.translator().addTranslation("A&rchive", kucs::cString("A&rchiv"));
    const kstd::tSharedObject<kmva::cDVFormBase> page =
        dialog->deployForm(*details, "Details", locale, args, nullptr, false);
    auto* const pageWidget = dynamic_cast<cKQ4AppWidget*>(page.get());
    ASSERT_NE(pageWidget, nullptr);
    EXPECT_TRUE(dialog->isAncestorOf(pageWidget));
    std::vector<std::string> texts;
    for (const QAbstractButton* button : pageWidget->findChildren<QAbstractButton*>())
        texts.push_back(button->text().toStdString());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "A&rchiv"), texts.end())
        << ::testing::PrintToString(texts);
}

// The dock keeps its pages; the export dialog deletes the details page when "More options"
// is unchecked. The page leaves the dock, its handle reads empty, and the dock ends well.
TEST_F(ExportProjectFormTest, ADeletedDetailsPageLeavesTheDock) {
    kstd::tAutoPtr<ksa::cAbstractDeserializer> form =
        openForm(formPath("DocMgr/exportProject.xui"));
    kstd::tAutoPtr<cKQ4AppWidget> dialog;
    try {
        dialog = app.mgr.createDialog(*form, locale, args, nullptr, nullptr, nullptr);
    } catch (const kstd::cAbstractException& e) {
        FAIL() << kovtest::exceptionText(e);
    }
    ASSERT_NE(dialog.get(), nullptr);
    const auto deploy = [&] {
        kstd::tAutoPtr<ksa::cAbstractDeserializer> details =
            openForm(formPath("res/ui/DocMgr/exportProjectDetails.xui"));
        return dialog->deployForm(*details, "Details", locale, args, nullptr, false);
    };
    const kstd::tSharedObject<kmva::cDVFormBase> first = deploy();
    const QPointer<cKQ4AppWidget> firstPage = dynamic_cast<cKQ4AppWidget*>(first.get());
    ASSERT_FALSE(firstPage.isNull());
    delete first.get();
    EXPECT_TRUE(firstPage.isNull());
    EXPECT_TRUE(first.null());
    const kstd::tSharedObject<kmva::cDVFormBase> second = deploy();
    auto* const secondPage = dynamic_cast<cKQ4AppWidget*>(second.get());
    ASSERT_NE(secondPage, nullptr);
    EXPECT_TRUE(dialog->isAncestorOf(secondPage));
}

TEST_F(ExportProjectFormTest, AnElementNoFactoryProvidesFailsTheBuild) {
    // The form as it stood with the element "Dock", which no view plug-in provides.
    std::ifstream in(formPath("DocMgr/exportProject.xui"));
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    const std::string linear = "<Element ContextType=\"Linear Dock\">";
    const std::size_t at = xml.find(linear);
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, linear.size(), "<Element ContextType=\"Dock\">");
    const kovtest::cTempDir dir;
    const std::string path = dir.path("exportProject.xui");
    std::ofstream(path) << xml;
    kstd::tAutoPtr<ksa::cAbstractDeserializer> form = openForm(path);
    try {
        (void)app.mgr.createDialog(*form, locale, args, nullptr, nullptr, nullptr);
        ADD_FAILURE() << "built";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("User interface extension \"Dock\" could not "
                                                 "be found!"),
                  std::string::npos)
            << kovtest::exceptionText(e);
    }
}

} // namespace
