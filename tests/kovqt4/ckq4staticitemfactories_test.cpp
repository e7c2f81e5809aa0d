// The element factories Q4Assist links in: their registration answers, the layout boxes,
// the splitter and its share, the page containers and pages, and the spacer.
#include "../kov_core/exceptiontext.h"
#include "formtesthelpers.h"
#include "kov_core/std/cbugexception.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4/src/q4assist/q4kmv/cquidataviewitemextension.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvlayoutparameter.h"
#include "mva2/kov_mva/view/std/cdvstdsplitviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdviewpageproperties.h"
#include "qttesthelpers.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdint>

namespace {

using namespace kovformtest;

cElement box(const char* type, std::vector<cElement> children,
             std::function<void(ksa::cAbstractSerializer&)> properties = {}) {
    return {type, std::move(children), "", "", std::move(properties)};
}

std::function<void(ksa::cAbstractSerializer&)>
ints(std::vector<std::pair<const char*, std::int64_t>> values) {
    return [values](ksa::cAbstractSerializer& s) {
        for (const auto& [name, value] : values)
            s.newLabel(name).store(value);
    };
}

QLabel* label(QWidget& form, const char* text) {
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->text() == text)
            return l;
    return nullptr;
}

/// Builds binary dialog forms with the registered factories.
class cKQ4StaticItemFactoriesTest : public ::testing::Test {
protected:
    kstd::tAutoPtr<cKQ4AppWidget> build(const std::vector<cElement>& top) {
        const tBytes bytes = formBytes("Dialog", "Layouts", top);
        ksa::cDeserializeBinary form = reader(bytes);
        cKQ4KMVDialogFactory builder(env.mgr, nullptr);
        return builder.createDialog(nullptr, env.args, form, nullptr);
    }
    std::string failure(const std::vector<cElement>& top) {
        try {
            (void)build(top);
        } catch (const kstd::cAbstractException& e) {
            return kovtest::exceptionText(e);
        }
        return "";
    }

    kovqttest::cQtMainQueue queue;
    cFormEnv env;
};

TEST_F(cKQ4StaticItemFactoriesTest, RegisteredAnswers) {
    struct {
        const char* type;
        unsigned int kind;
        unsigned int target;
        bool acceptsChildren;
        const char* category;
        const char* display;
    } const cases[] = {
        {"VBox", 1, 1, true, "Groups", "Vertical Box"},
        {"HBox", 1, 1, true, "Groups", "Horizontal Box"},
        {"Splitter", 1, 1, false, "Groups", "Splitter"},
        {"TabBox", 1, 1, false, "Groups", "Tab Box"},
        {"ViewContainer", 1, 1, false, "Groups", "View Container"},
        {"ViewPage", 0, 1, false, "Groups", "View Page"},
        {"Spacer", 3, 1, false, "Groups", "Spacer"},
        {"ToolBar", 5, 3, true, "ToolBar", "Tool Bar"},
        {"MenuSeparator", 3, 2, false, "Menus", "Separator"},
        {"MenuInsert", 3, 2, false, "Menus", "Menu Insert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const cKQ4KMVAbstractMVItemFactory& f = env.mgr.dataViewElementExtension(c.type);
        EXPECT_EQ(f.structureType(), c.kind);
        EXPECT_EQ(f.targetType(), c.target);
        EXPECT_EQ(f.acceptsChildElements(), c.acceptsChildren);
        EXPECT_EQ(f.categoryName(), kstd::cAsciiString(c.category));
        EXPECT_EQ(f.displayName(), kstd::cAsciiString(c.display));
        EXPECT_EQ(f.pluginTypeName(), kstd::cAsciiString("KovQt4 model view element item"));
        // The default properties carry the element's type name, so that the designer stores
        // them under it.
        EXPECT_EQ(f.createDefaultProperties()->typeName(), kstd::cAsciiString(c.type));
    }
    // Registering them twice fails at the first.
    try {
        cKQ4StaticItemFactories::addTo(env.mgr);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "User interface extension VBox already loaded!");
    }
}

