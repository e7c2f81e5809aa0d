// The form widget in a real window on an X server: a modal form whose label a periodic work
// updates; screenshots show the text before and after the update.
#include "../gui/guitest.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "qttesthelpers.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

TEST(cKQ4AppWidgetXvfb, ModalFormShowsTheTextAPeriodicWorkSets) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    kovqttest::cQtMainQueue queue;
    cKQ4AppWidget form;
    form.setWindowTitle("Programming");
    auto* layout = new QVBoxLayout(&form);
    auto* label = new QLabel("Waiting for the device...", &form);
    QFont font = label->font();
    font.setPixelSize(20);
    label->setFont(font);
    layout->addWidget(label);
    form.resize(360, 120);

    // Each run of the work is one step: wait for the window, shoot it, change the text,
    // shoot again, close with code 7.
    QImage before;
    QImage after;
    std::vector<std::string> failures;
    std::string beforePath;
    std::string afterPath;
    int step = 0;
    kovtest::cCounter updater;
    updater.action = [&] {
        if (step == 0) {
            if (!form.windowHandle() || !form.windowHandle()->isExposed())
                return;
            before = kovqttest::grabWindow(form);
            label->setText(qstr(kucs::cString("Programmed 4 chips")));
            step = 1;
        } else if (step == 1) {
            after = kovqttest::grabWindow(form);
            step = 2;
            form.requestClose(7);
        }
    };
    kpi::cWork work;
    work.setName("update the form");
    work.connectAction(updater.slot());
    kovqttest::cQtMainQueue::queue().addJob(work);
    work.start(20, kpi::cWork::Periodic);

    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        form.hide();
    });
    watchdog.start(20000);
    const unsigned int code = form.execute(nullptr);
    work.stop();
    kovqttest::cQtMainQueue::queue().removeJob(work);

    EXPECT_FALSE(timedOut) << "the window did not appear or the work never ran";
    EXPECT_EQ(code, 7U);
    EXPECT_EQ(label->text(), QString("Programmed 4 chips"));
    ASSERT_EQ(step, 2);
    EXPECT_TRUE(kovqttest::saveScreenshot(before, "appwidget-modal-before", &beforePath));
    EXPECT_TRUE(kovqttest::saveScreenshot(after, "appwidget-modal-after", &afterPath));
    EXPECT_NE(before, after) << "the new text is on the screen";
    std::printf("screenshots: %s %s\n", beforePath.c_str(), afterPath.c_str());
}

TEST(GuiHarnessXvfb, RealWindowAppearsAndHiddenOneFails) {
    QLabel window("Harness on X");
    window.setWindowTitle("Harness");
    window.resize(200, 80);
    window.show();
    ASSERT_TRUE(kovqttest::waitForWindow(window));
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(window), "harness-xvfb"));
    window.hide();
    EXPECT_FALSE(kovqttest::waitForWindow(window, 200));
}

} // namespace
