// The device tree view against a source of the tests: polling a source that is still loading,
// the scan in list order and in tree order with lazy groups, finding items by text, the leaf
// icons, the two filters, the choice of a chip by mouse and keyboard and a failing source;
// then against the real device-tree reader on the installation's chip database.
#include "../../kov_core/exceptiontext.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "lib_dochost/ifdochost/cdocmgractionmanagerinterface.h"
#include "lib_dochost/ifdochost/cdocmgractionproviderinterface.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4components/src/qmod_q4chiptree/cdevicetreewidget.h"
#include "mod_lcchiptree/cdevicetreereader.h"
#include "treetestsource.h"

#include <QImage>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using chiptreetest::cRow;
using chiptreetest::cTestSource;
using kq4chiptree::cDeviceTreeWidget;

kucs::cString ucs(const std::string& s) { return kucs::cString(s.c_str()); }

/// A view per test on the application, connected to the test's source.
class cTreeWidgetTest : public kq4apptest::cAppTest {
protected:
    void TearDown() override {
        widget.reset();
        cAppTest::TearDown();
    }
    cDeviceTreeWidget& make(bool connect = true) {
        widget =
            std::make_unique<cDeviceTreeWidget>(nullptr, app->componentMgr(), ucs(icons.root()));
        if (connect)
            widget->cDTUIManagerInterface::connect(source);
        return *widget;
    }
    /// Waits until neither work is started.
    [[nodiscard]] bool settle() {
        return QTest::qWaitFor(
            [&] { return !widget->scanWork().isStarted() && !widget->reloadWork().isStarted(); },
            20000);
    }
    /// The leaves of the tree, depth first, as row indices.
    std::vector<int> leaves() const {
        std::vector<int> out;
        std::vector<QTreeWidgetItem*> pending;
        for (int i = widget->topLevelItemCount() - 1; i >= 0; --i)
            pending.push_back(widget->topLevelItem(i));
        while (!pending.empty()) {
            QTreeWidgetItem* const item = pending.back();
            pending.pop_back();
            if (item->childCount() == 0)
                out.push_back(item->data(0, cDeviceTreeWidget::RoleDevId).toInt());
            for (int i = item->childCount() - 1; i >= 0; --i)
                pending.push_back(item->child(i));
        }
        return out;
    }
    static cDTUIDeviceDesc row(int devId, const std::vector<std::string>& texts,
                               unsigned int mask = 0xFFFF, const std::string& icon = "") {
        cDTUIDeviceDesc r;
        r.NewDevice(static_cast<unsigned int>(devId));
        for (const std::string& t : texts)
            r.AddText(t);
        r.SetPrgUnit(mask);
        r.setIconName(icon);
        return r;
    }

    kovtest::cTempDir icons;
    cTestSource source;
    std::unique_ptr<cDeviceTreeWidget> widget;
};

TEST_F(cTreeWidgetTest, ASourceStillLoadingIsAskedAgainEvery500Ms) {
    source.rows = {{{"A", "a1"}}, {{"A", "a2"}}};
    source.loaded = false;
    make();
    EXPECT_TRUE(widget->isHeaderHidden());
    ASSERT_TRUE(widget->reloadWork().isStarted());
    EXPECT_EQ((widget->reloadWork().plannedTime() - widget->reloadWork().scheduledTime()).toMSec(),
              500U);
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.loadingStateCalls >= 3; }, 20000));
    EXPECT_EQ(widget->topLevelItemCount(), 0);
    EXPECT_EQ(source.requests, 0);
    EXPECT_FALSE(widget->setSortOrder(cDeviceTreeWidget::cUnsorted));
    EXPECT_EQ(widget->sortOrder(), 0U);
    // Once complete, the next poll fills the tree.
    source.loaded = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->topLevelItemCount() == 1; }, 20000));
    ASSERT_TRUE(settle());
}

