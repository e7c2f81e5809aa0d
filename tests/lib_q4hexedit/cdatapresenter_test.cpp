// The presenters: values of the three organizations, typing, cursor offsets, the font of each
// shown byte (mapped, unmapped, past the end, hover, selection, attributes), frames, unmapping,
// and paints that read the buffer in runs.
#include "../gui/guitest.h"
#include "../kov_core/exceptiontext.h"
#include "hexviewtesthelpers.h"
#include "kov_core/std/cbugexception.h"
#include "lib_q4hexedit/cdatapresenter.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using hexviewtest::cView;
using hexviewtest::Organization;
using hexviewtest::showsText;

/// A buffer that counts the calls a paint must not make per byte.
class cCountingVM : public cVMM {
public:
    char getByte(std::uint32_t address) override {
        ++byteReads;
        return cVMM::getByte(address);
    }
    bool isByteMapped(std::uint32_t address) const override {
        ++mappedQueries;
        return cVMM::isByteMapped(address);
    }
    void getData(cVMMBlockRef& ref, std::uint32_t address, std::uint32_t size) override {
        ++blockReads;
        cVMM::getData(ref, address, size);
    }
    void resetCounts() { byteReads = mappedQueries = blockReads = 0; }

    int byteReads = 0;
    mutable int mappedQueries = 0;
    int blockReads = 0;
};

const cBitmapFont& fontOf(const cView& view, cDataViewConfig::Font font) {
    return view.config.font(font);
}

cDataPresenter& cellAt(cView& view, std::uint32_t address) {
    cDataPresenter* cell = view.layout.find(cDataPosition(address, 0), cDataPresenter::DataCell);
    if (cell == nullptr)
        throw std::runtime_error("no cell at the address");
    return *cell;
}

cDataPresenter& rowAt(cView& view, std::uint32_t address) {
    cDataPresenter* row = view.layout.find(cDataPosition(address, 0), cDataPresenter::TextRow);
    if (row == nullptr)
        throw std::runtime_error("no text row at the address");
    return *row;
}

TEST(cDataPresenterTest, SixteenBitCellShowsTheWordLowByteFirst) {
    cView view(Organization::Hex16);
    cVMM buffer;
    buffer.setByte(0x10, 0x34);
    buffer.setByte(0x11, 0x12);
    view.show(&buffer);
    cDataPresenter& cell = cellAt(view, 0x10);
    EXPECT_EQ(cell.start(), 0x10u);
    EXPECT_EQ(cell.cellBytes(), 2u);
    EXPECT_EQ(cell.value(), 0x1234u);
    const QImage painted = view.paint();
    EXPECT_TRUE(showsText(painted, cell.x() + 1, cell.y(),
                          fontOf(view, cDataViewConfig::FntContentNormal), "1234"));
}

