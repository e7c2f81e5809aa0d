// The main window driven by real keys on an X server (xdotool): F6 and Shift+F6 move the focus
// round the document area and the docks, Ctrl+Tab and Ctrl+Shift+Tab switch the documents, a
// document hidden through its node leaves no empty frame, and Escape rejects a form window.
#include "../../gui/guitest.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/ckq4mwappwidgets.h"
#include "mainwindowtesthelpers.h"

#include <QApplication>
#include <QDockWidget>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kq4mwtest;

using cMainWindowKeysXvfb = cMainWindowTest;

/// Gives window the X focus and presses keys there (xdotool names), if any.
testing::AssertionResult press(QWidget& window, const QStringList& keys) {
    QStringList args{"windowfocus", "--sync", QString::number(window.winId())};
    if (!keys.isEmpty())
        args << "key" << "--clearmodifiers" << keys;
    return kovqttest::runXdotool(args);
}

/// Records the codes of a form's close reports.
class cCloseCodes : public krmi::cConnectable {
public:
    explicit cCloseCodes(kmva::cDVFormBase& form) {
        form.sigCloseRequested.connect(krmi::slotCall(*this, &cCloseCodes::sltClosed), 1);
    }
    std::vector<unsigned int> codes;

private:
    piVoid sltClosed(unsigned int code) {
        codes.push_back(code);
        return {};
    }
};

/// Adds widget to the form of the dock titled title (the dock's container lays its form out).
void addToDock(cKQ4MainWindow& window, const char* title, QWidget* widget) {
    for (QDockWidget* const dock : window.findChildren<QDockWidget*>())
        if (dock->windowTitle() == QLatin1String(title) && dock->widget() != nullptr &&
            dock->widget()->layout() != nullptr) {
            dock->widget()->layout()->addWidget(widget);
            return;
        }
    ADD_FAILURE() << "no dock " << title;
    delete widget;
}

TEST_F(cMainWindowKeysXvfb, F6MovesRoundTheDocumentsAndDocksCtrlTabSwitchesDocuments) {
    window->setupMDI();
    window->resize(900, 600);
    window->show();
    deploy(dialogForm("Left"), "/left");
    deploy(dialogForm("Right"), "/right");
    // A dock of labels alone has nothing that shows the focus: it is no stop.
    deploy(dialogForm("Labels", 2), "/right");
    const auto one = deploy(dialogForm("One"), "/mdi");
    const auto two = deploy(dialogForm("Two"), "/mdi");
    addToDock(*window, "Left", new QLineEdit);
    // A list whose rows were replaced has no current row: the focus would show nowhere.
    auto* const list = new QListWidget;
    list->addItems({"a", "b"});
    list->setCurrentRow(1);
    list->clear();
    list->addItems({"c", "d"});
    addToDock(*window, "Right", list);
    ASSERT_TRUE(kovqttest::waitForWindow(*window));
    auto* const area = qobject_cast<QMdiArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(press(*window, {}));
    ASSERT_TRUE(waitFor([&] { return window->isActiveWindow(); }, 30000));

    // The part that holds the focus: "doc:<title>" or "dock:<title>".
    auto part = [&]() -> std::string {
        const QWidget* const focus = QApplication::focusWidget();
        if (focus == nullptr)
            return "none";
        for (const QMdiSubWindow* const sub : area->subWindowList())
            if (sub == focus || sub->isAncestorOf(focus))
                return "doc:" + sub->windowTitle().toStdString();
        for (const QDockWidget* const dock : window->findChildren<QDockWidget*>())
            if (dock->isAncestorOf(focus))
                return "dock:" + dock->windowTitle().toStdString();
        return "other";
    };
    // F6 goes round three parts in reading order: the left dock, the active document and the
    // right dock with the list, whose first row becomes current; the fourth press is back at
    // the first.
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        const std::string before = part();
        ASSERT_TRUE(press(*window, {"F6"}));
        EXPECT_TRUE(waitFor([&] { return part() != before; }, 10000)) << "F6 stayed at " << before;
        seen.push_back(part());
        if (seen.back() == "dock:Right") {
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(*window),
                                                  "mainwindow-keys-f6-list"));
        }
    }
    const std::set<std::string> parts(seen.begin(), seen.begin() + 3);
    EXPECT_EQ(parts.size(), 3u) << seen[0] << " " << seen[1] << " " << seen[2] << " " << seen[3];
    EXPECT_EQ(parts.count("dock:Left") + parts.count("dock:Right"), 2u);
    EXPECT_EQ(parts.count("dock:Labels"), 0u);
    EXPECT_EQ(seen[3], seen[0]);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        if (seen[i] == "dock:Left") {
            EXPECT_EQ(seen[i + 1].rfind("doc:", 0), 0u) << "after the left dock: " << seen[i + 1];
        }
    }
    // Shift+F6 goes back.
    ASSERT_TRUE(press(*window, {"shift+F6"}));
    EXPECT_TRUE(waitFor([&] { return part() == seen[2]; }, 10000)) << part();
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(*window), "mainwindow-keys-f6"));

    // Ctrl+Tab and Ctrl+Shift+Tab switch between the two documents.
    auto active = [&]() -> std::string {
        const QMdiSubWindow* const sub = area->activeSubWindow();
        return sub ? sub->windowTitle().toStdString() : "";
    };
    for (int i = 0; i < 3 && part().rfind("doc:", 0) != 0; ++i) {
        const std::string before = part();
        ASSERT_TRUE(press(*window, {"F6"}));
        (void)waitFor([&] { return part() != before; }, 10000);
    }
    ASSERT_EQ(part().rfind("doc:", 0), 0u) << part();
    for (const char* keys : {"ctrl+Tab", "ctrl+Tab", "ctrl+shift+Tab"}) {
        SCOPED_TRACE(keys);
        const std::string before = active();
        ASSERT_FALSE(before.empty());
        ASSERT_TRUE(press(*window, {keys}));
        EXPECT_TRUE(waitFor([&] { return !active().empty() && active() != before; }, 10000))
            << "still " << before;
    }

    // Hidden through its node, a document leaves no empty frame; shown again, it is back.
    auto* const first = dynamic_cast<cDocumentWidget*>(one.get());
    ASSERT_NE(first, nullptr);
    QWidget* const frame = first->parentWidget();
    ASSERT_NE(frame, nullptr);
    setVisible("Documents.Document.Visible", false);
    EXPECT_TRUE(waitFor([&] { return !frame->isVisible(); }));
    EXPECT_TRUE(
        kovqttest::saveScreenshot(kovqttest::grabWindow(*window), "mainwindow-document-hidden"));
    setVisible("Documents.Document.Visible", true);
    EXPECT_TRUE(waitFor([&] { return frame->isVisible() && first->isVisible(); }));
    (void)two;
}

TEST_F(cMainWindowKeysXvfb, EscapeRejectsAFormWindowWithoutRejectButton) {
    window->show();
    const auto form = deploy(dialogForm("Free"), "/");
    auto* const dialog = dynamic_cast<cKQ4AppWidget*>(form.get());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(kovqttest::waitForWindow(*dialog));
    const cCloseCodes reports(*dialog);
    ASSERT_TRUE(press(*dialog, {"Escape"}));
    EXPECT_TRUE(waitFor([&] { return !dialog->isVisible(); }, 10000)) << "Escape left it open";
    EXPECT_TRUE(dialog->closed());
    EXPECT_EQ(dialog->closeReturnValue(), 0u);
    EXPECT_EQ(reports.codes, std::vector<unsigned int>{0u});
}

} // namespace
