// The Qt data-view manager's form operations on the real application: running forms
// modally, deploying them into the places that components offer, standard dialogs, the
// form file as binary, and the mouse cursor.
#include "../kovqt4/formtesthelpers.h"
#include "apptesthelpers.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarform.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvcursor.h"
#include "mva2/kov_mva/view/cdvformbase.h"
#include "mva2/kov_mva/view/cdvforminfo.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolBar>

namespace {

using namespace kq4apptest;
using kovformtest::cElement;

/// Places offered through the application's binding signals: a parent menu, a menu bar, a
/// form widget (each offered when set) and tool bars (taken when takeToolBars).
class cPlaces : public krmi::cConnectable {
public:
    explicit cPlaces(cKQ4Application& app) {
        app.abSigFindMenu().connect(krmi::slotCall(*this, &cPlaces::sltMenu), 1);
        app.abSigFindMenuBar.connect(krmi::slotCall(*this, &cPlaces::sltMenuBar), 1);
        app.abSigFindWidget().connect(krmi::slotCall(*this, &cPlaces::sltWidget), 1);
        app.abSigDeployToolBar.connect(krmi::slotCall(*this, &cPlaces::sltToolBar), 1);
    }

    kstd::tSharedObject<QMenu> menu;
    kstd::tSharedObject<QMenuBar> menuBar;
    kstd::tSharedObject<cKQ4AppWidget> widget;
    bool takeToolBars = false;
    QPointer<QToolBar> offered;

private:
    piVoid sltMenu(kcs::cAbstractComponent*, const kstd::cAsciiString&,
                   kstd::tSharedObject<QMenu>& result) {
        result = menu;
        return {};
    }
    piVoid sltMenuBar(kcs::cAbstractComponent*, const kstd::cAsciiString&,
                      kstd::tSharedObject<QMenuBar>& result) {
        result = menuBar;
        return {};
    }
    piVoid sltWidget(kcs::cAbstractComponent*, const kstd::cAsciiString&,
                     kstd::tSharedObject<cKQ4AppWidget>& result) {
        result = widget;
        return {};
    }
    piVoid sltToolBar(kcs::cAbstractComponent*, const kstd::cAsciiString&, QToolBar*& toolBar) {
        offered = toolBar;
        if (takeToolBars)
            toolBar = nullptr;
        return {};
    }
};

/// The forms of the tests at the form root, the tests' label leaf and element factories.
class cKQ4KMVDataViewMgrFormsTest : public cAppTest {
protected:
    void SetUp() override {
        cAppTest::SetUp();
        app->kmvMgr().setUIRootPath(kucs::cString(KOV_KQ4APP_FORMS_DIR));
        ksa::cReferenceFrame none;
        app->kmvMgr().loadDataViewElement(kovformtest::testLeafPath(), none);
        kovformtest::addTestFactories(app->kmvMgr());
    }

    cKQ4KMVDataViewMgr& mgr() { return app->kmvMgr(); }

    kucs::cLILocale locale;
    kmva::cDVDataViewArgList args;
};

/// A Menu form: one top-level menu "File" with the entries "Open" and "Close".
kovformtest::tBytes fileMenu() {
    return kovformtest::formBytes(
        "Menu", "FileMenu",
        {{"Menu",
          {{"MenuButton", {}, "Open", "", {}}, {"MenuButton", {}, "Close", "", {}}},
          "File",
          "",
          {}}});
}

TEST_F(cKQ4KMVDataViewMgrFormsTest, ExecuteFormOfAToolBarReturnsZeroAndBuildsNothing) {
    const qsizetype windows = QApplication::topLevelWidgets().size();
    EXPECT_EQ(
        mgr().executeForm(kucs::cString("tools.xui"), locale, args, nullptr, nullptr, nullptr), 0U);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

/// Closes the running form with a code once the form says it is up.
class cCloser : public krmi::cConnectable {
public:
    explicit cCloser(kmva::cDVFormBase*& running) : mRunning(running) {}
    piVoid sltShown() {
        sawRunning = mRunning != nullptr;
        QTimer::singleShot(0, [this] { mRunning->requestClose(7); });
        return {};
    }
    bool sawRunning = false;

private:
    kmva::cDVFormBase*& mRunning;
};

TEST_F(cKQ4KMVDataViewMgrFormsTest, ExecuteFormOfADialogReturnsItsCloseCode) {
    kmva::cDVFormBase* running = nullptr;
    cCloser closer(running);
    kmva::cDVAbstractDataViewMgr::tSigShown shown;
    shown.connect(krmi::slotCall(closer, &cCloser::sltShown), 1);
    EXPECT_EQ(
        mgr().executeForm(kucs::cString("greeting.xui"), locale, args, &running, nullptr, &shown),
        7U);
    EXPECT_TRUE(closer.sawRunning);
    EXPECT_EQ(running, nullptr);
}

TEST_F(cKQ4KMVDataViewMgrFormsTest, APopUpMenuReturnsWhetherAnEntryWasChosen) {
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "chosen" : "closed");
        bool popped = false;
        QTimer::singleShot(0, [&] {
            // The pop-up is the menu "File" with its two entries.
            auto* const popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            popped = popup != nullptr && popup->actions().size() == 2;
            if (popup == nullptr)
                return;
            if (!choose) {
                popup->close();
                return;
            }
            popup->setActiveAction(popup->actions().front());
            QTest::keyClick(popup, Qt::Key_Return);
        });
        const kovformtest::tBytes form = fileMenu();
        ksa::cDeserializeBinary reader = kovformtest::reader(form);
        EXPECT_EQ(mgr().executeForm(reader, locale, args, nullptr, nullptr, nullptr),
                  choose ? 1U : 0U);
        EXPECT_TRUE(popped);
    }
}

