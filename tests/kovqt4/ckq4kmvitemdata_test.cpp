// The item data handed to element factories (dialog, menu and tool-bar), the extension record
// of a registered factory, and the failures they report.
#include "../kov_core/exceptiontext.h"
#include "formtesthelpers.h"
#include "kov_core/kcs/cpluginguard.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/cquidataviewitemextension.h"

#include <QBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <functional>

namespace {

using namespace kovformtest;

/// A form widget with a layout and a widget inside, and the locale of the item data.
class cKQ4KMVItemDataTest : public ::testing::Test {
protected:
    cKQ4AppWidget root;
    QVBoxLayout* layout = new QVBoxLayout(&root);
    QWidget* inner = new QWidget(&root);
    kucs::cLILocale locale;
};

TEST_F(cKQ4KMVItemDataTest, EachItemDataAnswersOnlyItsOwnAccessor) {
    cKQ4KMVDialogViewItemData dialog(root, &root, layout, locale, nullptr);
    cKQ4KMVMenuViewItemData menu(nullptr, nullptr, locale, nullptr);
    cKQ4KMVToolbarViewItemData toolBar(nullptr, locale, nullptr);
    const char* const text = "cKQ4KMVDialogViewItemData: Unsupported (abstract) MVI data type!";
    struct {
        const char* name;
        cKQ4KMVAbstractMVIData& item;
        cKQ4KMVAbstractMVIData* own;
    } const cases[] = {
        {"dialog", dialog, &dialog}, {"menu", menu, &menu}, {"tool bar", toolBar, &toolBar}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        using tAccess = std::function<cKQ4KMVAbstractMVIData&(cKQ4KMVAbstractMVIData&)>;
        const tAccess accessors[] = {
            [](cKQ4KMVAbstractMVIData& i) -> cKQ4KMVAbstractMVIData& { return i.dialogData(); },
            [](cKQ4KMVAbstractMVIData& i) -> cKQ4KMVAbstractMVIData& { return i.menuData(); },
            [](cKQ4KMVAbstractMVIData& i) -> cKQ4KMVAbstractMVIData& { return i.toolBarData(); }};
        int answered = 0;
        for (const tAccess& access : accessors) {
            try {
                EXPECT_EQ(&access(c.item), c.own);
                ++answered;
            } catch (const kstd::cRuntimeException& e) {
                EXPECT_EQ(kovtest::exceptionText(e), text);
            }
        }
        EXPECT_EQ(answered, 1);
    }
}

TEST_F(cKQ4KMVItemDataTest, ReferenceGettersOfNullPointersThrowAndChangeNothing) {
    cKQ4KMVDialogViewItemData dialog(root, nullptr, nullptr, locale, nullptr);
    cKQ4KMVMenuViewItemData menu(nullptr, nullptr, locale, nullptr);
    cKQ4KMVToolbarViewItemData toolBar(nullptr, locale, nullptr);
    struct {
        const char* text;
        std::function<void()> get;
    } const cases[] = {
        {"No parent widget!", [&] { (void)dialog.parentWidget(); }},
        {"No parent layout!", [&] { (void)dialog.parentLayout(); }},
        {"No parent tab widget!", [&] { (void)dialog.parentTabWidget(); }},
        {"No parent splitter!", [&] { (void)dialog.parentSplitter(); }},
        {"No parent menu!", [&] { (void)menu.parentMenu(); }},
        {"No parent widget!", [&] { (void)menu.parentWidget(); }},
        {"No parent widget!", [&] { (void)toolBar.parentWidget(); }},
        {"No parent toolbar!", [&] { (void)toolBar.toolBar(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            c.get();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.text);
        }
    }
    EXPECT_EQ(dialog.hasParentWidget(), nullptr);
    EXPECT_EQ(dialog.hasParentLayout(), nullptr);
    EXPECT_EQ(menu.hasParentMenu(), nullptr);
    EXPECT_EQ(toolBar.hasToolBar(), nullptr);
}

TEST_F(cKQ4KMVItemDataTest, AddViewElementAfterSetParentWidgetThrowsNoParentLayout) {
    cKQ4KMVDialogViewItemData item(root, &root, layout, locale, nullptr);
    item.setParentWidget(inner);
    EXPECT_EQ(item.hasParentLayout(), nullptr);
    auto* const widget = new QWidget(inner);
    try {
        item.addViewElement(widget);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No parent layout!");
    }
    // Unplaced, still owned by its Qt parent.
    EXPECT_EQ(widget->parentWidget(), inner);
    EXPECT_EQ(layout->indexOf(widget), -1);
}

TEST_F(cKQ4KMVItemDataTest, PendingNameGoesToTheFirstLayoutOrWidgetOnly) {
    cKQ4KMVDialogViewItemData item(root, &root, layout, locale, nullptr);
    item.setDebugInfo("box");
    auto* const box = new QHBoxLayout;
    layout->addLayout(box);
    item.setParentLayout(box);
    auto* const widget = new QWidget(&root);
    item.addViewElement(widget);
    EXPECT_EQ(box->objectName(), QString("box"));
    EXPECT_EQ(widget->objectName(), QString());
    EXPECT_EQ(box->indexOf(widget), 0);

    item.setDebugInfo("first");
    auto* const first = new QWidget(&root);
    auto* const second = new QWidget(&root);
    item.addViewElement(first);
    item.addViewGroup(second);
    EXPECT_EQ(first->objectName(), QString("first"));
    EXPECT_EQ(second->objectName(), QString());
    EXPECT_EQ(item.debugInfo().length(), 0U);
}

TEST_F(cKQ4KMVItemDataTest, CopySharesTargetsAndRepointingTheCopyLeavesTheOriginal) {
    kio::cSearchPaths paths;
    paths.addPath("/forms");
    cKQ4KMVDialogViewItemData item(root, &root, layout, locale, &paths);
    QSplitter splitter;
    QTabWidget tabs;
    item.setParentSplitter(&splitter);
    item.setParentTabWidget(&tabs);
    cKQ4KMVDialogViewItemData copy(item);
    EXPECT_EQ(&copy.dialogRoot(), &root);
    EXPECT_EQ(copy.hasParentWidget(), &root);
    EXPECT_EQ(copy.hasParentLayout(), layout);
    EXPECT_EQ(copy.hasParentSplitter(), &splitter);
    EXPECT_EQ(copy.hasParentTabWidget(), &tabs);
    EXPECT_EQ(&copy.liLocale(), &locale);
    ASSERT_EQ(copy.searchPaths().size(), 1U);

    copy.setParentWidget(inner);
    EXPECT_EQ(copy.hasParentWidget(), inner);
    EXPECT_EQ(copy.hasParentLayout(), nullptr);
    EXPECT_EQ(item.hasParentWidget(), &root);
    EXPECT_EQ(item.hasParentLayout(), layout);
    // The search paths are the item data's own copy.
    paths.addPath("/more");
    EXPECT_EQ(item.searchPaths().size(), 1U);
    cKQ4KMVDialogViewItemData none(root, &root, layout, locale, nullptr);
    EXPECT_EQ(none.searchPaths().size(), 0U);
}

TEST_F(cKQ4KMVItemDataTest, TryFindResourceIsDeprecated) {
    cKQ4KMVMenuViewItemData item(nullptr, nullptr, locale, nullptr);
    try {
        item.tryFindResource("icon.png");
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "cKQ4KMVAbstractMVIData::tryFindResource is depricated!");
    }
}

TEST(cQUIDataViewItemExtensionTest, OwnersDeleteTheFactoryOnce) {
    // An owned factory goes with the extension.
    int destroyed = 0;
    {
        const cQUIDataViewItemExtension extension(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(
            new cTestFactory("A", 3, 1, {}, &destroyed)));
        EXPECT_EQ(extension.factory().elementTypeName(), kstd::cAsciiString("A"));
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);

    // A guarded factory goes with the guard; a copy takes both owners over.
    destroyed = 0;
    auto* const factory = new cTestFactory("B", 3, 1, {}, &destroyed);
    auto* const original =
        new cQUIDataViewItemExtension(kstd::tAutoPtr<kcs::cPlugInGuard>(new kcs::cPlugInGuard(
                                          kstd::tAutoPtr<kcs::cAbstractPlugIn>(factory))),
                                      *factory);
    {
        const cQUIDataViewItemExtension copy(*original);
        delete original;
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(&copy.factory(), factory);
    }
    EXPECT_EQ(destroyed, 1);
}

} // namespace
