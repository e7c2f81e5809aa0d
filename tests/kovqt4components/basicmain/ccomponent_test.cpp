// The plain main window component: menus per place, the prefix, the single-document widgets,
// the menu bar, tool bars, the module parameter and the geometry in the settings.
#include "../../kov_core/debugcapture.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../componenttest.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tarray.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"
#include "kovqt4components/src/q4simplemain/ccomponent.h"
#include "kovqt4components/src/q4simplemain/cmainwindow.h"

#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <memory>
#include <optional>

namespace {

using kq4simplemain::cComponent;
using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// A component of the tests that asks for places.
class cRequester : public kcs::cAbstractComponent {
public:
    explicit cRequester(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {}
};

/// Answers every menu and widget request before anybody else when armed.
class cFirstAnswer : public krmi::cConnectable {
public:
    explicit cFirstAnswer(cKQ4Application& app) {
        // Mode 0: before the slots connected earlier.
        app.abSigFindMenu().connect(krmi::slotCall(*this, &cFirstAnswer::sltMenu), 0);
        app.abSigFindWidget().connect(krmi::slotCall(*this, &cFirstAnswer::sltWidget), 0);
    }
    piVoid sltMenu(kcs::cAbstractComponent*, const kstd::cAsciiString&,
                   kstd::tSharedObject<QMenu>& answer) {
        answer = menu;
        return {};
    }
    piVoid sltWidget(kcs::cAbstractComponent*, const kstd::cAsciiString&,
                     kstd::tSharedObject<cKQ4AppWidget>& answer) {
        answer = widget;
        return {};
    }
    kstd::tSharedObject<QMenu> menu{new QMenu};
    kstd::tSharedObject<cKQ4AppWidget> widget{new cKQ4AppWidget};
};

/// The number of records in list.
template <class T> std::size_t count(const kstd::tList<T>& list) {
    std::size_t n = 0;
    for (const T& entry : list) {
        (void)entry;
        ++n;
    }
    return n;
}

/// The module parameter with the label "Prefix" set to prefix, or an empty blob.
tByteArray parameters(const std::optional<std::string>& prefix) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    if (prefix)
        s.newLabel("Prefix").store(kstd::cAsciiString(prefix->c_str()));
    tByteArray bytes;
    s.swapData(bytes);
    return bytes;
}

/// A component per test on the application of the test.
class cBasicMainTest : public kq4componenttest::tComponentTest<cComponent> {
protected:
    /// A new component in place of the one made before.
    cComponent& make(const tByteArray* blob = nullptr) {
        component.reset();
        frame = ksa::cReferenceFrame();
        return tComponentTest::make(blob);
    }
    kq4simplemain::cMainWindow& window() { return component->window(); }
};

TEST_F(cBasicMainTest, EachPlaceGetsOneMenuInTheOrderOfFirstRequest) {
    make();
    cRequester requester(app->componentMgr());
    const kstd::tSharedObject<QMenu> file = app->abFindParentMenu(&requester, "/File");
    const kstd::tSharedObject<QMenu> again = app->abFindParentMenu(nullptr, "/File");
    const kstd::tSharedObject<QMenu> edit = app->abFindParentMenu(&requester, "/Edit");
    ASSERT_FALSE(file.null());
    ASSERT_FALSE(edit.null());
    EXPECT_EQ(file.get(), again.get());
    EXPECT_NE(file.get(), edit.get());
    EXPECT_TRUE(file->title().isEmpty());
    const QList<QAction*> bar = window().menuBar()->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0], file->menuAction());
    EXPECT_EQ(bar[1], edit->menuAction());
    EXPECT_TRUE(requester.requiresComponent(component.get()));
    EXPECT_EQ(component->info().name(), "Kov Qt4 main component");
    EXPECT_EQ(component->info().description(), "Provides a KQ4-main window.");
}

