// The designer's model windows on a real X server: the form parameter and view location
// dialogs with a bound parameter (screenshot), and the data model tree window "Data Models"
// in the Qt host, whose component adds and removes models while it is open (screenshots
// before and after, keys sent with xdotool).
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../support/testpaths.h"
#include "datamodeltesthelpers.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmvviewlocationdialog.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/cqkmvdialogprmdialog.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

using namespace kovmodelwintest;

TEST(FormDesignerModelsXvfb, ShowsTheParameterAndLocationDialogs) {
    cModelTestApp app;
    auto& doc = app.add<cModelComponent>("Doc", "DocHub");
    kmva::cDMDataModel& job = doc.addModel("Job");
    kmva::cDMDataModel& state = doc.addSubModel(job, "State");
    (void)doc.addNode<tBoolNode>(state, "Busy", true);
    QWidget docks;
    docks.setWindowTitle(QStringLiteral("Dialog parameters"));
    auto* const layout = new QVBoxLayout(&docks);
    auto* const parameters = new cQKMVDialogPrmDialog(&docks, app.views, app.global);
    auto* const location = new cQMVViewLocationDialog(&docks, app.views, app.global);
    layout->addWidget(parameters);
    layout->addWidget(location);
    (void)app.global.addParameter("log");
    (void)app.global.setParameter("job", doc.address(), "Job.State");
    location->setLocation("Model", kmva::cDMDataModelDescriptor("job", "Busy"));
    docks.resize(460, 260);
    docks.show();
    ASSERT_TRUE(kovqttest::waitForWindow(docks));
    const auto* const list = parameters->findChild<QTreeWidget*>("mpLstParamters");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(1).toStdString(),
              std::string(doc.address().toString().c_str()) + " : Job.State");
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(docks),
                                          "formdesigner-parameters-location"));
}

TEST(FormDesignerModelsXvfb, TheDataModelsWindowFollowsModelsInTheQtHost) {
    kovtest::cTempDir dir;
    kovtest::writeFile(
        dir.path("app.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
        "<AppConfig><Global><Version Type=\"AsciiString\">v1.0</Version></Global>"
        "<StartUp><Modules><AppComponent><FileName Type=\"UCString\">"
        "KQ4DataModelsTestComponent</FileName><ModuleContext Type=\"AsciiString\">datamodels"
        "</ModuleContext><Type Type=\"AsciiString\">DirectUI</Type>"
        "<ModuleParameter ContextType=\"ModuleSpecific\"></ModuleParameter></AppComponent>"
        "</Modules></StartUp><Application ContextType=\"AppSpecific\"></Application>"
        "</AppConfig>\n");
    const std::string errFile = dir.path("stderr.txt");
    FILE* const host =
        ::popen(("XDG_CONFIG_HOME='" + dir.path("config") + "' timeout 60 '" +
                 std::string(KOV_QTHOST) + "' '" + dir.path("app.xml") + "' 2>'" + errFile + "'")
                    .c_str(),
                "r");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool shown = out.waitFor("[datamodels] shown");
    std::string window;
    bool added = false;
    bool removed = false;
    if (shown) {
        window = kovqttest::findWindowMatching("^Data Models$", 30);
    }
    // The component's row and its model, with the nodes' values.
    const std::string device = " | datamodels (\"KQ4DataModelsTest\"@";
    EXPECT_NE(out.last.find(device), std::string::npos) << out.last;
    EXPECT_NE(
        out.last.find(" |   Device |     Connected : piBool = \"true\" |     Serial : cString "
                      "= \"Q-0042\" |     Temperature : piDouble = 41.5 |     Errors : "
                      "piInt64 = -3"),
        std::string::npos)
        << out.last;
    if (!window.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "formdesigner-datamodels-before"));
        const std::string key = "xdotool windowfocus --sync " + window + " key --clearmodifiers ";
        (void)kovqttest::hostShell(key + "Insert");
        added = out.waitFor("[datamodels] added");
        if (added) {
            EXPECT_NE(out.last.find(" |   Job |     Name : cString = \"Program and verify\" |     "
                                    "Buffer |       Size : piInt64 = 65536 |       Checksum : "
                                    "cString = \"0x1A2B\" |     State |       Busy : piBool = "
                                    "\"false\" |       Progress : piDouble = 0.25"),
                      std::string::npos)
                << out.last;
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "formdesigner-datamodels-after"));
        }
        (void)kovqttest::hostShell(key + "Delete");
        removed = out.waitFor("[datamodels] removed");
        if (removed) {
            EXPECT_NE(out.last.find(" |   Job |     Name : cString = \"Program and verify\" |     "
                                    "State |"),
                      std::string::npos)
                << out.last;
            EXPECT_EQ(out.last.find("Buffer"), std::string::npos) << out.last;
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "formdesigner-datamodels-removed"));
        }
        (void)kovqttest::hostShell(key + "Escape");
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(errFile);
    ASSERT_TRUE(shown) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_TRUE(added) << out.text << err;
    EXPECT_TRUE(removed) << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