TEST(cDataPresenterTest, TypingAHexDigitReplacesTheDigitUnderTheCursor) {
    struct {
        std::uint32_t address, bit;
        char key;
        bool accepted;
        unsigned char low, high;
    } const cases[] = {
        {0x10, 0, 'A', true, 0x34, 0xA2}, // 0xA234, written low byte first
        {0x10, 4, 'b', true, 0x34, 0x1B},
        {0x11, 0, 'C', true, 0xC4, 0x12}, // digit 2 as the formula counts it
        {0x11, 4, '0', true, 0x30, 0x12},
        {0x10, 0, 'g', false, 0x34, 0x12},
        {0x10, 0, 'G', false, 0x34, 0x12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        cView view(Organization::Hex16);
        cVMM buffer;
        buffer.setByte(0x10, 0x34);
        buffer.setByte(0x11, 0x12);
        view.show(&buffer);
        EXPECT_EQ(cellAt(view, 0x10).typeChar(cDataPosition(c.address, c.bit), c.key), c.accepted);
        EXPECT_EQ(static_cast<unsigned char>(buffer.getByte(0x10)), c.low);
        EXPECT_EQ(static_cast<unsigned char>(buffer.getByte(0x11)), c.high);
    }
}

TEST(cDataPresenterTest, EightBitAndTextTyping) {
    cView view(Organization::Hex8);
    cVMMPhysical physical;
    cVMMLogical window(physical, 0, 0x20);
    view.show(&window);
    cDataPresenter& cell = cellAt(view, 3);
    EXPECT_TRUE(cell.typeChar(cDataPosition(3, 4), 'f'));
    EXPECT_EQ(static_cast<unsigned char>(window.getByte(3)), 0x0F);
    EXPECT_TRUE(cell.isShown());
    EXPECT_EQ(cell.stepBits(), 4u);
    cDataPresenter& row = rowAt(view, 0x18);
    EXPECT_EQ(row.stepBits(), 8u);
    EXPECT_TRUE(row.typeChar(cDataPosition(0x1F, 0), 'z'));
    EXPECT_EQ(window.getByte(0x1F), 'z');
    // Past the window's end nothing is written.
    EXPECT_FALSE(row.typeChar(cDataPosition(0x20, 0), 'z'));
    EXPECT_FALSE(physical.isByteMapped(0x20));
}

TEST(cDataPresenterTest, HalfMappedWordIsDrawnInTheFontOfItsFirstByte) {
    cView view(Organization::Hex16);
    cVMM buffer;
    buffer.setByte(0x20, 0x01); // 0x21 stays unmapped
    buffer.setByte(0x31, 0x02); // 0x30 stays unmapped
    view.show(&buffer);
    const QImage painted = view.paint();
    cDataPresenter& mapped = cellAt(view, 0x20);
    EXPECT_TRUE(showsText(painted, mapped.x() + 1, mapped.y(),
                          fontOf(view, cDataViewConfig::FntContentNormal), "0001"));
    cDataPresenter& unmapped = cellAt(view, 0x30);
    EXPECT_TRUE(showsText(painted, unmapped.x() + 1, unmapped.y(),
                          fontOf(view, cDataViewConfig::FntContentUnmapped), "0200"));
}

TEST(cDataPresenterTest, CursorBarStandsUnderTheDigitOfItsPosition) {
    cView view(Organization::Hex16);
    cVMM buffer;
    buffer.setByte(0x10, 0x34);
    buffer.setByte(0x11, 0x12);
    view.show(&buffer);
    view.context.setCursor(cDataPosition(0x11, 4), cDataPresenter::DataCell);
    cDataPresenter& cell = cellAt(view, 0x10);
    EXPECT_EQ(cell.cursorOffset(), 3 * 11) << "the fourth digit";
    EXPECT_EQ(cell.cursorWidth(), 9);
    const QImage painted = view.paint();
    // Bar height 2 at the bottom of the glyph row: y + 16 - 2 - 2.
    const QColor red(255, 0, 0);
    EXPECT_EQ(painted.pixelColor(cell.x() + 33 + 2, cell.y() + 12), red);
    EXPECT_EQ(painted.pixelColor(cell.x() + 33 + 10, cell.y() + 13), red);
    EXPECT_NE(painted.pixelColor(cell.x() + 22 + 2, cell.y() + 12), red);
    EXPECT_NE(painted.pixelColor(cell.x() + 33 + 2, cell.y() + 11), red);
    // Blinking makes the bar 5 high.
    view.context.toggleBlink();
    EXPECT_EQ(view.paint().pixelColor(cell.x() + 33 + 2, cell.y() + 9), red);
    // The cursor in the text area: under the character of its byte.
    view.context.setCursor(cDataPosition(0x11, 0), cDataPresenter::TextRow);
    cDataPresenter& row = rowAt(view, 0x11);
    EXPECT_EQ(row.cursorOffset(), 11 * static_cast<int>(0x11 - row.start()));
}

TEST(cDataPresenterTest, RowAddressShowsTheCellNumber) {
    cView view(Organization::Hex16);
    cVMM buffer;
    view.show(&buffer);
    // Four columns of two bytes: row 4 starts at byte 0x20.
    const cDataViewHit row = view.layout.hitTest(10, 25 + 4 * 17 + 3);
    ASSERT_NE(row.presenter, nullptr);
    EXPECT_EQ(row.presenter->start(), 0x20u);
    EXPECT_EQ(row.presenter->value(), 0x10u);
    EXPECT_TRUE(showsText(view.paint(), 5 + 1, 25 + 4 * 17,
                          fontOf(view, cDataViewConfig::FntAddressesNormal), "00000010"));
}

TEST(cDataPresenterTest, JedecCellShowsFourFuses) {
    cView view(Organization::Jedec);
    cVMM buffer;
    const char fuses[] = {1, 0, 5, 0};
    buffer.setBlock(0, fuses, 4);
    view.show(&buffer);
    cDataPresenter& cell = cellAt(view, 0);
    EXPECT_EQ(cell.value(), 0x1010u);
    EXPECT_TRUE(showsText(view.paint(), cell.x() + 1, cell.y(),
                          fontOf(view, cDataViewConfig::FntContentNormal), "1010"));
    EXPECT_EQ(cell.stepBits(), 8u);
    EXPECT_TRUE(cell.typeChar(cDataPosition(2, 0), '0'));
    EXPECT_TRUE(cell.typeChar(cDataPosition(1, 0), '1'));
    EXPECT_FALSE(cell.typeChar(cDataPosition(3, 0), '2'));
    EXPECT_EQ(buffer.getByte(1), 1);
    EXPECT_EQ(buffer.getByte(2), 0);
    EXPECT_EQ(cell.value(), 0x1100u);
    view.context.setCursor(cDataPosition(3, 0), cDataPresenter::DataCell);
    EXPECT_EQ(cell.cursorOffset(), 33);
}

TEST(cDataPresenterTest, BytesPastTheLastMappedOneAndPastTheEnd) {
    cView view(Organization::Hex8);
    cVMMPhysical physical(static_cast<char>(0xFF));
    cVMMLogical window(physical, 0x100, 0x13);
    for (std::uint32_t a = 0; a < 10; ++a)
        window.setByte(a, static_cast<char>(a));
    view.show(&window);
    const QImage painted = view.paint();
    // 0x0C: unmapped inside the window: the uninitialised value in the unmapped font.
    cDataPresenter& unmapped = cellAt(view, 0x0C);
    EXPECT_EQ(unmapped.value(), 0xFFu);
    EXPECT_TRUE(showsText(painted, unmapped.x() + 1, unmapped.y(),
                          fontOf(view, cDataViewConfig::FntContentUnmapped), "FF"));
    cDataPresenter& mapped = cellAt(view, 0x09);
    EXPECT_TRUE(showsText(painted, mapped.x() + 1, mapped.y(),
                          fontOf(view, cDataViewConfig::FntContentNormal), "09"));
    // 0x13 is past the window: blank, as is the rest of the row.
    cDataPresenter& past = cellAt(view, 0x13);
    EXPECT_FALSE(past.isShown());
    const QRect rest(past.x(), past.y(), view.layout.dataArea().right() - past.x(), 16);
    EXPECT_TRUE(kovqttest::isUniform(painted.copy(rest)));
    // The text row of 0x10: three characters (0xFF has no ASCII character: "."), then blank.
    cDataPresenter& row = rowAt(view, 0x10);
    EXPECT_TRUE(showsText(painted, row.x(), row.y(),
                          fontOf(view, cDataViewConfig::FntContentUnmapped), "..."));
    EXPECT_TRUE(kovqttest::isUniform(painted.copy(row.x() + 3 * 11, row.y(), 4 * 11, 15)));
}

TEST(cDataPresenterTest, TheTextRowShowsPrintableAsciiAndADotForEveryOtherByte) {
    struct cCase {
        unsigned char byte;
        char shown;
    };
    const cCase cases[] = {{0x00, '.'}, {0x09, '.'}, {0x0A, '.'}, {0x1F, '.'}, {0x20, ' '},
                           {0x41, 'A'}, {0x7E, '~'}, {0x7F, '.'}, {0x80, '.'}, {0xA0, '.'},
                           {0xE9, '.'}, {0xFF, '.'}};
    cView view(Organization::Hex8);
    cVMMPhysical physical(static_cast<char>(0));
    cVMMLogical window(physical, 0, 0x10);
    std::string expected;
    for (std::uint32_t a = 0; a < std::size(cases); ++a) {
        window.setByte(a, static_cast<char>(cases[a].byte));
        expected += cases[a].shown;
    }
    view.show(&window);
    const QImage painted = view.paint();
    const cBitmapFont& font = fontOf(view, cDataViewConfig::FntContentNormal);
    for (std::uint32_t a = 0; a < expected.size(); ++a) {
        cDataPresenter& row = rowAt(view, a);
        const int x = row.x() + static_cast<int>(a - row.start()) * font.glyphWidth();
        EXPECT_TRUE(showsText(painted, x, row.y(), font, std::string(1, expected[a])))
            << "byte 0x" << std::hex << int{cases[a].byte};
    }
}

TEST(cDataPresenterTest, AttributeBytesSelectHighlightPairs) {
    cView view(Organization::Hex8);
    cVMM buffer;
    cVMM attributes;
    buffer.setByte(5, 0x55);
    attributes.setByte(5, 0x21);
    attributes.setByte(6, 0x03);
    view.show(&buffer, &attributes);
    const cDataViewConfig::tScheme& scheme = view.context.scheme();
    struct {
        std::uint32_t address;
        int pair;
    } const cases[] = {{5, 1}, {6, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const cBitmapFont& data = view.context.font(cellAt(view, c.address).span(), 0);
        EXPECT_EQ(data.foreground(), scheme[14 + 2 * c.pair]);
        EXPECT_EQ(data.background(), scheme[15 + 2 * c.pair]);
        cDataPresenter& row = rowAt(view, c.address);
        const cBitmapFont& text = view.context.font(row.span(), c.address - row.start());
        EXPECT_EQ(text.foreground(), scheme[14 + 2 * c.pair]);
        EXPECT_EQ(text.background(), scheme[15 + 2 * c.pair]);
    }
    // Pair 1 is green on #f0f0f0; the cell shows only those two colours.
    const QImage painted = view.paint();
    cDataPresenter& cell = cellAt(view, 5);
    const QImage glyphsOf5 = painted.copy(cell.x() + 1, cell.y(), 22, 15);
    std::set<QRgb> colours;
    for (int y = 0; y < glyphsOf5.height(); ++y)
        for (int x = 0; x < glyphsOf5.width(); ++x)
            colours.insert(glyphsOf5.pixel(x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{qRgb(0, 255, 0), qRgb(240, 240, 240)}));
    // Without an attribute byte the usual fonts apply; addresses never take attributes.
    EXPECT_EQ(&view.context.font(cellAt(view, 7).span(), 0),
              &fontOf(view, cDataViewConfig::FntContentUnmapped));
    attributes.setByte(0, 0x21);
    const cDataViewHit address = view.layout.hitTest(10, 30);
    EXPECT_EQ(&view.context.font(address.presenter->span(), 0),
              &fontOf(view, cDataViewConfig::FntAddressesNormal));
}

TEST(cDataPresenterTest, EachHighlightPairIsRecolouredOnce) {
    cView view(Organization::Hex8);
    cVMM buffer;
    cVMM attributes;
    for (std::uint32_t a = 0; a < 64; ++a)
        attributes.setByte(a, static_cast<char>(1 + a % 2));
    view.show(&buffer, &attributes);
    const qint64 pair1 = view.context.font(cellAt(view, 0).span(), 0).strip().cacheKey();
    const qint64 pair2 = view.context.font(cellAt(view, 1).span(), 0).strip().cacheKey();
    EXPECT_NE(pair1, pair2);
    (void)view.paint();
    EXPECT_EQ(view.context.font(cellAt(view, 2).span(), 0).strip().cacheKey(), pair1);
    EXPECT_EQ(view.context.font(cellAt(view, 3).span(), 0).strip().cacheKey(), pair2);
}

TEST(cDataPresenterTest, HoverAndSelectionUseTheSelectedFonts) {
    cView view(Organization::Hex8);
    cVMM buffer;
    for (std::uint32_t a = 0; a < 4; ++a)
        buffer.setByte(a, 1);
    view.show(&buffer);
    cDataViewContext& context = view.context;
    const auto font = [&](cDataPresenter& p, std::uint32_t offset) {
        return &context.font(p.span(), offset);
    };
    const cBitmapFont* normal = &fontOf(view, cDataViewConfig::FntContentNormal);
    const cBitmapFont* unmapped = &fontOf(view, cDataViewConfig::FntContentUnmapped);
    const cBitmapFont* selected = &fontOf(view, cDataViewConfig::FntContentNormalSelected);
    const cBitmapFont* unmappedSelected =
        &fontOf(view, cDataViewConfig::FntContentUnmappedSelected);
    cDataPresenter& row = rowAt(view, 0);

    context.setHover(cDataPresenter::DataCell, 1, cDataPosition(3, 0));
    EXPECT_EQ(font(cellAt(view, 3), 0), selected);
    EXPECT_EQ(font(cellAt(view, 2), 0), normal);
    EXPECT_EQ(font(row, 3), normal) << "the hover mark shows in its own area only";
    context.setCursor(cDataPosition(3, 0), cDataPresenter::DataCell);
    EXPECT_EQ(font(cellAt(view, 3), 0), normal) << "not under the cursor";
    context.hideCursor();
    context.clearHover();

    context.extendSelection(cDataPosition(5, 0), 1, cDataPresenter::DataCell);
    EXPECT_TRUE(context.extendSelection(cDataPosition(2, 0), 1, cDataPresenter::DataCell));
    EXPECT_FALSE(context.extendSelection(cDataPosition(2, 0), 1, cDataPresenter::DataCell));
    EXPECT_EQ(context.selectionLower(), cDataPosition(2, 0));
    EXPECT_EQ(context.selectionUpper(), cDataPosition(5, 0));
    EXPECT_EQ(font(cellAt(view, 1), 0), normal);
    EXPECT_EQ(font(cellAt(view, 2), 0), selected);
    EXPECT_EQ(font(cellAt(view, 5), 0), unmappedSelected);
    EXPECT_EQ(font(cellAt(view, 6), 0), unmapped);
    EXPECT_EQ(font(row, 4), unmappedSelected) << "the selection shows in both areas";
    context.clearSelection();
    EXPECT_EQ(font(cellAt(view, 2), 0), normal);
}

TEST(cDataPresenterTest, SpanCarriesKindBindingAndCellBytes) {
    struct {
        Organization organization;
        std::uint32_t cellBytes;
        bool text;
    } const cases[] = {{Organization::Hex8, 1, true},
                       {Organization::Hex16, 2, true},
                       {Organization::Jedec, 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.organization));
        cView view(c.organization);
        cVMM buffer;
        view.show(&buffer);
        cDataPresenter& cell = cellAt(view, 8);
        const cDataPresenterSpan data = cell.span();
        EXPECT_EQ(data.kind, cDataPresenter::DataCell);
        EXPECT_EQ(data.start, 8u);
        EXPECT_EQ(data.last, cell.last());
        EXPECT_EQ(data.cellBytes, c.cellBytes);
        EXPECT_EQ(data.buffer, &buffer);
        if (c.text) {
            // A text row's cell is the whole row.
            cDataPresenter& row = rowAt(view, 0);
            const cDataPresenterSpan text = row.span();
            EXPECT_EQ(text.kind, cDataPresenter::TextRow);
            EXPECT_EQ(text.cellBytes, static_cast<std::uint32_t>(row.digits()));
        }
        cell.unbind();
        EXPECT_EQ(cell.span().buffer, nullptr);
        EXPECT_EQ(&view.context.font(cell.span(), 0),
                  &fontOf(view, cDataViewConfig::FntContentNormal));
    }
}

TEST(cDataPresenterTest, CursorAnywhereInATextRowHidesItsHoverMark) {
    cView view(Organization::Hex8);
    cVMM buffer;
    for (std::uint32_t a = 0; a < 16; ++a)
        buffer.setByte(a, 1);
    view.show(&buffer);
    cDataPresenter& row = rowAt(view, 0);
    ASSERT_GE(row.digits(), 6);
    const cBitmapFont* selected = &fontOf(view, cDataViewConfig::FntContentNormalSelected);
    view.context.setHover(cDataPresenter::TextRow, 1, cDataPosition(row.start() + 3, 0));
    EXPECT_EQ(&view.context.font(row.span(), 3), selected);
    view.context.setCursor(cDataPosition(row.start() + 5, 0), cDataPresenter::TextRow);
    EXPECT_EQ(&view.context.font(row.span(), 3), &fontOf(view, cDataViewConfig::FntContentNormal));
}

TEST(cDataPresenterTest, SpanContainsItsCellUpToTheTopAddress) {
    struct {
        std::uint32_t start, cellBytes, address;
        bool contained;
    } const cases[] = {
        {0x10, 2, 0x10, true},
        {0x10, 2, 0x11, true},
        {0x10, 2, 0x12, false},
        {0x10, 2, 0x0F, false},
        {0x10, 0, 0x10, false}, // an address presenter holds no cell
        {0xFFFFFFFE, 2, 0xFFFFFFFF, true},
        {0xFFFFFFFE, 4, 0x00000001, false}, // the cell ends at the top, it does not wrap
        {0xFFFFFFFF, 4, 0xFFFFFFFF, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        cDataPresenterSpan span;
        span.start = c.start;
        span.cellBytes = c.cellBytes;
        EXPECT_EQ(span.contains(c.address), c.contained);
    }
}

TEST(cDataPresenterTest, FramesMarkTheCellInTheOtherArea) {
    cView view(Organization::Hex8);
    cVMM buffer;
    view.show(&buffer);
    const cDataViewConfig::tScheme& scheme = view.context.scheme();
    const QColor passive = scheme[cDataViewConfig::DataPresenterPassiveFrame];
    const QColor active = scheme[cDataViewConfig::DataPresenterActiveFrame];

    // The hover mark in the text area at byte 10 frames data cell 10 (passive).
    view.context.setHover(cDataPresenter::TextRow, 1, cDataPosition(10, 0));
    QImage painted = view.paint();
    cDataPresenter& cell = cellAt(view, 10);
    EXPECT_EQ(painted.pixelColor(cell.x() + 1, cell.y()), passive);
    EXPECT_EQ(painted.pixelColor(cell.x() + 1 + 24 - 3, cell.y() + 16 - 2), passive);
    view.context.clearHover();

    // The cursor in the data area at byte 11 frames its text character (active).
    view.context.setCursor(cDataPosition(11, 4), cDataPresenter::DataCell);
    painted = view.paint();
    cDataPresenter& row = rowAt(view, 11);
    const int left = row.x() + 3 * 11;
    EXPECT_EQ(painted.pixelColor(left, row.y()), active);
    EXPECT_EQ(painted.pixelColor(left + 10, row.y() + 14), active);
    EXPECT_NE(painted.pixelColor(left - 11, row.y()), active);
    cDataPresenter& own = cellAt(view, 11);
    EXPECT_EQ(painted.pixelColor(own.x() + 1, own.y()), active) << "the cursor's own cell";
}

TEST(cDataPresenterTest, UnmappingTakesTheWholeCell) {
    struct {
        Organization organization;
        bool text;
        std::uint32_t address;
        std::uint32_t first, count;
    } const cases[] = {
        {Organization::Hex8, false, 0x13, 0x13, 1},
        {Organization::Hex16, false, 0x13, 0x12, 2},
        {Organization::Jedec, false, 0x13, 0x10, 4},
        {Organization::Hex16, true, 0x13, 0x13, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        cView view(c.organization);
        cVMM buffer;
        for (std::uint32_t a = 0x0C; a < 0x1C; ++a)
            buffer.setByte(a, 1);
        view.show(&buffer);
        cDataPresenter& p = c.text ? rowAt(view, c.address) : cellAt(view, c.address);
        EXPECT_EQ(p.unmapCell(cDataPosition(c.address, 4)), c.first);
        for (std::uint32_t a = 0x0C; a < 0x1C; ++a)
            EXPECT_EQ(buffer.isByteMapped(a), a < c.first || a >= c.first + c.count) << a;
    }
    cView view(Organization::Hex8);
    cVMM buffer;
    view.show(&buffer);
    cDataPresenter& cell = cellAt(view, 0);
    view.layout.unbindAll();
    try {
        cell.unmapCell(cDataPosition(0, 0));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to unmap - no vmm!");
    }
}

TEST(cDataPresenterTest, PaintReadsTheBufferInRunsNotBytes) {
    for (const Organization organization :
         {Organization::Hex8, Organization::Hex16, Organization::Jedec}) {
        cView view(organization, QSize(1200, 800));
        cCountingVM buffer;
        cCountingVM attributes;
        std::vector<char> bytes(0x3000);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7);
        buffer.setBlock(0x0F00, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        attributes.setByte(0x1010, 2);
        view.show(&buffer, &attributes, 0x0E00 / view.layout.cellBytes());
        buffer.resetCounts();
        attributes.resetCounts();
        const QImage painted = view.paint();
        EXPECT_FALSE(kovqttest::isUniform(painted));
        EXPECT_EQ(buffer.byteReads, 0);
        EXPECT_EQ(buffer.mappedQueries, 0);
        EXPECT_EQ(attributes.byteReads, 0);
        EXPECT_EQ(attributes.mappedQueries, 0);
        // One run per page the view shows (4 KiB pages).
        const std::uint32_t shown =
            static_cast<std::uint32_t>(view.layout.rows()) * view.layout.rowBytes();
        EXPECT_LE(buffer.blockReads, static_cast<int>(shown / 4096 + 2));
        EXPECT_GE(buffer.blockReads, 1);
        // Outside a paint values come from the buffer again.
        (void)cellAt(view, 0x0F00).value();
        EXPECT_GT(buffer.byteReads, 0);
    }
}

} // namespace
