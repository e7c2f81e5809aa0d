// The hex view's layout: fitting each organization into a size, binding rows to the buffer,
// hit tests, finding the presenter of a position, and presenters reused across sizes.
#include "../gui/guitest.h"
#include "../kov_core/exceptiontext.h"
#include "hexviewtesthelpers.h"
#include "kov_core/std/cbugexception.h"
#include "lib_q4hexedit/cdatapresenter.h"
#include "lib_q4hexedit/cdatapresenteraddr.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <gtest/gtest.h>

namespace {

using hexviewtest::cView;
using hexviewtest::Organization;

TEST(cDataViewLayoutTest, EightBitLayoutOf600By300) {
    cView view(Organization::Hex8, QSize(600, 300));
    const cDataViewGeometry& g = view.layout.geometry();
    EXPECT_EQ(g.rows, 16);
    EXPECT_EQ(g.columns, 8);
    EXPECT_EQ(g.addressOrigin, QPoint(5, 25));
    EXPECT_EQ(g.headerOrigin, QPoint(100, 4));
    EXPECT_EQ(g.dataOrigin, QPoint(100, 25));
    EXPECT_EQ(g.dataColumnPitch, 27);
    EXPECT_EQ(g.dataRowPitch, 17);
    EXPECT_EQ(g.addressPitch, 17);
    EXPECT_EQ(g.headerPitch, 27);
    EXPECT_EQ(g.textOrigin, QPoint(489, 25));
    EXPECT_EQ(g.textWidth, 88);
    EXPECT_EQ(g.textArea, QRect(489, 25, 86, 16 * 16 + 15));
    EXPECT_EQ(g.dataArea, QRect(100, 25, 8 * 24 + 7 * 3, 16 * 16 + 15));
    EXPECT_EQ(g.addressArea, QRect(5, 25, 90, 16 * 16 + 15));
    EXPECT_EQ(g.headerArea, QRect(100, 4, 8 * 24 + 7 * 3, 16));
    EXPECT_EQ(view.layout.cellBytes(), 1u);
    EXPECT_EQ(view.layout.rowBytes(), 8u);
}

TEST(cDataViewLayoutTest, ColumnsRoundDownToAPowerOfTwo) {
    // With the default fonts the width left is W - 132 and a byte column takes 38 pixels
    // (text 11 + spacing 3 + cell 24); a JEDEC column takes 49 (no text share).
    struct {
        Organization organization;
        int width, columns;
    } const cases[] = {
        {Organization::Hex8, 132 + 38 * 16 - 1, 8}, // room for 15 columns
        {Organization::Hex8, 132 + 38 * 16, 16},    // room for 16
        {Organization::Hex8, 132 + 38, 1},
        {Organization::Hex8, 132 + 37, 0},        // not one column: no layout
        {Organization::Hex16, 600, 4},            // 468 / (22 + 3 + 46) = 6
        {Organization::Jedec, 600, 8},            // 468 / 49 = 9
        {Organization::Jedec, 132 + 49 * 16, 16}, // with a text share it would be 8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        cView view(c.organization, QSize(c.width, 300));
        EXPECT_EQ(view.layout.columns(), c.columns);
        EXPECT_EQ(view.layout.rows(), c.columns == 0 ? 0 : 16);
    }
}

TEST(cDataViewLayoutTest, TooSmallLeavesTheGeometryZero) {
    cView view(Organization::Hex8, QSize(600, 61));
    EXPECT_EQ(view.layout.rows(), 2) << "one full row fits, one partly";
    EXPECT_FALSE(view.layout.relayout(QSize(600, 60)));
    EXPECT_EQ(view.layout.rows(), 0);
    EXPECT_EQ(view.layout.columns(), 0);
    EXPECT_TRUE(view.layout.dataArea().isNull());
    EXPECT_EQ(view.layout.hitTest(120, 30).presenter, nullptr);
    EXPECT_EQ(view.layout.find(cDataPosition(0, 0), cDataPresenter::DataCell), nullptr);
    cVMM buffer;
    buffer.setByte(0, 1);
    view.show(&buffer);
    EXPECT_TRUE(kovqttest::isUniform(view.paint())) << "only the background";
}

TEST(cDataViewLayoutTest, JedecHasNoTextColumn) {
    cView view(Organization::Jedec);
    EXPECT_TRUE(view.layout.textArea().isEmpty());
    EXPECT_EQ(view.layout.cellBytes(), 4u);
    EXPECT_EQ(view.layout.geometry().headerPitch, 46 + 3) << "the wider data cell sets it";
    EXPECT_EQ(view.layout.find(cDataPosition(0, 0), cDataPresenter::TextRow), nullptr);
    EXPECT_EQ(view.layout.verticalSide(30), 0);
}

TEST(cDataViewLayoutTest, LayoutWithoutTemplateIsABug) {
    cDataViewState state;
    try {
        cDataViewLayout layout(kstd::tAutoPtr<cAbstractDataViewLayout>(), state);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Attempt to create cDataViewLayout without valid layout template!");
    }
}

/// A template with only a row address column: no grid of cells.
class cAddressOnlyTemplate : public cAbstractDataViewLayout {
public:
    explicit cAddressOnlyTemplate(cDataViewContext& context) : cAbstractDataViewLayout(context) {
        setPrototypes(kstd::tAutoPtr<cDataPresenter>(),
                      kstd::tAutoPtr<cDataPresenter>(new cDataPresenterAddr32(0, 0, &context)),
                      kstd::tAutoPtr<cDataPresenter>(), kstd::tAutoPtr<cDataPresenter>());
    }
    const char* name() const override { return "addresses"; }
};

TEST(cDataViewLayoutTest, TemplateWithoutDataPrototypeHasNoGrid) {
    const cDataViewConfig config;
    cDataViewContext context(config);
    cDataViewState state;
    cDataViewLayout layout(
        kstd::tAutoPtr<cAbstractDataViewLayout>(new cAddressOnlyTemplate(context)), state);
    EXPECT_FALSE(layout.relayout(QSize(600, 300)));
    EXPECT_EQ(layout.columns(), 0);
    try {
        (void)layout.cellBytes();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No grid presenter! (Layout-Bug!");
    }
}

TEST(cDataViewLayoutTest, BindsRowsFromTheFirstCell) {
    cView view(Organization::Hex16);
    cVMM buffer;
    view.show(&buffer, nullptr, 3);
    // Cell 3 of two bytes each: the rows start at bytes 6, 6 + 8, ...; row addresses show
    // cell numbers, headers the column index.
    cDataViewHit row = view.layout.hitTest(10, 25 + 17);
    ASSERT_NE(row.presenter, nullptr);
    EXPECT_EQ(row.kind, cDataPresenter::RowAddress);
    EXPECT_EQ(row.presenter->start(), 6u + 8u);
    EXPECT_EQ(row.presenter->value(), 7u);
    cDataViewHit header = view.layout.hitTest(view.layout.geometry().headerOrigin.x() + 1 + 49, 6);
    ASSERT_NE(header.presenter, nullptr);
    EXPECT_EQ(header.kind, cDataPresenter::RowAddress) << "four-digit headers report kind 1";
    EXPECT_EQ(header.presenter->value(), 1u);
    cDataPresenter* cell = view.layout.find(cDataPosition(6 + 8 + 2, 4), cDataPresenter::DataCell);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->start(), 16u);
    cDataPresenter* text = view.layout.find(cDataPosition(17, 0), cDataPresenter::TextRow);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->start(), 14u);
    EXPECT_EQ(text->digits(), 8);
    EXPECT_EQ(view.layout.find(cDataPosition(5, 0), cDataPresenter::DataCell), nullptr);
    EXPECT_EQ(view.layout.find(cDataPosition(6, 0), cDataPresenter::RowAddress), nullptr);
}