TEST_F(cBasicMainTest, AMenuDeletedByAHolderIsDroppedAndMadeAnew) {
    make();
    kstd::tSharedObject<QMenu> file = app->abFindParentMenu(nullptr, "/File");
    ASSERT_FALSE(file.null());
    file.invalidateObject();
    EXPECT_TRUE(window().menuBar()->actions().isEmpty());
    const kstd::tSharedObject<QMenu> fresh = app->abFindParentMenu(nullptr, "/File");
    ASSERT_FALSE(fresh.null());
    EXPECT_EQ(count(window().menus()), 1U);
    EXPECT_EQ(window().menuBar()->actions().size(), 1);
}

TEST_F(cBasicMainTest, OnlyPlacesWithThePrefixAreAnswered) {
    const struct {
        const char* name;
        std::optional<std::string> prefix; // no parameter at all when nullopt
        const char* place;
        bool answered;
    } cases[] = {
        {"default prefix", std::nullopt, "/File", true},
        {"default prefix, place without it", std::nullopt, "File", false},
        {"own prefix", "/main/", "/main/File", true},
        {"own prefix, other place", "/main/", "/File", false},
        {"place shorter than the prefix", "/main/", "/ma", false},
        {"empty prefix answers all", "", "File", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<tByteArray> blob;
        if (c.prefix)
            blob = parameters(c.prefix);
        make(blob ? &*blob : nullptr);
        EXPECT_EQ(component->prefix(), (c.prefix ? c.prefix->c_str() : "/"));
        EXPECT_EQ(!app->abFindParentMenu(nullptr, c.place).null(), c.answered);
        // "/sdi" is the one widget place: answered only when it has the prefix too.
        const bool sdiHasPrefix = std::string("/sdi").rfind(component->prefix().c_str(), 0) == 0;
        EXPECT_EQ(!app->abFindWidget(nullptr, "/sdi").null(), sdiHasPrefix);
    }
}

TEST_F(cBasicMainTest, AnEmptyParameterKeepsTheDefaultAndOneWithoutPrefixFails) {
    const tByteArray empty = parameters(std::nullopt);
    EXPECT_EQ(make(&empty).prefix(), "/");
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("Other").store(kstd::cAsciiString("/x"));
    tByteArray other;
    s.swapData(other);
    try {
        make(&other);
        ADD_FAILURE() << "no failure";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Unable to deserialize - label (\"Prefix\") not found in current context!");
    }
}

TEST_F(cBasicMainTest, AnAnswerGivenBeforeIsLeftAlone) {
    make();
    cFirstAnswer first(*app);
    cRequester requester(app->componentMgr());
    EXPECT_EQ(app->abFindParentMenu(&requester, "/File").get(), first.menu.get());
    EXPECT_EQ(app->abFindWidget(&requester, "/sdi").get(), first.widget.get());
    EXPECT_TRUE(window().menuBar()->actions().isEmpty());
    EXPECT_TRUE(window().widgets().empty());
    EXPECT_FALSE(requester.requiresComponent(component.get()));
}

TEST_F(cBasicMainTest, EverySdiRequestAddsAWidgetBesideTheOthers) {
    make();
    cRequester requester(app->componentMgr());
    const kovtest::cDebugCapture debug;
    kstd::tSharedObject<cKQ4AppWidget> first = app->abFindWidget(&requester, "/sdi");
    const kstd::tSharedObject<cKQ4AppWidget> second = app->abFindWidget(nullptr, "/sdi");
    ASSERT_FALSE(first.null());
    ASSERT_FALSE(second.null());
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(debug.contains("cMainWindow:: purge..."));
    QLayout& layout = *window().centerWidget().layout();
    ASSERT_EQ(layout.count(), 2);
    EXPECT_EQ(layout.itemAt(0)->widget(), first.get());
    EXPECT_EQ(layout.itemAt(1)->widget(), second.get());
    EXPECT_EQ(first->parentWidget(), &window().centerWidget());
    EXPECT_TRUE(requester.requiresComponent(component.get()));
    for (const char* place : {"/central", "/mdi", "/sdi2", "/"}) {
        SCOPED_TRACE(place);
        EXPECT_TRUE(app->abFindWidget(&requester, place).null());
    }
    // A widget deleted by a holder leaves the layout and its record at the next request.
    first.invalidateObject();
    EXPECT_EQ(layout.count(), 1);
    (void)app->abFindWidget(nullptr, "/other");
    EXPECT_EQ(count(window().widgets()), 1U);
}

TEST_F(cBasicMainTest, HandlesTurnNullWhenTheComponentGoes) {
    make();
    const kstd::tSharedObject<QMenu> menu = app->abFindParentMenu(nullptr, "/File");
    const kstd::tSharedObject<cKQ4AppWidget> widget = app->abFindWidget(nullptr, "/sdi");
    const kstd::tSharedObject<QMenuBar> bar = app->abFindMenu(nullptr, "MainMenuBar");
    ASSERT_FALSE(menu.null());
    ASSERT_FALSE(widget.null());
    ASSERT_FALSE(bar.null());
    component.reset();
    EXPECT_TRUE(menu.null());
    EXPECT_TRUE(widget.null());
    EXPECT_TRUE(bar.null());
}

TEST_F(cBasicMainTest, TheMenuBarIsAnsweredOnlyAsMainMenuBar) {
    make();
    EXPECT_EQ(app->abFindMenu(nullptr, "MainMenuBar").get(), window().menuBar());
    EXPECT_TRUE(app->abFindMenu(nullptr, "/MainMenuBar").null());
    EXPECT_TRUE(app->abFindMenu(nullptr, "Other").null());
}

TEST_F(cBasicMainTest, AToolBarIsAlwaysTaken) {
    make();
    for (const char* place : {"/tools", "elsewhere", ""}) {
        SCOPED_TRACE(place);
        QPointer<QToolBar> bar = new QToolBar;
        EXPECT_TRUE(app->abDeployToolBar(place, bar));
        ASSERT_FALSE(bar.isNull());
        EXPECT_EQ(bar->parentWidget(), &window());
    }
}

TEST_F(cBasicMainTest, TheWindowShowsOnlyWithSettings) {
    make();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(window().minimumSize(), QSize(640, 480));
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("Other").store(1);
    tByteArray bytes;
    s.swapData(bytes);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    component->loadSettings(d);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().isMinimized());
    EXPECT_FALSE(window().isMaximized());
}