TEST_F(cTreeWidgetTest, ListOrderAddsEveryPassingRowInOrderWithoutLevels) {
    // More rows than one scan step asks for; every third row is hidden by the view filter.
    std::vector<int> passing;
    for (int i = 0; i < 250; ++i) {
        source.rows.push_back({{"F" + std::to_string(i % 4), "M" + std::to_string(i % 7),
                                "chip" + std::to_string(i)}});
        if (i % 3 != 0) {
            source.suits["VORTA"].push_back(i);
            passing.push_back(i);
        }
    }
    source.rows.push_back({{"single"}});
    source.suits["VORTA"].push_back(250);
    passing.push_back(250);
    make();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(widget->setViewFilter(ucs("VORTA")));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(widget->setSortOrder(cDeviceTreeWidget::cUnsorted));
    ASSERT_TRUE(settle());
    std::vector<int> added = leaves();
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, passing);
    // Items of one group keep the list order of their rows.
    const QTreeWidgetItem* const m1 = widget->topLevelItem(0)->child(0);
    ASSERT_EQ(m1->text(0).toStdString(), "M1");
    for (int i = 1; i < m1->childCount(); ++i) {
        EXPECT_LT(m1->child(i - 1)->data(0, cDeviceTreeWidget::RoleDevId).toInt(),
                  m1->child(i)->data(0, cDeviceTreeWidget::RoleDevId).toInt());
    }
    std::vector<QTreeWidgetItem*> pending;
    for (int i = 0; i < widget->topLevelItemCount(); ++i)
        pending.push_back(widget->topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* const item = pending.back();
        pending.pop_back();
        EXPECT_FALSE(item->data(0, cDeviceTreeWidget::RoleLevel).isValid());
        EXPECT_EQ(item->data(0, cDeviceTreeWidget::RoleNext).toInt(), -1);
        for (int i = 0; i < item->childCount(); ++i)
            pending.push_back(item->child(i));
    }
}

TEST_F(cTreeWidgetTest, TreeOrderLoadsOneRowPerGroupAndTheRestOnExpanding) {
    source.rows = {{{"A", "a1"}}, {{"A", "a2"}}, {{"A", "a3"}},
                   {{"B", "b1"}}, {{"B", "b2"}}, {{"B", "b3"}}};
    make();
    ASSERT_TRUE(settle());
    ASSERT_EQ(widget->topLevelItemCount(), 2);
    QTreeWidgetItem* const a = widget->topLevelItem(0);
    QTreeWidgetItem* const b = widget->topLevelItem(1);
    ASSERT_EQ(a->childCount(), 1);
    ASSERT_EQ(b->childCount(), 1);
    EXPECT_EQ(a->data(0, cDeviceTreeWidget::RoleNext).toInt(), 3);
    EXPECT_EQ(a->data(0, cDeviceTreeWidget::RoleLevel).toInt(), 0);
    EXPECT_EQ(b->data(0, cDeviceTreeWidget::RoleNext).toInt(), -1);
    EXPECT_EQ(b->child(0)->data(0, cDeviceTreeWidget::RoleDevId).toInt(), 3);
    a->setExpanded(true);
    ASSERT_EQ(a->childCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a->child(i)->data(0, cDeviceTreeWidget::RoleDevId).toInt(), i);
    EXPECT_EQ(a->child(0)->data(0, cDeviceTreeWidget::RoleNext).toInt(), -1);
    const int requests = source.requests;
    a->setExpanded(false);
    a->setExpanded(true);
    EXPECT_EQ(a->childCount(), 3);
    EXPECT_EQ(source.requests, requests);
    b->setExpanded(true);
    EXPECT_EQ(b->childCount(), 3);
}

TEST_F(cTreeWidgetTest, ExpandingADeepGroupJoinsTheItemsThatExist) {
    source.rows = {{{"F", "M1", "d1"}},
                   {{"F", "M1", "d2"}},
                   {{"F", "M2", "d3"}},
                   {{"F", "M2", "d4"}},
                   {{"G", "M1", "d5"}}};
    make();
    ASSERT_TRUE(settle());
    QTreeWidgetItem* const f = widget->topLevelItem(0);
    ASSERT_EQ(f->childCount(), 1);
    f->setExpanded(true);
    ASSERT_EQ(f->childCount(), 2); // M1, then one row of M2
    QTreeWidgetItem* const m2 = f->child(1);
    EXPECT_EQ(m2->childCount(), 1);
    m2->setExpanded(true);
    EXPECT_EQ(m2->childCount(), 2);
    f->child(0)->setExpanded(true);
    EXPECT_EQ(f->child(0)->childCount(), 2);
    EXPECT_EQ(leaves(), (std::vector<int>{0, 1, 2, 3, 4}));
}

