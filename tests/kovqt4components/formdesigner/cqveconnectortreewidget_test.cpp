// The property table filled from a view property set: topic header rows in first-appearance
// order, the widgets of each column, the current property, activation of rows, emptying,
// refills and sizes.
#include "../../kov_core/manualmainqueue.h"
#include "accesskeys.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwmodelchoosebutton.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwnameitem.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdvivoidproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdlabelviewproperties.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using kmva::cDVIAbstractProperty;

/// A set whose properties name the topics A, B, A; a model property, one that cannot be
/// bound and one of no kind the table knows.
class cTopicSet : public kmva::cDVAbstractStdDMViewProperties {
public:
    kstd::cAsciiString typeName() const override { return "TopicSet"; }
    void load(ksa::cAbstractDeserializer&) override {}
    void addProperties() override {
        addProperty(mFirst);
        addProperty(mSecond);
        addProperty(mThird);
        addProperty(mModel);
        addProperty(mFixed);
    }

    kmva::cDVIBoolProperty mFirst{0U, "First", "A", nullptr, "1", false};
    kmva::cDVIIntProperty mSecond{0U, "Second", "B", nullptr, "2", 5};
    kmva::cDVIBoolProperty mThird{0U, "Third", "A", nullptr, "3", true};
    kmva::cDVIModelProperty mModel{0U, "Model", "B", "bool", "The node"};
    kmva::cDVIVoidProperty mFixed{cDVIAbstractProperty::cNotBindable, "Clicked", "A", nullptr, "C"};
};

/// Records what the table announces, in order.
class cAnnouncements : public krmi::cConnectable {
public:
    piVoid selected(const kstd::cAsciiString& name) {
        events.push_back(std::string("selected ") + name.c_str());
        return {};
    }
    piVoid closed() {
        events.emplace_back("close");
        return {};
    }
    std::vector<std::string> events;
};

class cQVEConnectorTreeWidgetTest : public ::testing::Test {
protected:
    cQVEConnectorTreeWidgetTest() {
        set.addProperties();
        table.sigConnectorSelected.connect(krmi::slotCall(heard, &cAnnouncements::selected), 1);
        table.sigCloseEditors.connect(krmi::slotCall(heard, &cAnnouncements::closed), 1);
        table.resize(600, 400);
        table.show();
    }
    /// Column 0 of row r: the topic of a header row or the name of a property row.
    std::string rowName(int r) const {
        if (const auto* const title = qobject_cast<const QLabel*>(table.cellWidget(r, 0)))
            return "[" + title->text().toStdString() + "]";
        if (const auto* const name = qobject_cast<const cQPWNameItem*>(table.cellWidget(r, 0)))
            return name->property()->name().c_str();
        return "?";
    }
    std::vector<std::string> rowNames() const {
        std::vector<std::string> names;
        for (int r = 0; r < table.rowCount(); ++r)
            names.push_back(rowName(r));
        return names;
    }
    std::string className(int r, int c) const {
        const QWidget* const w = table.cellWidget(r, c);
        return w == nullptr ? "" : w->metaObject()->className();
    }

    kovtest::cManualMainQueue queue;
    // Before the table: the set outlives the widgets that edit it.
    cTopicSet set;
    cAnnouncements heard;
    cQVEConnectorTreeWidget table{nullptr};
};

TEST_F(cQVEConnectorTreeWidgetTest, TopicsGetHeaderRowsInFirstAppearanceOrder) {
    table.setProperties(&set);
    const std::vector<std::string> expected = {"[A]", "First",  "Third", "Clicked",
                                               "[B]", "Second", "Model"};
    EXPECT_EQ(rowNames(), expected);
    EXPECT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.properties(), &set);
    // Header rows: coloured, bold and ignored by activation.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(table.item(0, c)->background().color(), QColor(210, 230, 230));
        EXPECT_EQ(table.item(4, c)->background().color(), QColor(210, 230, 230));
        EXPECT_FALSE(table.item(1, c)->flags() & Qt::ItemIsEditable);
    }
    EXPECT_TRUE(table.cellWidget(0, 0)->font().bold());
    EXPECT_TRUE(table.horizontalHeader()->isHidden());
    EXPECT_TRUE(table.verticalHeader()->isHidden());
    EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(2), QHeaderView::Stretch);
}

