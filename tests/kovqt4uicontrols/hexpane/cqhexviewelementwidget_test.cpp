// The hex view element as forms build it through the plug-in: organizations, the go-to
// dialog (its range check, Ctrl+G), undo and redo of typed bytes, the popup menu with the buffer's File entries, read-only nodes, the focused view's
// global argument and nodes that go away.
#include "../../gui/guitest.h"
#include "../../gui/popupmenu.h"
#include "../../kov_core/exceptiontext.h"
#include "../widgets/viewplugintest.h"
#include "kov_core/pi/csystem.h"
#include "lib_q4hexedit/cdatapresenter.h"
#include "lib_q4hexedit/cdataviewcontentwidget.h"
#include "lib_q4hexedit/cdataviewlayout.h"
#include "lib_q4hexedit/cabstractdataviewlayout.h"
#include "lib_q4hexedit/viewplugin/element/cqhexviewelementwidget.h"
#include "lib_q4hexedit/viewplugin/element/cqhexviewfactory.h"
#include "lib_q4hexedit/viewplugin/element/cqhexviewuimodel.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmmmva/cdmvmmlogical.h"
#include "lib_vmmmva/cdmvmmphysical.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The messages of the exception and of those it links, one after the other.
std::string fullText(const kstd::cAbstractException& e) {
    std::string text;
    for (const kstd::cAbstractException* p = &e; p; p = p->history())
        text += kovtest::exceptionText(*p) + "\n";
    return text;
}

using kovviewtest::tBoolNode;
using kovviewtest::tVoidNode;