TEST(cDataViewLayoutTest, RowsPastTheTopOfTheSpaceStayUnbound) {
    cView view(Organization::Hex8);
    cVMM buffer;
    buffer.setByte(0xFFFFFFFF, 0x5A);
    buffer.setByte(0, 0x11);
    // The first row holds the last 8 bytes of the space; the rows after it would wrap to 0.
    view.show(&buffer, nullptr, 0xFFFFFFF8);
    cDataPresenter* last = view.layout.find(cDataPosition(0xFFFFFFFF, 0), cDataPresenter::DataCell);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->value(), 0x5Au);
    EXPECT_EQ(view.layout.find(cDataPosition(0, 0), cDataPresenter::DataCell), nullptr);
    const cDataViewHit second = view.layout.hitTest(110, 25 + 17 + 5);
    ASSERT_NE(second.presenter, nullptr);
    EXPECT_FALSE(second.presenter->isBound());
    EXPECT_FALSE(second.presenter->isShown());
    // The painted view has nothing in the second row.
    const QImage painted = view.paint();
    const QColor area = view.context.scheme()[cDataViewConfig::DataViewBackground];
    const QImage secondRow =
        painted.copy(view.layout.dataArea().left(), 25 + 17, view.layout.dataArea().width(), 16);
    EXPECT_TRUE(kovqttest::isUniform(secondRow));
    EXPECT_EQ(secondRow.pixelColor(3, 3), area);
    EXPECT_FALSE(kovqttest::isUniform(
        painted.copy(view.layout.dataArea().left(), 25, view.layout.dataArea().width(), 16)));
}