TEST_F(cBasicMainTest, TheGeometryRoundTripsThroughTheSettings) {
    make();
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("Geometry");
    ksa::cContext geometry(s.newContext(nullptr));
    s.newLabel("X").store(40);
    s.newLabel("Y").store(30);
    s.newLabel("W").store(800);
    s.newLabel("H").store(600);
    geometry.release();
    tByteArray bytes;
    s.swapData(bytes);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    component->loadSettings(d);
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(window().isMinimized());
    EXPECT_EQ(window().size(), QSize(800, 600));
    EXPECT_EQ(window().pos(), QPoint(40, 30));

    ksa::cSerializeBinary out;
    out.setPreferNoLabels(false);
    component->storeSettings(out);
    tByteArray stored;
    out.swapData(stored);
    ksa::cDeserializeBinary back{ksa::cDeserializeBinary::tConstByteRef(stored, 0)};
    ASSERT_TRUE(back.tryFindLabel("Geometry"));
    ksa::cContext context(back.getContext(nullptr));
    int x = 0, y = 0, w = 0, h = 0;
    back.findLabel("X").load(x);
    back.findLabel("Y").load(y);
    back.findLabel("W").load(w);
    back.findLabel("H").load(h);
    context.release();
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

TEST_F(cBasicMainTest, GeometryWithoutOneOfItsLabelsFails) {
    make();
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("Geometry");
    ksa::cContext geometry(s.newContext(nullptr));
    s.newLabel("X").store(1);
    s.newLabel("Y").store(2);
    s.newLabel("W").store(700);
    geometry.release();
    tByteArray bytes;
    s.swapData(bytes);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    EXPECT_THROW(component->loadSettings(d), kstd::cRuntimeException);
    EXPECT_FALSE(window().isVisible());
}

} // namespace