/// The hex view, menu and dialog plug-ins loaded; "Root.Dev" with the physical buffer
/// "Flash" (0x100 bytes mapped), the attribute buffer "Attr", the window "Window" onto Flash,
/// the size node "number" of the view "chip" and, when made, the buffer control model "FlashCtrl";
/// forms from the hex view tests' folder.
class HexViewElementTest : public kovviewtest::cViewPluginTest {
protected:
    HexViewElementTest() {
        for (const char* name : {"KPQtKMVMenuBar", "KPQtKMVMenuPushButton", "KPQtKMVIntField"}) {
            ksa::cReferenceFrame none;
            app.mgr.loadDataViewElement(kovviewtest::plugInPath(name), none);
        }
        // The hex view's factory linked in, so that the tests reach its element's class.
        app.mgr.addStaticPlugin(
            kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(new cQHexViewFactory(frame)));
        app.mgr.setUIRootPath(kucs::cString(KOV_TEST_PATH("KOV_HEXPANE_FORMS_DIR")));
        kpi::system().setApp(&app);
        makeDev();
        for (std::uint32_t a = 0; a < 0x100; ++a)
            flash.object().setByte(a, static_cast<char>(a));
        dev->model.addNode(flash);
        dev->model.addNode(attr);
        dev->model.addNode(window);
    }
    ~HexViewElementTest() override {
        form.reset();
        kpi::system().setApp(nullptr);
    }
    void open() {
        form = dialog("hexviews.xui");
        form->show();
    }
    cQHexViewElementWidget& view(const char* name) {
        auto* const found = form->findChild<cQHexViewElementWidget*>(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(name);
        return *found;
    }
    static cDataViewContentWidget& content(cQHexViewElementWidget& v) { return v.contentWidget(); }
    static std::string organization(cQHexViewElementWidget& v) {
        return content(v).layout().layoutTemplate().name();
    }
    /// Fires the void node of the view's command model.
    static void fire(cQHexViewElementWidget& v, const char* node) {
        dynamic_cast<tVoidNode&>(v.commandModel().model().findNode(
            kstd::cAsciiString(node), kcs::cComponentAddr(0, 0))) = piVoid();
    }
    static const cDataPosition& cursor(cQHexViewElementWidget& v) {
        return content(v).context().cursorPosition();
    }
    /// Presses the right button on the view; while a menu is up, act gets it (null when none
    /// came up), then it is closed.
    static void rightClick(QWidget& target, const std::function<void(QMenu*)>& act) {
        kovqttest::rightClickMenu(target, act);
    }
    static QAction* entry(QMenu* menu, const char* text) {
        return kovqttest::menuEntry(menu, text);
    }
    static QWidget* topWindow(const char* title) { return kovqttest::visibleWindow(title); }

    std::unique_ptr<kmva::cDMVMMPhysical> flashNode =
        std::make_unique<kmva::cDMVMMPhysical>("Flash");
    std::unique_ptr<kmva::cDMVMMPhysical> attrNode =
        std::make_unique<kmva::cDMVMMPhysical>("Attr");
    kmva::cDMVMMPhysical& flash = *flashNode;
    kmva::cDMVMMPhysical& attr = *attrNode;
    kmva::cDMVMMLogical window{"Window", flashNode->object(), 0, 0x40};
    ksa::cReferenceFrame frame;
    kstd::tAutoPtr<cKQ4AppWidget> form;
};

TEST_F(HexViewElementTest, OrganizationDefaultsToWordsAndRejectsUnknownValues) {
    open();
    cQHexViewElementWidget& words = view("flash");
    EXPECT_EQ(organization(words), "16bitLE");
    EXPECT_EQ(organization(view("bytes")), "8bit");
    EXPECT_EQ(content(words).state().buffer, &flash.object());
    try {
        words.commandModel().viewOrganization() = 5;
        ADD_FAILURE() << "organization 5 accepted";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(fullText(e).find("Invalid value for hex edit view organization (5)!"),
                  std::string::npos)
            << fullText(e);
    }
    EXPECT_EQ(organization(words), "16bitLE");
    words.commandModel().viewOrganization() = 10;
    EXPECT_EQ(organization(words), "jedec1");
}

TEST_F(HexViewElementTest, OrganizationChangeAlignsTheCursorToTheNewCell) {
    open();
    cQHexViewElementWidget& v = view("flash");
    content(v).moveCursor(cDataPosition(0x13, 0), cDataPresenter::DataCell, false);
    v.commandModel().viewOrganization() = 0;
    EXPECT_EQ(cursor(v).address(), 0x13u);
    v.commandModel().viewOrganization() = 1;
    EXPECT_EQ(cursor(v).address(), 0x12u);
}

/// Types text into the go-to dialog's field and presses Return, within the dialog's loop;
/// then check sees the dialog (null when none showed).
void typeIntoGoto(const char* text, const std::function<void(QWidget*)>& check) {
    QTimer::singleShot(0, [=] {
        QWidget* const dialogWindow = kovqttest::visibleWindow("Go to address");
        if (dialogWindow != nullptr) {
            auto* const edit = dialogWindow->findChild<QLineEdit*>();
            if (edit != nullptr) {
                edit->selectAll();
                QTest::keyClicks(edit, text);
                QTest::keyClick(edit, Qt::Key_Return);
            }
        }
        check(dialogWindow);
    });
}

TEST_F(HexViewElementTest, GotoProposesTheFirstVisibleCellAndMovesByCells) {
    open();
    cQHexViewElementWidget& v = view("flash");
    content(v).setFirstCell(0x10);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* const dialogWindow = topWindow("Go to address");
        ASSERT_NE(dialogWindow, nullptr);
        auto* const edit = dialogWindow->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // The 16-bit cells of a 32-bit space: eight digits.
        EXPECT_EQ(edit->text().toStdString(), "00000010");
        shown = true;
    });
    typeIntoGoto("20", [](QWidget* dialogWindow) { EXPECT_NE(dialogWindow, nullptr); });
    fire(v, "goto");
    EXPECT_TRUE(shown);
    for (int i = 0; i < 3; ++i)
        runQueue();
    EXPECT_EQ(cursor(v).address(), 0x40u) << "cell 0x20 of 16-bit words";
}