TEST_F(cKQ4StaticItemFactoriesTest, BoxesTakeSpacingAndMargins) {
    const kstd::tAutoPtr<cKQ4AppWidget> form =
        build({box("VBox",
                   {box("HBox", labels(2), ints({{"Margin", 4}, {"MarginLeft", 7}})),
                    {"TestLabel", {}, "L3", "", {}}},
                   ints({{"Spacing", 3},
                         {"MarginLeft", 1},
                         {"MarginTop", 2},
                         {"MarginRight", 4},
                         {"MarginBottom", 5}}))});
    auto* const outer = qobject_cast<QBoxLayout*>(form->layout());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->direction(), QBoxLayout::TopToBottom);
    // The concrete classes, by which the form designer's preview finds a box.
    EXPECT_NE(qobject_cast<QVBoxLayout*>(outer), nullptr);
    EXPECT_NE(qobject_cast<QHBoxLayout*>(outer->itemAt(0)->layout()), nullptr);
    EXPECT_EQ(outer->spacing(), 3);
    EXPECT_EQ(outer->contentsMargins(), QMargins(1, 2, 4, 5));
    auto* const row = qobject_cast<QBoxLayout*>(outer->itemAt(0)->layout());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->direction(), QBoxLayout::LeftToRight);
    // The older single margin wins over the four.
    EXPECT_EQ(row->contentsMargins(), QMargins(4, 4, 4, 4));
    EXPECT_EQ(row->indexOf(label(*form, "L1")), 0);
    EXPECT_EQ(row->indexOf(label(*form, "L2")), 1);
    EXPECT_EQ(outer->indexOf(label(*form, "L3")), 1);
}

TEST_F(cKQ4StaticItemFactoriesTest, SecondBoxAtTheRootGetsAWidgetOfItsOwn) {
    const kstd::tAutoPtr<cKQ4AppWidget> form =
        build({box("VBox", labels(1)), {"VBox", labels(1, 2), "", "second", {}}});
    auto* const first = qobject_cast<QBoxLayout*>(form->layout());
    auto* const second = form->findChild<QBoxLayout*>("second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    QWidget* const holder = second->parentWidget();
    ASSERT_NE(holder, form.get());
    EXPECT_EQ(holder->objectName(), QString());
    EXPECT_EQ(first->indexOf(holder), 1);
    EXPECT_EQ(label(*form, "L2")->parentWidget(), holder);
}

TEST_F(cKQ4StaticItemFactoriesTest, SpacerStretchesTheLayout) {
    const kstd::tAutoPtr<cKQ4AppWidget> form =
        build({box("HBox", {{"Spacer", {}, "", "", {}}, {"TestLabel", {}, "L1", "", {}}})});
    QLayout* const row = form->layout();
    ASSERT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->indexOf(label(*form, "L1")), 1);
    EXPECT_EQ(failure({{"Spacer", {}, "", "", {}}}), "No parent layout!");
}

TEST_F(cKQ4StaticItemFactoriesTest, SplitterHoldsOnePanePerChild) {
    const kstd::tAutoPtr<cKQ4AppWidget> form =
        build({box("VBox", {{"Splitter",
                             {box("VBox", labels(1)), box("VBox", labels(1, 2))},
                             "",
                             "split",
                             ints({{"Orientation", 1}, {"SplitValue", 25}})}})});
    auto* const splitter = form->findChild<QSplitter*>("split");
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_TRUE(splitter->widget(0)->isAncestorOf(label(*form, "L1")));
    EXPECT_TRUE(splitter->widget(1)->isAncestorOf(label(*form, "L2")));
    form->resize(300, 400);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QList<int> sizes = splitter->sizes();
    const double share = 100.0 * sizes[0] / (sizes[0] + sizes[1]);
    EXPECT_NEAR(share, 25.0, 3.0);
    // A leaf straight in the splitter has no layout to go to.
    EXPECT_EQ(failure({box("Splitter", labels(1))}), "No parent layout!");
}