// A reload (a new current device sets a new view filter) shows the groups the user had opened,
// and the chip that was current, as far as the new tree still holds them.
TEST_F(cTreeWidgetTest, AReloadKeepsWhatTheUserOpened) {
    source.rows = {{{"F", "M1", "d1"}},
                   {{"F", "M1", "d2"}},
                   {{"F", "M2", "d3"}},
                   {{"G", "M1", "d4"}},
                   {{"H", "M3", "d5"}}};
    source.suits["VORTA"] = {0, 1, 2, 3};
    make();
    ASSERT_TRUE(settle());
    QTreeWidgetItem* const f = widget->topLevelItem(0);
    f->setExpanded(true);
    f->child(0)->setExpanded(true); // F/M1
    widget->topLevelItem(2)->setExpanded(true); // H, hidden by the filter below
    widget->setCurrentItem(f->child(0)->child(1)); // d2
    ASSERT_TRUE(widget->setViewFilter(ucs("VORTA")));
    ASSERT_TRUE(settle());
    ASSERT_EQ(widget->topLevelItemCount(), 2);
    QTreeWidgetItem* const shownF = widget->topLevelItem(0);
    EXPECT_TRUE(shownF->isExpanded());
    ASSERT_EQ(shownF->childCount(), 2);
    EXPECT_TRUE(shownF->child(0)->isExpanded());
    EXPECT_FALSE(shownF->child(1)->isExpanded()); // F/M2 was closed
    EXPECT_FALSE(widget->topLevelItem(1)->isExpanded()); // G was closed
    ASSERT_NE(widget->currentItem(), nullptr);
    EXPECT_EQ(widget->currentItem()->data(0, cDeviceTreeWidget::RoleDevId).toInt(), 1);
    // Back without the filter: H comes back closed, F stays open.
    ASSERT_TRUE(widget->setViewFilter(ucs("")));
    ASSERT_TRUE(settle());
    ASSERT_EQ(widget->topLevelItemCount(), 3);
    EXPECT_TRUE(widget->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(widget->topLevelItem(2)->isExpanded());
}

TEST_F(cTreeWidgetTest, ItemsAreFoundByTextExactlyAtTheTopAndIgnoringCaseBelow) {
    make(false);
    widget->addRow(row(0, {"Fam", "Maker", "x"}));
    widget->addRow(row(1, {"Fam", "MAKER", "y"}));
    widget->addRow(row(2, {"fam", "Maker", "z"}));
    // A row of one text is always a new leaf; later rows find the first item of the text.
    widget->addRow(row(3, {"Fam"}));
    widget->addRow(row(4, {"Fam", "maker", "w"}));
    widget->addRow(row(5, {}));
    ASSERT_EQ(widget->topLevelItemCount(), 3);
    const QTreeWidgetItem* const fam = widget->topLevelItem(0);
    EXPECT_EQ(fam->text(0).toStdString(), "Fam");
    ASSERT_EQ(fam->childCount(), 1);
    EXPECT_EQ(fam->child(0)->text(0).toStdString(), "Maker");
    EXPECT_EQ(fam->child(0)->childCount(), 3);
    EXPECT_EQ(widget->topLevelItem(1)->text(0).toStdString(), "fam");
    EXPECT_EQ(widget->topLevelItem(2)->text(0).toStdString(), "Fam");
    EXPECT_EQ(widget->topLevelItem(2)->data(0, cDeviceTreeWidget::RoleDevId).toInt(), 3);
    // Decoded texts, as Latin-1.
    widget->addRow(row(6, {"A__B^^C_D^E", "\xE9t\xE9"}));
    EXPECT_EQ(widget->topLevelItem(3)->text(0).toStdString(), "A...B/C D.E");
    EXPECT_EQ(widget->topLevelItem(3)->child(0)->text(0), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(widget->iconSize(), QSize(32, 22));
}

/// Writes a 32 x 32 PNG of one colour at path.
void writeIcon(const std::string& path, QColor colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

QRgb centre(const QIcon& icon) {
    return icon.isNull() ? 0 : icon.pixmap(QSize(32, 32)).toImage().pixel(16, 16);
}

TEST_F(cTreeWidgetTest, LeavesTakeTheFamilyIconOrTheirOwnWithTheDefaultBehind) {
    writeIcon(icons.path("V3.png"), Qt::red);
    writeIcon(icons.path("v5d.PNG"), Qt::blue);
    writeIcon(icons.path("MyChip.png"), Qt::green);
    writeIcon(icons.path("Maker.png"), Qt::yellow);
    make(false);
    const QRgb grey = qRgb(0xf0, 0xf0, 0xf0);
    struct cCase {
        const char* what;
        unsigned int mask;
        const char* icon;
        QRgb expected;
    } const cases[] = {
        {"bits 0 and 3: V3", 0x9, "", qRgb(255, 0, 0)},
        {"bit 3: V5D, found in any case", 0x8, "", qRgb(0, 0, 255)},
        {"bit 1: no V4 file, the default", 0x2, "MyChip", grey},
        {"no family bits: the row's icon", 0x10000, "MyChip", qRgb(0, 255, 0)},
        {"no family bits, unknown icon: the default", 0x10000, "None", grey},
    };
    int id = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        widget->addRow(row(id++, {"Maker", "chip"}, c.mask, c.icon));
        const QTreeWidgetItem* const maker = widget->topLevelItem(0);
        EXPECT_EQ(centre(maker->icon(0)), qRgb(255, 255, 0));
        const QTreeWidgetItem* const leaf = maker->child(maker->childCount() - 1);
        EXPECT_EQ(centre(leaf->icon(0)), c.expected);
        EXPECT_EQ(leaf->data(0, cDeviceTreeWidget::RoleMask).toUInt(), c.mask);
    }
}

TEST_F(cTreeWidgetTest, TheCurrentFilterOnlyGreysLeavesWhenNothingIsHidden) {
    source.rows = {{{"A", "a1"}}, {{"A", "a2"}}, {{"B", "b1"}}};
    source.suits["VORTA"] = {1, 2};
    make();
    ASSERT_TRUE(settle());
    widget->topLevelItem(0)->setExpanded(true);
    const int requests = source.requests;
    const QTreeWidgetItem* const first = widget->topLevelItem(0)->child(0);
    ASSERT_TRUE(widget->setCurrentFilter(ucs("VORTA")));
    EXPECT_FALSE(widget->scanWork().isStarted());
    EXPECT_FALSE(widget->reloadWork().isStarted());
    EXPECT_EQ(source.requests, requests);
    ASSERT_EQ(widget->topLevelItem(0)->child(0), first);
    EXPECT_FALSE(first->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(widget->topLevelItem(0)->child(1)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(widget->topLevelItem(1)->child(0)->flags() & Qt::ItemIsEnabled);
    ASSERT_TRUE(widget->setCurrentFilter(ucs("")));
    EXPECT_TRUE(first->flags() & Qt::ItemIsEnabled);
    // With a view filter set, a new current filter reloads, greying as rows come.
    ASSERT_TRUE(widget->setViewFilter(ucs("VORTA")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(leaves(), (std::vector<int>{1, 2}));
    ASSERT_TRUE(widget->setCurrentFilter(ucs("OTHER")));
    EXPECT_TRUE(widget->scanWork().isStarted());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(widget->topLevelItem(0)->child(0)->flags() & Qt::ItemIsEnabled);
}

TEST_F(cTreeWidgetTest, ALeafIsChosenByDoubleClickOrReturnAGroupNever) {
    source.rows = {{{"A", "a1"}}, {{"A", "a2"}}, {{"B", "b1"}}};
    make();
    ASSERT_TRUE(settle());
    QTreeWidgetItem* const group = widget->topLevelItem(1);
    widget->uiItemDoubleClicked(group, 0);
    widget->uiItemDoubleClicked(nullptr, 0);
    EXPECT_TRUE(source.selected.empty());
    Q_EMIT widget->itemDoubleClicked(group->child(0), 0);
    EXPECT_EQ(source.selected, std::vector<int>{2});
    // Keyboard: the arrows move, Return opens a leaf once; the group stays shut.
    widget->show();
    widget->setFocus();
    widget->setCurrentItem(widget->topLevelItem(0));
    QTest::keyClick(widget.get(), Qt::Key_Return);
    EXPECT_EQ(source.selected, std::vector<int>{2});
    QTest::keyClick(widget.get(), Qt::Key_Right); // expands A
    QTest::keyClick(widget.get(), Qt::Key_Down);
    QTest::keyClick(widget.get(), Qt::Key_Down);
    ASSERT_EQ(widget->currentItem()->text(0).toStdString(), "a2");
    QTest::keyClick(widget.get(), Qt::Key_Return);
    EXPECT_EQ(source.selected, (std::vector<int>{2, 1}));
    // Type-ahead finds an item by its first letters.
    QTest::keyClicks(widget.get(), "b");
    EXPECT_EQ(widget->currentItem()->text(0).toStdString(), "B");
}

TEST_F(cTreeWidgetTest, AFailingSourceStopsTheScanWithItsCauseLinked) {
    source.rows = {{{"A", "a1"}}};
    make();
    ASSERT_TRUE(settle());
    source.failRequests = true;
    widget->reload(); // started, not run: the test runs the step
    ASSERT_TRUE(widget->scanWork().isStarted());
    try {
        widget->scanStep();
        FAIL() << "no exception";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to display device tree completely!");
        ASSERT_NE(e.history(), nullptr);
        EXPECT_EQ(kovtest::exceptionText(*e.history()), "source broken");
    }
    EXPECT_FALSE(widget->scanWork().isStarted());
    EXPECT_FALSE(widget->reloadWork().isStarted());
}

TEST_F(cTreeWidgetTest, NoticesOfTheSourceReloadOrAddAFilteredRow) {
    source.rows = {{{"A", "a1"}}};
    source.suits["VORTA"] = {7};
    make();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(widget->setViewFilter(ucs("VORTA")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(widget->topLevelItemCount(), 0);
    source.sigDTUiNewDevice(0, row(6, {"X", "hidden"}));
    source.sigDTUiNewDevice(0, row(7, {"X", "shown"}));
    EXPECT_EQ(leaves(), std::vector<int>{7});
    source.suits["VORTA"] = {0};
    source.sigDTUiDeviceTreeChanged();
    ASSERT_TRUE(settle());
    EXPECT_EQ(leaves(), std::vector<int>{0});
}

/// The document manager's side of the document action interface: records the paths.
class cDocRequests : public cDocMgrActionProviderInterface {
public:
    piVoid sltNewDocumentByDevice(const kucs::cString& path) override {
        paths.push_back(path.ascii('?').c_str());
        return {};
    }
    std::vector<std::string> paths;
};

/// The path of item's texts from the top level down, joined by "/".
std::string pathOf(const QTreeWidgetItem* item) {
    std::string out = item->text(0).toStdString();
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        out = p->text(0).toStdString() + "/" + out;
    return out;
}

/// The child of parent (null: top level) with text; null when none.
QTreeWidgetItem* childNamed(QTreeWidget& tree, QTreeWidgetItem* parent, const std::string& text) {
    const int n = parent ? parent->childCount() : tree.topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem* const item = parent ? parent->child(i) : tree.topLevelItem(i);
        if (item->text(0).toStdString() == text)
            return item;
    }
    return nullptr;
}

TEST_F(cTreeWidgetTest, TheReaderOfTheChipDatabaseFillsTheTreeAndOpensTheChosenChip) {
    namespace fs = std::filesystem;
    fs::copy(KOV_CHIPDB_DIR, icons.path("db"), fs::copy_options::recursive);
    cDeviceTreeReader reader(app->componentMgr(), ucs(icons.path("db")), kucs::cString());
    cDocMgrActionManagerInterface actions;
    cDocRequests documents;
    actions.connect(documents);
    reader.setDocActions(&actions);
    reader.setSettings(false, false);
    widget = std::make_unique<cDeviceTreeWidget>(nullptr, app->componentMgr(),
                                                 ucs(KOV_CHIPDB_ICONS_DIR));
    widget->cDTUIManagerInterface::connect(reader);
    widget->sigDTUiRescan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.dtUiGetLoadingState(); }, 20000));
    ASSERT_TRUE(widget->setViewFilter(ucs("VORTA 3 V5P")));
    ASSERT_TRUE(settle());
    std::vector<std::string> families;
    for (int i = 0; i < widget->topLevelItemCount(); ++i)
        families.push_back(widget->topLevelItem(i)->text(0).toStdString());
    EXPECT_EQ(families, (std::vector<std::string>{"Eeprom", "Flash", "Mcu", "Pld"}));
    // Down to the demo chip, group by group.
    QTreeWidgetItem* item = nullptr;
    for (const char* text : {"Flash", "Demo", "DemoChip"}) {
        item = childNamed(*widget, item, text);
        ASSERT_NE(item, nullptr) << text;
        item->setExpanded(true);
    }
    // The package column of a chip without module.
    QTreeWidgetItem* const dip8 = childNamed(*widget, item, "DIP8  ");
    ASSERT_NE(dip8, nullptr);
    EXPECT_EQ(dip8->childCount(), 0);
    EXPECT_FALSE(dip8->icon(0).isNull());
    // Chips only for V3 programmers (and those whose first family item is all they have) are
    // hidden.
    QTreeWidgetItem* const eeprom = childNamed(*widget, nullptr, "Eeprom");
    eeprom->setExpanded(true);
    for (int i = 0; i < eeprom->childCount(); ++i)
        eeprom->child(i)->setExpanded(true);
    QTreeWidgetItem* const kestrel = childNamed(*widget, eeprom, "Kestrel");
    ASSERT_NE(kestrel, nullptr);
    EXPECT_EQ(childNamed(*widget, kestrel, "K24C16"), nullptr);
    EXPECT_NE(childNamed(*widget, kestrel, "K93C46"), nullptr);
    Q_EMIT widget->itemDoubleClicked(dip8, 0);
    ASSERT_EQ(documents.paths.size(), 1U) << pathOf(dip8);
    EXPECT_NE(documents.paths[0].find("mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA"),
              std::string::npos)
        << documents.paths[0];
}

} // namespace