TEST_F(HexViewElementTest, GotoRefusesACellOutsideTheBufferInTheDialog) {
    // Byte cells 0 .. 0x3F: the window of 0x40 bytes, and Flash in a view whose size node
    // says 0x40.
    struct cCase {
        const char* view;
        const char* refusal;
    };
    const cCase cases[] = {
        {"window", "The address 0x40 lies outside the buffer (0x00 .. 0x3F)."},
        {"chip", "The address 0x40 lies outside the range this view shows (0x00 .. 0x3F)."},
    };
    dev->number = std::int64_t{0x40};
    open();
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.view);
        cQHexViewElementWidget& v = view(c.view);
        std::string refusal;
        bool stayed = false;
        typeIntoGoto("0x40", [&](QWidget* dialogWindow) {
            ASSERT_NE(dialogWindow, nullptr);
            stayed = dialogWindow->isVisible();
            for (QLabel* const label : dialogWindow->findChildren<QLabel*>())
                if (label->isVisible() && label->text().contains(QStringLiteral("outside")))
                    refusal = label->text().toStdString();
            typeIntoGoto("3F", [](QWidget*) {});
        });
        fire(v, "goto");
        EXPECT_TRUE(stayed);
        EXPECT_EQ(refusal, c.refusal);
        for (int i = 0; i < 3; ++i)
            runQueue();
        EXPECT_EQ(cursor(v).address(), 0x3Fu) << "the last cell, typed next";
    }
}

TEST_F(HexViewElementTest, ASizeNodeLimitsTheAddressesTheViewShows) {
    // Flash holds bytes at 0 .. 0xFF; the view "chip" shows as many addresses as its size
    // node says (0, less, or more than the address space: all), "bytes" always all.
    struct cCase {
        std::int64_t size;
        std::uint32_t last;
    };
    const cCase cases[] = {
        {0x40, 0x3F},
        {0x1000, 0xFFF},
        {1, 0},
        {0, 0xFFFFFFFF},
        {-1, 0xFFFFFFFF},
        {std::int64_t{0x100000000}, 0xFFFFFFFF},
        {std::int64_t{0x200000000}, 0xFFFFFFFF},
    };
    open();
    cQHexViewElementWidget& chip = view("chip");
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.size);
        dev->number = c.size;
        runQueue();
        EXPECT_EQ(content(chip).lastAddress(), c.last);
        EXPECT_EQ(content(view("bytes")).lastAddress(), 0xFFFFFFFFu);
        // The last mapped byte, Ctrl+End and the selection stop at the last address.
        fire(chip, "gotoLastMapped");
        EXPECT_EQ(cursor(chip).address(), std::min<std::uint32_t>(0xFF, c.last));
        EXPECT_LE(content(chip).firstCell(), c.last);
        QTest::keyClick(&chip, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(cursor(chip).address(), c.last);
        fire(chip, "selectAll");
        cDataPosition lower, upper;
        ASSERT_TRUE(content(chip).selectionRange(lower, upper));
        EXPECT_EQ(upper.address(), c.last);
    }
}

TEST_F(HexViewElementTest, FirstAndLastMappedComeToTheMiddleRow) {
    for (std::uint32_t a = 0; a < 0x100; ++a)
        flash.object().unmapByte(a);
    flash.object().setByte(0x3000, 1);
    flash.object().setByte(0x9000, 2);
    open();
    cQHexViewElementWidget& v = view("bytes");
    cDataViewContentWidget& c = content(v);
    const std::uint32_t rowBytes = c.layout().rowBytes();
    const std::uint32_t middle = rowBytes * (static_cast<std::uint32_t>(c.layout().rows()) / 2);
    for (const char* node : {"gotoFirstMapped", "gotoLastMapped"}) {
        fire(v, node);
        const std::uint32_t target = node[4] == 'F' ? 0x3000 : 0x9000;
        EXPECT_EQ(cursor(v).address(), target);
        EXPECT_EQ(target - c.firstCell(), middle) << node;
    }
}