TEST_F(cQVEConnectorTreeWidgetTest, EachColumnHoldsTheWidgetOfItsProperty) {
    table.setProperties(&set);
    struct cCase {
        int row;
        const char* item;
        const char* binding;
    };
    const cCase cases[] = {
        {1, "cQPWBoolItem", "cQPWModelChooseButton"},
        {5, "cQPWIntegerItem", "cQPWModelChooseButton"},
        // A model property: its chooser in column 1, nothing in column 2.
        {6, "cQPWModelChooseButton", ""},
        // No kind the table knows, and flag 0x400: both empty.
        {3, "", ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(rowName(c.row));
        EXPECT_EQ(className(c.row, 1), c.item);
        EXPECT_EQ(className(c.row, 2), c.binding);
    }
}

TEST_F(cQVEConnectorTreeWidgetTest, AfterAFillTheFirstPropertyIsCurrent) {
    table.setProperties(&set);
    EXPECT_EQ(std::string(table.currentPropertyName().c_str()), "First");
    EXPECT_TRUE(heard.events.empty());
}

TEST_F(cQVEConnectorTreeWidgetTest, PressingAPropertyCellSelectsThenClosesEditors) {
    table.setProperties(&set);
    const QRect cell = table.visualRect(table.model()->index(5, 2));
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, cell.center());
    const std::vector<std::string> expected = {"selected Second", "close"};
    EXPECT_EQ(heard.events, expected);
    EXPECT_EQ(std::string(table.currentPropertyName().c_str()), "Second");

    // A header row closes the editors only.
    heard.events.clear();
    table.sltCellActivated(4, 1);
    EXPECT_EQ(heard.events, std::vector<std::string>{"close"});
    EXPECT_EQ(std::string(table.currentPropertyName().c_str()), "Second");
}

TEST_F(cQVEConnectorTreeWidgetTest, NullEmptiesTheTable) {
    table.setProperties(&set);
    table.setProperties(nullptr);
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.columnCount(), 0);
    EXPECT_TRUE(table.currentPropertyName().empty());
    EXPECT_EQ(table.properties(), nullptr);
    // The widgets of the fill are gone at once: a broadcast reaches none of them.
    EXPECT_TRUE(table.findChildren<cQPWNameItem*>().isEmpty());
    table.sigUpdateInfo();
    table.sigCloseEditors();
}

TEST_F(cQVEConnectorTreeWidgetTest, ARefillReplacesTheRowsAndTheirConnections) {
    auto first = std::make_unique<cTopicSet>();
    first->addProperties();
    table.setProperties(first.get());
    kmva::cDVStdButtonViewProperties button(kmva::cDVStdButtonViewProperties::PushButton);
    button.addProperties();
    table.setProperties(&button);
    qsizetype listed = 0;
    for (const cDVIAbstractProperty* const p : button.properties())
        listed += p != nullptr ? 1 : 0;
    EXPECT_EQ(table.findChildren<cQPWNameItem*>().size(), listed);
    EXPECT_EQ(std::string(table.currentPropertyName().c_str()),
              (*button.properties().begin())->name().c_str());
    // The first set may go now: no widget of its fill hears a broadcast any more (the
    // sanitizer would see one read it).
    first.reset();
    table.refresh();
    table.sigCloseEditors();
    table.setProperties(nullptr);
}

TEST_F(cQVEConnectorTreeWidgetTest, SizesFollowTheCellWidgets) {
    table.setProperties(&set);
    for (int c = 0; c < 2; ++c) {
        int widest = 0;
        for (int r = 0; r < table.rowCount(); ++r) {
            if (const QWidget* const w = table.cellWidget(r, c))
                widest = std::max(widest, w->sizeHint().width());
        }
        EXPECT_EQ(table.columnWidth(c), widest) << c;
        EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(c), QHeaderView::Fixed);
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        int highest = 0;
        for (int c = 0; c < 2; ++c) {
            if (const QWidget* const w = table.cellWidget(r, c))
                highest = std::max(highest, w->sizeHint().height());
        }
        // Qt keeps a row at least at the header's minimum section size.
        EXPECT_EQ(table.rowHeight(r),
                  std::max(highest, table.verticalHeader()->minimumSectionSize()))
            << r;
    }
    EXPECT_TRUE(table.updatesEnabled());
}

// In German the table reads German around the property names: topics, help texts, the
// predefined values' texts, the values of flags, the default font, layout modes and an unset
// binding.
TEST_F(cQVEConnectorTreeWidgetTest, InGermanTopicsHelpAndValuesAreGerman) {
    const kaccesskeytest::cGermanTexts german;
    kmva::cDVStdLabelViewProperties label;
    label.addProperties();
    table.setProperties(&label);
    std::map<std::string, int> rows;
    for (int r = 0; r < table.rowCount(); ++r)
        rows[rowName(r)] = r;
    EXPECT_EQ(rows.count("[Modell]"), 1u);
    EXPECT_EQ(rows.count("[Ansicht]"), 1u);
    const auto shown = [&](const char* name, int column) {
        const QWidget* const cell = table.cellWidget(rows.at(name), column);
        const QLabel* const text = cell == nullptr ? nullptr : cell->findChild<QLabel*>();
        return text == nullptr ? std::string("?") : text->text().toStdString();
    };
    EXPECT_EQ(shown("ScaleWidth", 1), "Breite des Bildes (Standard).");
    EXPECT_EQ(shown("Scalable", 1), "falsch");
    EXPECT_EQ(shown("Model", 1), "nicht gesetzt");
    EXPECT_EQ(shown("FontHint", 1), "Standardschrift");
    EXPECT_EQ(shown("hLayout", 1), "Standard, 1");
    EXPECT_EQ(table.cellWidget(rows.at("Scalable"), 1)->findChild<QLabel*>()->toolTip().left(11),
              "Wenn wahr, ");
    table.setProperties(nullptr);
}

} // namespace