TEST_F(cKQ4StaticItemFactoriesTest, BoundSplitValueFollowsTheNodeBothWays) {
    using tShare = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
    kmva::cDMDataModel ui("ui");
    tShare share("Split", 70);
    ui.addNode(share);
    env.args.setParameter("ui", ui);
    const auto bound = [](ksa::cAbstractSerializer& s) {
        kmva::cDVStdSplitViewProperties properties;
        properties.mSplitValue.setBinding(kmva::cDMDataModelDescriptor("ui", "Split"));
        properties.addProperties();
        properties.store(s);
    };
    const kstd::tAutoPtr<cKQ4AppWidget> form = build({box(
        "HBox",
        {{"Splitter", {box("VBox", labels(1)), box("VBox", labels(1, 2))}, "", "split", bound}})});
    auto* const splitter = form->findChild<QSplitter*>("split");
    ASSERT_NE(splitter, nullptr);
    form->resize(400, 100);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const auto firstShare = [&] {
        const QList<int> sizes = splitter->sizes();
        return 100.0 * sizes[0] / (sizes[0] + sizes[1]);
    };
    EXPECT_NEAR(firstShare(), 70.0, 3.0);
    share = 40;
    EXPECT_NEAR(firstShare(), 40.0, 3.0);

    // Dragging the handle writes the share back.
    QSplitterHandle* const handle = splitter->handle(1);
    const QPoint middle(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseMove(handle, middle + QPoint(splitter->width() / 5, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier,
                        middle + QPoint(splitter->width() / 5, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return share.value() > 50; }, 5000)) << share.value();
}

TEST_F(cKQ4StaticItemFactoriesTest, TabBoxShowsItsPagesAndOpensOnTheDefaultPage) {
    const auto fixedWidth = [](ksa::cAbstractSerializer& s) {
        kmva::cDVStdViewPageProperties page;
        page.mLabel = kucs::cString("Second");
        kmva::cDVLayoutParameter fixed = page.mHLayout.value();
        fixed.setMode(kmva::cDVLayoutParameter::Fixed);
        page.mHLayout = fixed;
        page.addProperties();
        page.store(s);
    };
    const kstd::tAutoPtr<cKQ4AppWidget> form =
        build({box("VBox", {{"TabBox",
                             {{"ViewPage", {box("VBox", labels(1))}, "First", "", {}},
                              {"ViewPage", {box("VBox", labels(1, 2))}, "", "page2", fixedWidth}},
                             "",
                             "tabs",
                             ints({{"DefaultPage", 1}})},
                            {"ViewContainer",
                             {{"ViewPage", {box("VBox", labels(1, 3))}, "Only", "", {}}},
                             "",
                             "stack",
                             {}}})});
    auto* const tabs = form->findChild<QTabWidget*>("tabs");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QString("First"));
    EXPECT_EQ(tabs->tabText(1), QString("Second"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(tabs->widget(1)->objectName(), QString("page2"));
    EXPECT_EQ(tabs->widget(1)->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_TRUE(tabs->widget(0)->isAncestorOf(label(*form, "L1")));
    EXPECT_TRUE(tabs->widget(1)->isAncestorOf(label(*form, "L2")));
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    auto* const stack = form->findChild<QTabWidget*>("stack");
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->tabBar()->isHidden());
    EXPECT_TRUE(stack->widget(0)->isAncestorOf(label(*form, "L3")));
}

TEST_F(cKQ4StaticItemFactoriesTest, PageContainerCarriesTheWidgetProperties) {
    const auto hiddenWithTip = [](ksa::cAbstractSerializer& s) {
        s.newLabel("Visible").store(false);
        s.newLabel("ToolTip").store(kstd::cAsciiString("Pages"));
    };
    const kstd::tAutoPtr<cKQ4AppWidget> form =
        build({box("VBox", {{"TabBox", {}, "", "tabs", hiddenWithTip}})});
    auto* const tabs = form->findChild<QTabWidget*>("tabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->isHidden());
    EXPECT_EQ(tabs->toolTip(), QString("Pages"));
}

TEST_F(cKQ4StaticItemFactoriesTest, PageOutsideAPageContainerFails) {
    EXPECT_EQ(failure({box("VBox", {{"ViewPage", {}, "Lost", "", {}}})}), "No parent tab widget!");
}

} // namespace