TEST_F(HexViewElementTest, PopupOffersTheBufferFileMenuFromItsControlModel) {
    kmva::cDMDataModel control("FlashCtrl", dev->model, nullptr);
    tVoidNode saveAs{"saveAsDialog"};
    kovviewtest::tStringNode name{"name", kucs::cString("Flash")};
    control.addNode(saveAs);
    control.addNode(name);
    kovviewtest::cChangeCounter saves(saveAs);
    open();
    std::vector<std::string> entries;
    rightClick(view("flash"), [&](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        for (QAction* const a : menu->actions())
            if (!a->isSeparator())
                entries.push_back(a->text().toStdString() + (a->menu() ? " >" : ""));
        QAction* const file = menu->actions().value(0);
        ASSERT_NE(file, nullptr);
        ASSERT_NE(file->menu(), nullptr);
        QAction* const save = entry(file->menu(), "Save &as...");
        ASSERT_NE(save, nullptr);
        save->trigger();
    });
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(std::vector<std::string>(entries.begin() + 1, entries.end()),
              (std::vector<std::string>{"&Go to >", "&Organization >", "&Select >",
                                        "&Dynamic layout", "U&nmap all"}));
    runQueue();
    EXPECT_EQ(saves.changes, 1);

    // Without a buffer: no menu.
    rightClick(view("missing"), [&](QMenu* menu) { EXPECT_EQ(menu, nullptr); });
}

TEST_F(HexViewElementTest, PopupFileEntriesAreInertWithoutAControlModel) {
    open();
    bool checked = false;
    rightClick(view("flash"), [&](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        QAction* const file = menu->actions().value(0);
        ASSERT_NE(file, nullptr);
        ASSERT_NE(file->menu(), nullptr);
        QAction* const save = entry(file->menu(), "Save &as...");
        ASSERT_NE(save, nullptr);
        EXPECT_FALSE(save->isEnabled());
        QAction* const all = entry(menu, "U&nmap all");
        ASSERT_NE(all, nullptr);
        EXPECT_TRUE(all->isEnabled());
        checked = true;
    });
    EXPECT_TRUE(checked);
}

TEST_F(HexViewElementTest, ReadOnlyNodeRefusesEditsAndUnmapping) {
    flash.properties().setEnabled(false);
    open();
    cQHexViewElementWidget& v = view("bytes");
    EXPECT_TRUE(v.isReadOnly());
    v.setFocus();
    content(v).moveCursor(cDataPosition(4, 0), cDataPresenter::DataCell, false);
    QTest::keyClick(&v, Qt::Key_A);
    QTest::keyClick(&v, Qt::Key_Delete);
    fire(v, "unmapAll");
    EXPECT_EQ(static_cast<std::uint8_t>(flash.object().getByte(4)), 4);
    EXPECT_TRUE(flash.object().isByteMapped(0));
    QTest::keyClick(&v, Qt::Key_Right);
    EXPECT_EQ(cursor(v), cDataPosition(4, 4));
    flash.properties().setEnabled(true);
    EXPECT_FALSE(v.isReadOnly());
    try {
        fire(v, "unmapSelection");
        ADD_FAILURE() << "unmapping a selection is not there yet";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(fullText(e).find("UnmapSelection not implemented yet.!"),
                  std::string::npos);
    }
    fire(v, "unmapAll");
    EXPECT_FALSE(flash.object().isByteMapped(0));
}

TEST_F(HexViewElementTest, FocusedViewIsTheCurrentOneUntilItGoes) {
    open();
    form->activateWindow();
    cQHexViewElementWidget& v = view("flash");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&v, &in);
    const kmva::cDVDataViewArgList::cArgument* current =
        app.globals.tryFindParameter("currentHexEdit");
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->hasDM(), &v.commandModel().model());
    EXPECT_TRUE(content(v).context().cursorVisible()) << "keyboard use starts with a cursor";
    form.reset();
    current = app.globals.tryFindParameter("currentHexEdit");
    EXPECT_TRUE(current == nullptr || current->hasDM() == nullptr);
}

