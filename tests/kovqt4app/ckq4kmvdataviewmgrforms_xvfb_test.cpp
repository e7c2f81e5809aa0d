// The Qt data-view manager on a real X server (a 1600 × 1200 screen): a dialog deployed into
// a top-level place is cut to 90 % × 80 % of the screen and centred on it.
#include "../gui/guitest.h"
#include "../kovqt4/formtesthelpers.h"
#include "apptesthelpers.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"

#include <QCursor>
#include <QImage>
#include <QScreen>

namespace {

using namespace kq4apptest;

/// A widget that would like to be 3000 × 2000.
class cHuge : public QWidget {
public:
    using QWidget::QWidget;
    [[nodiscard]] QSize sizeHint() const override { return {3000, 2000}; }
};

/// Answers every widget request with a top-level form widget of its own.
class cTopLevelPlace : public krmi::cConnectable {
public:
    explicit cTopLevelPlace(cKQ4Application& app) : widget(new cKQ4AppWidget) {
        app.abSigFindWidget().connect(krmi::slotCall(*this, &cTopLevelPlace::sltFind), 1);
    }
    piVoid sltFind(kcs::cAbstractComponent*, const kstd::cAsciiString&,
                   kstd::tSharedObject<cKQ4AppWidget>& result) {
        result = widget;
        return {};
    }
    kstd::tSharedObject<cKQ4AppWidget> widget;
};

using cKQ4KMVDataViewMgrFormsXvfb = cAppTest;

TEST_F(cKQ4KMVDataViewMgrFormsXvfb, ATooLargeDialogIsFixedAndCentred) {
    QScreen* const screen = QGuiApplication::screenAt(QCursor::pos());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->geometry().size(), QSize(1600, 1200));
    app->kmvMgr().addStaticPlugin(
        kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(new kovformtest::cTestFactory(
            "Huge", 3, 1, [](cKQ4KMVAbstractMVIData& data, ksa::cAbstractDeserializer&) {
                cKQ4KMVDialogViewItemData& item = data.dialogData();
                item.addViewElement(new cHuge(&item.parentWidget()));
            })));
    ksa::cReferenceFrame none;
    app->kmvMgr().loadDataViewElement(kovformtest::testLeafPath(), none);
    const kovformtest::tBytes form = kovformtest::formBytes(
        "Dialog", "Huge",
        {{"VBox",
          {{"TestLabel", {}, "This dialog asks for 3000 x 2000 pixels.", "", {}},
           {"Huge", {}, "", "", {}}},
          "",
          "",
          {}}});
    ksa::cDeserializeBinary reader = kovformtest::reader(form);
    cTopLevelPlace place(*app);
    kucs::cLILocale locale;
    kmva::cDVDataViewArgList args;
    kstd::tSharedObject<kmva::cDVFormBase> deployed =
        app->kmvMgr().deployUI(nullptr, reader, "/", locale, args, nullptr, true);
    cKQ4AppWidget& widget = *place.widget;
    EXPECT_EQ(widget.minimumSize(), QSize(1440, 960));
    EXPECT_EQ(widget.maximumSize(), QSize(1440, 960));
    ASSERT_TRUE(kovqttest::waitForWindow(widget));
    EXPECT_EQ(widget.size(), QSize(1440, 960));
    EXPECT_EQ(widget.pos(), screen->geometry().center() - QPoint(720, 480));
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(widget), "kq4app-huge-dialog"));
}

TEST_F(cKQ4KMVDataViewMgrFormsXvfb, ADeployedDialogShowsCentredAtItsOwnSize) {
    app->kmvMgr().setUIRootPath(kucs::cString(KOV_KQ4APP_FORMS_DIR));
    ksa::cReferenceFrame none;
    app->kmvMgr().loadDataViewElement(kovformtest::testLeafPath(), none);
    cTopLevelPlace place(*app);
    kucs::cLILocale locale;
    kmva::cDVDataViewArgList args;
    kstd::tSharedObject<kmva::cDVFormBase> deployed = app->kmvMgr().deployUI(
        nullptr, kucs::cString("greeting.xui"), "/", locale, args, nullptr, true);
    cKQ4AppWidget& widget = *place.widget;
    ASSERT_TRUE(kovqttest::waitForWindow(widget));
    // Small enough: not fixed.
    EXPECT_EQ(widget.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(widget.windowTitle().toStdString(), "Greeting");
    const QSize half = widget.sizeHint() / 2;
    EXPECT_EQ(widget.pos(),
              widget.screen()->geometry().center() - QPoint(half.width(), half.height()));
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(widget), "kq4app-greeting"));
}

} // namespace
