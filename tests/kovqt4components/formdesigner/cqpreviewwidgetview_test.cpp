// The form preview: pages built from forms of boxes and test labels, the selection found by
// the elements' run-time names and drawn over the page (checked on grabs), mouse events
// passed through the overlay, resizing, and the page swap; offscreen.
#include "../../kov_core/exceptiontext.h"
#include "formeditortesthelpers.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqemptypreview.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using tSelection = cQPreviewWidgetView::cSelectionWidget;

/// VBox [ "Connect", HBox [ "Port", "Speed" ], "Status" ] in a shown editor.
class cPreviewTest : public ::testing::Test {
protected:
    cPreviewTest() {
        box = &parts.add(parts.root, "VBox");
        connectLabel = &parts.add(*box, "TestLabel", "Connect");
        row = &parts.add(*box, "HBox");
        port = &parts.add(*row, "TestLabel", "Port");
        speed = &parts.add(*row, "TestLabel", "Speed");
        status = &parts.add(*box, "TestLabel", "Status");
        parts.rebuild(nullptr);
        parts.window.show();
        (void)QTest::qWaitForWindowExposed(&parts.window);
        QCoreApplication::processEvents();
    }

    [[nodiscard]] cQPreviewWidgetView& view() const { return *parts.preview; }
    [[nodiscard]] QWidget* page() const { return view().pageStack()->currentWidget(); }
    [[nodiscard]] const tSelection& overlay() const { return view().selectionWidget(); }
    /// The widget named after element in the page.
    [[nodiscard]] QWidget* widgetOf(const cQAbstractDialogLayoutItem& element) const {
        return page()->findChild<QWidget*>(qstr(element.debugInfo()));
    }
    /// The rectangle of widget in the area's coordinates.
    [[nodiscard]] QRect inArea(const QWidget& widget) const {
        return QRect(widget.mapTo(&view(), QPoint(0, 0)), widget.size());
    }

    kovformtest::cFormEnv env;
    kovformeditortest::cEditorParts parts{env};
    cQAbstractDialogLayoutItem* box = nullptr;
    cQAbstractDialogLayoutItem* connectLabel = nullptr;
    cQAbstractDialogLayoutItem* row = nullptr;
    cQAbstractDialogLayoutItem* port = nullptr;
    cQAbstractDialogLayoutItem* speed = nullptr;
    cQAbstractDialogLayoutItem* status = nullptr;
};