TEST_F(HexViewElementTest, NodesThatGoAwayLeaveNothingBehind) {
    attr.object().setByte(3, 1);
    open();
    cQHexViewElementWidget& v = view("flash");
    ASSERT_EQ(content(v).state().attributeBuffer, &attr.object());
    attrNode.reset();
    EXPECT_EQ(content(v).state().attributeBuffer, nullptr);
    EXPECT_EQ(content(v).context().attributeBuffer(), nullptr);
    (void)content(v).grab();
    cQHexViewElementWidget& empty = view("window");
    EXPECT_EQ(content(empty).state().buffer, &window.object());
    window = cVMMLogical(flash.object(), 0, 0);
    EXPECT_EQ(content(empty).state().buffer, nullptr) << "an empty buffer shows nothing";
    flashNode.reset();
    EXPECT_EQ(content(v).state().buffer, nullptr);
    (void)content(v).grab();
}

/// The same element in a real window on an X server, driven with xdotool.
using HexViewElementXvfb = HexViewElementTest;

/// xdotool's keys (names separated by spaces) for the window of widget.
bool keysTo(QWidget& widget, const QString& keys) {
    return kovqttest::runXdotool(QStringList{"windowfocus", "--sync",
                                             QString::number(widget.window()->winId()), "key",
                                             "--clearmodifiers"}
                                 << keys.split(QLatin1Char(' ')));
}

/// Once its form shows, clicks into the view with the mouse; true when it has the focus.
bool clickInto(cQHexViewElementWidget& v) {
    QWidget& window = *v.window();
    if (!kovqttest::waitForWindow(window))
        return false;
    const QPoint at = v.mapTo(&window, QPoint(80, 30));
    return kovqttest::runXdotool({"mousemove", "--window", QString::number(window.winId()),
                                  QString::number(at.x()), QString::number(at.y()), "click",
                                  "1"}) &&
           QTest::qWaitFor([&] { return v.hasFocus(); }, 15000);
}

TEST_F(HexViewElementXvfb, PopupAndGotoDialogOpenedWithTheMouseAndAccessKeys) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    open();
    cQHexViewElementWidget& v = view("flash");
    ASSERT_TRUE(kovqttest::waitForWindow(*form));
    bool menuSeen = false;
    bool dialogSeen = false;
    // Inside the popup's loop: shoot it and choose Go to > Go to address... by their access
    // keys; inside the dialog's loop: shoot it, type the cell number and press Return.
    QTimer dialogWatch;
    dialogWatch.setInterval(50);
    QObject::connect(&dialogWatch, &QTimer::timeout, [&] {
        QWidget* const gotoWindow = topWindow("Go to address");
        if (!gotoWindow || dialogSeen || !gotoWindow->isVisible())
            return;
        dialogSeen = true;
        dialogWatch.stop();
        (void)kovqttest::waitForWindow(*gotoWindow);
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(*gotoWindow),
                                              "hexview-goto-dialog"));
        EXPECT_TRUE(kovqttest::runXdotool(
            {"type", "--window", QString::number(gotoWindow->winId()), "20"}));
        EXPECT_TRUE(keysTo(*gotoWindow, QStringLiteral("Return")));
    });
    QTimer menuWatch;
    menuWatch.setInterval(50);
    QObject::connect(&menuWatch, &QTimer::timeout, [&] {
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menuSeen)
            return;
        menuSeen = true;
        menuWatch.stop();
        QTest::qWait(200);
        const QImage shot = menu->screen()
                                ->grabWindow(0)
                                .copy(menu->frameGeometry().united(form->frameGeometry()))
                                .toImage();
        EXPECT_TRUE(kovqttest::saveScreenshot(shot, "hexview-popup"));
        dialogWatch.start();
        EXPECT_TRUE(kovqttest::runXdotool({"key", "g", "sleep", "0.3", "key", "g"}));
    });
    menuWatch.start();
    const QPoint at = v.mapTo(form.get(), QPoint(80, 60));
    EXPECT_TRUE(kovqttest::runXdotool({"mousemove", "--window", QString::number(form->winId()),
                                       QString::number(at.x()), QString::number(at.y()),
                                       "click", "3"}));
    // The menu entry submits "goto" through the work queue, which opens the dialog.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            runQueue();
            return dialogSeen && topWindow("Go to address") == nullptr;
        },
        15000));
    for (int i = 0; i < 3; ++i)
        runQueue();
    EXPECT_TRUE(menuSeen);
    EXPECT_EQ(cursor(v).address(), 0x40u) << "cell 0x20 of 16-bit words";
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(*form), "hexview-after-goto"));
}

