// A dialog built from a form file of the tests (boxes, splitter, tab box with two pages, test
// labels) in a real window on an X server; screenshots of both pages.
#include "../gui/guitest.h"
#include "formtesthelpers.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "qttesthelpers.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

namespace {

using namespace kovformtest;

TEST(cKQ4KMVDialogFactoryXvfb, FormFileOfTheTestsShowsItsLayouts) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    kovqttest::cQtMainQueue queue;
    cFormEnv env;
    env.mgr.setUIRootPath(KOV_Q4ASSIST_FORMS_DIR);
    const kstd::tAutoPtr<ksa::cAbstractDeserializer> file =
        env.mgr.openForm("layouts.xui", nullptr);
    cKQ4KMVDialogFactory builder(env.mgr, nullptr);
    const kstd::tAutoPtr<cKQ4AppWidget> form =
        builder.createDialog(nullptr, env.args, *file, nullptr);
    form->setWindowTitle("Programming");
    form->resize(560, 400);
    form->showForm();
    ASSERT_TRUE(kovqttest::waitForWindow(*form));

    auto* const tabs = form->findChild<QTabWidget*>("pages");
    auto* const panes = form->findChild<QSplitter*>("panes");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(panes, nullptr);
    EXPECT_EQ(panes->count(), 2);
    EXPECT_TRUE(form->findChild<QLabel*>("action")->isVisible());
    std::string first;
    std::string second;
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(*form), "form-layouts", &first));
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->widget(1)->isVisible(); }, 5000));
    const QImage details = kovqttest::grabWindow(*form);
    EXPECT_TRUE(kovqttest::saveScreenshot(details, "form-layouts-details", &second));
    std::printf("screenshots: %s %s\n", first.c_str(), second.c_str());
}

} // namespace