/// Each channel of c near 0.7 * b + 0.3 * fill (the overlay's fill over b).
::testing::AssertionResult isBlend(QColor c, QColor b, QColor fill) {
    const auto near = [](int got, int under, int over) {
        return std::abs(got - (under * 7 + over * 3) / 10) <= 4;
    };
    if (near(c.red(), b.red(), fill.red()) && near(c.green(), b.green(), fill.green()) &&
        near(c.blue(), b.blue(), fill.blue()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel " << c.name().toStdString() << " over " << b.name().toStdString()
           << " is no blend with " << fill.name().toStdString();
}

TEST_F(cPreviewTest, SelectsWidgetsAndBoxesByTheirRunTimeNames) {
    view().selectElement(port->debugInfo());
    ASSERT_NE(view().selectedWidget(), nullptr);
    EXPECT_EQ(view().selectedWidget(), widgetOf(*port));
    EXPECT_EQ(view().selectedLayout(), nullptr);
    EXPECT_EQ(overlay().kind(), 0);
    EXPECT_EQ(overlay().selection(), inArea(*widgetOf(*port)));

    view().selectElement(box->debugInfo());
    EXPECT_EQ(view().selectedWidget(), nullptr);
    ASSERT_NE(qobject_cast<QVBoxLayout*>(view().selectedLayout()), nullptr);
    EXPECT_EQ(overlay().kind(), 1);
    QLayout& layout = *view().selectedLayout();
    EXPECT_EQ(overlay().selection(),
              layout.contentsRect().translated(layout.parentWidget()->mapTo(&view(), QPoint())));

    view().selectElement(row->debugInfo());
    EXPECT_NE(qobject_cast<QHBoxLayout*>(view().selectedLayout()), nullptr);
    EXPECT_EQ(overlay().kind(), 1);
}

TEST_F(cPreviewTest, EmptyUnknownOrHiddenNamesLeaveNoRectangle) {
    view().selectElement(port->debugInfo());
    ASSERT_GE(overlay().selection().width(), 1);
    view().selectElement("");
    EXPECT_EQ(overlay().selection(), QRect(0, 0, 0, 0));
    EXPECT_EQ(view().selectedWidget(), nullptr);

    view().selectElement("no such element");
    EXPECT_EQ(overlay().selection().width(), 0);

    widgetOf(*speed)->hide();
    view().selectElement(speed->debugInfo());
    EXPECT_EQ(view().selectedWidget(), widgetOf(*speed));
    EXPECT_EQ(overlay().selection().width(), 0) << "a hidden widget is not drawn";
}

TEST_F(cPreviewTest, DrawsABoxCyanAndAWidgetWhiteOnTheGrab) {
    view().selectElement("");
    const QImage plain = view().grab().toImage();
    view().selectElement(box->debugInfo());
    const QRect boxRect = overlay().selection();
    const QImage cyan = view().grab().toImage();
    view().selectElement(status->debugInfo());
    const QRect labelRect = overlay().selection();
    const QImage white = view().grab().toImage();

    const QPoint inBox = boxRect.topLeft() + QPoint(2, 2);
    EXPECT_TRUE(isBlend(cyan.pixelColor(inBox), plain.pixelColor(inBox), QColor(0, 255, 255)));
    const QPoint inLabel = labelRect.bottomRight() - QPoint(2, 2);
    EXPECT_TRUE(
        isBlend(white.pixelColor(inLabel), plain.pixelColor(inLabel), QColor(255, 255, 255)));
    // A yellow mark outside the top left corner of the box.
    const QColor mark = cyan.pixelColor(boxRect.topLeft() - QPoint(3, 3));
    EXPECT_GT(mark.red(), 140);
    EXPECT_GT(mark.green(), 140);
    EXPECT_LT(mark.blue(), mark.red() - 60);
    // Outside the rectangles nothing changed.
    const QPoint outside(boxRect.right() + 20, boxRect.bottom() + 20);
    EXPECT_EQ(cyan.pixelColor(outside), plain.pixelColor(outside));
    EXPECT_EQ(plain.pixelColor(2, 2), QColor(0, 0, 0)) << "the area is black";
}

TEST_F(cPreviewTest, OverlayPassesMouseClicksToThePage) {
    auto* const page = new QWidget;
    auto* const button = new QPushButton("Press", page);
    (new QVBoxLayout(page))->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    view().setPreviewWidget(kstd::tAutoPtr<QWidget>(page));
    QCoreApplication::processEvents();
    view().selectElement("");
    const QPoint at = inArea(*button).center();
    EXPECT_EQ(view().childAt(at), button) << "the overlay is not hit";
    EXPECT_TRUE(overlay().testAttribute(Qt::WA_TransparentForMouseEvents));
    // Through the window, as a real click: the window finds the widget under the point.
    QTest::mouseClick(parts.window.windowHandle(), Qt::LeftButton, {},
                      view().mapTo(&parts.window, at));
    EXPECT_EQ(clicks, 1);
}

TEST_F(cPreviewTest, ResizingKeepsTheRectangleOnItsElement) {
    view().selectElement(speed->debugInfo());
    const QRect before = overlay().selection();
    parts.window.resize(parts.window.width() + 200, parts.window.height() + 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(overlay().size(), view().size()) << "the overlay covers the area";
    EXPECT_EQ(overlay().selection(), inArea(*widgetOf(*speed)));
    EXPECT_NE(overlay().selection().topLeft(), before.topLeft()) << "the frame moved";
    EXPECT_EQ(overlay().selection().size(), before.size());
}

TEST_F(cPreviewTest, NullPageThrowsAndKeepsThePageShown) {
    QWidget* const shown = page();
    view().selectElement(port->debugInfo());
    try {
        view().setPreviewWidget(kstd::tAutoPtr<QWidget>());
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Invalid preview!");
    }
    EXPECT_EQ(page(), shown);
    EXPECT_EQ(view().pageStack()->count(), 1);
    EXPECT_EQ(view().selectedWidget(), nullptr) << "the selection is forgotten";
}

TEST_F(cPreviewTest, NewPageDropsTheOldOneLaterAndTheSelection) {
    const QPointer<QWidget> old = page();
    view().selectElement(port->debugInfo());
    view().setEmpty();
    auto* const empty = dynamic_cast<cQEmptyPreview*>(page());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size(), QSize(320, 320));
    EXPECT_EQ(view().pageStack()->count(), 1);
    EXPECT_EQ(overlay().selection().width(), 0);
    EXPECT_FALSE(old.isNull()) << "deleted later, not at once";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());

    // The empty page is a red cross.
    const QImage cross = empty->grab().toImage();
    EXPECT_EQ(cross.pixelColor(160, 160), QColor(255, 0, 0));
    EXPECT_EQ(cross.pixelColor(40, 40), QColor(255, 0, 0));
    EXPECT_NE(cross.pixelColor(160, 40), QColor(255, 0, 0));
}

} // namespace