TEST_F(HexViewElementXvfb, CtrlGOpensGotoWhichRefusesAnAddressBeyondTheBuffer) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    open();
    // The window of 0x40 bytes: byte cells 0 .. 0x3F.
    cQHexViewElementWidget& v = view("window");
    ASSERT_TRUE(clickInto(v));
    const cDataPosition before = cursor(v);
    bool refused = false;
    bool closed = false;
    QTimer dialogWatch;
    dialogWatch.setInterval(50);
    QObject::connect(&dialogWatch, &QTimer::timeout, [&] {
        QWidget* const gotoWindow = topWindow("Go to address");
        if (!gotoWindow || refused || !gotoWindow->isVisible())
            return;
        (void)kovqttest::waitForWindow(*gotoWindow);
        EXPECT_TRUE(kovqttest::runXdotool(
            {"type", "--window", QString::number(gotoWindow->winId()), "5000000"}));
        EXPECT_TRUE(keysTo(*gotoWindow, QStringLiteral("Return")));
        refused = QTest::qWaitFor(
            [&] {
                for (QLabel* const label : gotoWindow->findChildren<QLabel*>())
                    if (label->isVisible() && label->text().contains(QStringLiteral("outside")))
                        return true;
                return false;
            },
            15000);
        dialogWatch.stop();
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(*gotoWindow),
                                              "hexview-goto-refused"));
        EXPECT_TRUE(gotoWindow->isVisible()) << "a refused address keeps the dialog";
        EXPECT_TRUE(keysTo(*gotoWindow, QStringLiteral("Escape")));
    });
    dialogWatch.start();
    EXPECT_TRUE(keysTo(v, QStringLiteral("ctrl+g")));
    closed = QTest::qWaitFor(
        [&] {
            runQueue();
            return refused && topWindow("Go to address") == nullptr;
        },
        15000);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(closed);
    EXPECT_EQ(cursor(v), before) << "Escape leaves the cursor";
}

TEST_F(HexViewElementXvfb, CtrlZAndCtrlYUndoAndRedoTypedBytes) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    open();
    cQHexViewElementWidget& v = view("bytes");
    ASSERT_TRUE(clickInto(v));
    auto bytes = [&] {
        return std::vector<int>{static_cast<std::uint8_t>(flash.object().getByte(0)),
                                static_cast<std::uint8_t>(flash.object().getByte(1))};
    };
    // Each step: the keys, then the first two bytes of Flash.
    struct cStep {
        const char* keys;
        std::vector<int> bytes;
    };
    const cStep steps[] = {
        {"ctrl+Home a b c d", {0xAB, 0xCD}},
        {"ctrl+z", {0xAB, 0x01}},
        {"ctrl+z", {0x00, 0x01}},
        {"ctrl+y", {0xAB, 0x01}},
        {"ctrl+shift+z", {0xAB, 0xCD}},
        {"ctrl+z ctrl+z ctrl+z", {0x00, 0x01}},
    };
    for (const cStep& step : steps) {
        SCOPED_TRACE(step.keys);
        EXPECT_TRUE(keysTo(v, QString::fromLatin1(step.keys)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return bytes() == step.bytes; }, 15000))
            << bytes()[0] << " " << bytes()[1];
        if (std::string(step.keys) == "ctrl+z") {
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(*form),
                                                  "hexview-undo"));
        }
    }
}

} // namespace