TEST_F(cKQ4KMVDataViewMgrFormsTest, AMenuFormGoesUnderTheParentMenuBeforeAMenuBar) {
    struct cCase {
        const char* name;
        bool parentMenu;
        bool menuBar;
    };
    const cCase cases[] = {{"both offered", true, true},
                           {"menu bar only", false, true},
                           {"parent menu only", true, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cPlaces places(*app);
        if (c.parentMenu)
            places.menu.reset(new QMenu("Parent"));
        if (c.menuBar)
            places.menuBar.reset(new QMenuBar);
        const kovformtest::tBytes form = fileMenu();
        ksa::cDeserializeBinary reader = kovformtest::reader(form);
        kstd::tSharedObject<kmva::cDVFormBase> deployed =
            mgr().deployUI(nullptr, reader, "menus", locale, args, nullptr, true);
        ASSERT_NE(deployed.get(), nullptr);
        QList<QAction*> where = c.parentMenu ? places.menu->actions() : places.menuBar->actions();
        ASSERT_EQ(where.size(), 1);
        ASSERT_NE(where.front()->menu(), nullptr);
        EXPECT_EQ(where.front()->menu()->actions().size(), 2);
        if (c.parentMenu && c.menuBar) {
            EXPECT_TRUE(places.menuBar->actions().isEmpty());
        }
        // Dropping the form takes its menu out again.
        deployed = kstd::tSharedObject<kmva::cDVFormBase>();
        where = c.parentMenu ? places.menu->actions() : places.menuBar->actions();
        EXPECT_TRUE(where.isEmpty());
    }
}

TEST_F(cKQ4KMVDataViewMgrFormsTest, AToolBarGoesToWhoeverTakesIt) {
    cPlaces places(*app);
    places.takeToolBars = true;
    kstd::tSharedObject<kmva::cDVFormBase> deployed =
        mgr().deployUI(nullptr, kucs::cString("tools.xui"), "tools", locale, args, nullptr, true);
    auto* const form = dynamic_cast<cKQ4KMVToolBarForm*>(deployed.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->toolBar().get(), places.offered.data());
    EXPECT_EQ(places.offered->windowTitle().toStdString(), "Tools");
    // The last handle deletes the tool bar.
    deployed = kstd::tSharedObject<kmva::cDVFormBase>();
    EXPECT_TRUE(places.offered.isNull());

    places.takeToolBars = false;
    EXPECT_THROW((void)mgr().deployUI(nullptr, kucs::cString("tools.xui"), "tools", locale, args,
                                      nullptr, true),
                 kstd::cRuntimeException);
    // Refused: the tool bar built for it is gone.
    EXPECT_TRUE(places.offered.isNull());
}

TEST_F(cKQ4KMVDataViewMgrFormsTest, ADialogGoesIntoTheOfferedWidgetWithTheGivenLocale) {
    kucs::cLILocale given;
    given.translator().addTranslation("Greeting", kucs::cString("Begruessung"));
    given.translator().addTranslation("Hello from the Qt host!", kucs::cString("Hallo!"));
    QWidget window;
    cPlaces places(*app);
    places.widget.reset(new cKQ4AppWidget(&window));
    const QSize before = places.widget->minimumSize();
    kstd::tSharedObject<kmva::cDVFormBase> deployed = mgr().deployUI(
        nullptr, kucs::cString("greeting.xui"), "inner", given, args, nullptr, false);
    EXPECT_EQ(deployed.get(), static_cast<kmva::cDVFormBase*>(places.widget.get()));
    EXPECT_EQ(places.widget->windowTitle().toStdString(), "Begruessung");
    const std::vector<std::string> texts = [&] {
        std::vector<std::string> out;
        for (const QLabel* label : places.widget->findChildren<QLabel*>())
            out.push_back(label->text().toStdString());
        return out;
    }();
    EXPECT_EQ(texts, (std::vector<std::string>{"Hallo!", "Escape closes this window."}));
    // A child widget is neither cut nor moved, and stays hidden without show.
    EXPECT_EQ(places.widget->minimumSize(), before);
    EXPECT_FALSE(places.widget->isVisible());
    deployed = kstd::tSharedObject<kmva::cDVFormBase>();
    // The offering component keeps its widget.
    places.widget = kstd::tSharedObject<cKQ4AppWidget>();
}

TEST_F(cKQ4KMVDataViewMgrFormsTest, FailuresNameTheirCause) {
    cPlaces places(*app);
    struct cCase {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> chain;
    };
    const cCase cases[] = {
        {"place nobody offers",
         [&] {
             (void)mgr().deployUI(nullptr, kucs::cString("greeting.xui"), "x", locale, args,
                                  nullptr, true);
         },
         {"Target place \"x\" does not exist (is not provided by any component)!",
          "Unable to integrate form!"}},
        {"menu without place",
         [&] {
             const kovformtest::tBytes form = fileMenu();
             ksa::cDeserializeBinary reader = kovformtest::reader(form);
             (void)mgr().deployUI(nullptr, reader, "m", locale, args, nullptr, true);
         },
         {"Target place \"m\" does not exist (is not provided by any component)!",
          "Unable to integrate form!"}},
        {"unknown form type",
         [&] {
             (void)mgr().deployUI(nullptr, kucs::cString("unknown.xui"), "x", locale, args, nullptr,
                                  true);
         },
         {"Form is of unknown / unsupported type!"}},
        {"standard dialog deployed",
         [&] { (void)mgr().deployStdDialog(10, "x", locale, args, nullptr, nullptr); },
         {"DeployStdDialog is not supported yet by qt4 backend!"}},
        {"standard dialog 12",
         [&] { (void)mgr().executeStdDialog(12, locale, args, nullptr, nullptr, nullptr); },
         {"Standard dialog of id 12 is not implemented!"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(chainOf(e), c.chain);
        }
    }
    // The base's operations stay: the data-model form and the five-argument deployment.
    kmva::cDMDataModel model("data");
    EXPECT_THROW((void)mgr().executeForm(kucs::cString("greeting.xui"), locale, model, nullptr,
                                         nullptr, nullptr),
                 kstd::cBugException);
    EXPECT_THROW((void)mgr().deployStdDialog(10, "x", locale, args, nullptr), kstd::cBugException);
}

TEST_F(cKQ4KMVDataViewMgrFormsTest, FormFileToBinaryKeepsTheLabels) {
    kstd::tArray<char> bytes;
    mgr().formFileToBinary(kucs::cString("greeting.xui"), bytes, nullptr);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    d.setPreferNoLabels(false);
    const kmva::cDVFormInfo info(d);
    EXPECT_EQ(info.type(), kmva::cDVFormInfo::Dialog);
    EXPECT_EQ(info.name(), kstd::cAsciiString("Greeting"));
    // The binary form builds the same dialog as the file.
    d.rewind();
    kstd::tAutoPtr<cKQ4AppWidget> dialog =
        mgr().createDialog(d, locale, args, nullptr, nullptr, nullptr);
    EXPECT_EQ(dialog->findChildren<QLabel*>().size(), 2);
}

/// The shape of the override cursor, or -1 without one.
int overrideShape() {
    const QCursor* const cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : -1;
}

TEST_F(cKQ4KMVDataViewMgrFormsTest, CursorShapesPushAndPopOverrideCursors) {
    mgr().setCursorShape(kmva::cDVCursor(kmva::cDVCursor::Busy));
    mgr().setCursorShape(kmva::cDVCursor(kmva::cDVCursor::Busy));
    mgr().setCursorShape(kmva::cDVCursor(kmva::cDVCursor::Normal));
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    mgr().setCursorShape(kmva::cDVCursor(kmva::cDVCursor::Normal));
    EXPECT_EQ(overrideShape(), -1);
    {
        const kovtest::cDebugCapture debug;
        mgr().setCursorShape(kmva::cDVCursor(kstd::tArray<char>()));
        EXPECT_EQ(overrideShape(), Qt::ArrowCursor);
        EXPECT_TRUE(debug.contains("*** cKQ4KMVDataViewMgr custom cursor not supported yet ***"));
    }
    mgr().setCursorShape(kmva::cDVCursor(kmva::cDVCursor::Normal));
    EXPECT_EQ(overrideShape(), -1);
}

} // namespace