TEST(cDataViewLayoutTest, HitTestFindsTheCharacterUnderThePoint) {
    cView view(Organization::Hex8);
    cVMM buffer;
    view.show(&buffer);
    const cDataViewGeometry& g = view.layout.geometry();
    struct {
        const char* name;
        int x, y;
        int kind;
        std::uint32_t address, bit;
    } const cases[] = {
        {"first digit of cell 0", 100 + 1 + 3, 30, cDataPresenter::DataCell, 0, 0},
        {"second digit of cell 9", 100 + 27 + 1 + 11 + 3, 25 + 17 + 5, cDataPresenter::DataCell, 9,
         4},
        {"left edge of a cell", 100 + 27, 30, cDataPresenter::DataCell, 1, 0},
        {"text character 5 of row 2", 489 + 5 * 11 + 4, 25 + 2 * 17 + 3, cDataPresenter::TextRow,
         16 + 5, 0},
        // Address presenters step 4 bits per character like hex cells.
        {"row address 3", 20, 25 + 3 * 17 + 2, cDataPresenter::RowAddress, 24, 4},
        {"column header 2", 100 + 2 * 27 + 4, 8, cDataPresenter::ColumnHeader, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cDataViewHit hit = view.layout.hitTest(c.x, c.y);
        ASSERT_NE(hit.presenter, nullptr);
        EXPECT_EQ(hit.kind, c.kind);
        EXPECT_EQ(hit.position, cDataPosition(c.address, c.bit));
    }
    EXPECT_EQ(view.layout.hitTest(2, 2).presenter, nullptr) << "the corner";
    EXPECT_EQ(view.layout.hitTest(400, 30).presenter, nullptr) << "between data and text";
    EXPECT_EQ(view.layout.verticalSide(g.dataArea.top() - 1), -1);
    EXPECT_EQ(view.layout.verticalSide(g.dataArea.top()), 0);
    EXPECT_EQ(view.layout.verticalSide(g.dataArea.bottom()), 0);
    EXPECT_EQ(view.layout.verticalSide(g.dataArea.bottom() + 1), 1);
}

TEST(cDataViewLayoutTest, PresentersAreReusedAcrossSizes) {
    cView view(Organization::Hex8, QSize(900, 500));
    cVMM buffer;
    view.show(&buffer);
    cDataPresenter* first = view.layout.hitTest(104, 30).presenter;
    cDataPresenter* far = view.layout.find(cDataPosition(200, 0), cDataPresenter::DataCell);
    ASSERT_NE(far, nullptr);
    view.layout.relayout(QSize(300, 200));
    view.layout.bindAll();
    EXPECT_EQ(view.layout.hitTest(104, 30).presenter, first);
    EXPECT_EQ(view.layout.find(cDataPosition(200, 0), cDataPresenter::DataCell), nullptr);
    view.layout.relayout(QSize(900, 500));
    view.layout.bindAll();
    EXPECT_EQ(view.layout.find(cDataPosition(200, 0), cDataPresenter::DataCell), far);
    view.layout.unbindAll();
    EXPECT_FALSE(first->isBound());
    EXPECT_EQ(first->buffer(), nullptr);
}

TEST(cDataViewLayoutTest, WindowsShowTheirOwnAddressesUpToTheirSize) {
    cView view(Organization::Hex8);
    cVMM physical;
    physical.setByte(0x1000, 0x42);
    physical.setByte(0x1009, 0x43);
    cVMMLogical window(physical, 0x1000, 10);
    view.show(&window);
    cDataPresenter* zero = view.layout.find(cDataPosition(0, 0), cDataPresenter::DataCell);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->value(), 0x42u);
    cDataPresenter* nine = view.layout.find(cDataPosition(9, 0), cDataPresenter::DataCell);
    ASSERT_NE(nine, nullptr);
    EXPECT_TRUE(nine->isShown());
    EXPECT_EQ(nine->value(), 0x43u);
    cDataPresenter* ten = view.layout.find(cDataPosition(10, 0), cDataPresenter::DataCell);
    ASSERT_NE(ten, nullptr);
    EXPECT_FALSE(ten->isShown());
    // An empty window shows nothing.
    cVMMLogical empty(physical, 0x1000, 0);
    view.show(&empty);
    EXPECT_FALSE(view.layout.find(cDataPosition(0, 0), cDataPresenter::DataCell)->isShown());
}

} // namespace
