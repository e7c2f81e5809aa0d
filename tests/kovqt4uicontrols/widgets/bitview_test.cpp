// The bit view: its setup language and colour words, and the element: cells over the bits,
// clicks that toggle writable bits, the layout without header and footer, unreadable nodes
// and repaints on node changes.
#include "inputtesthelpers.h"
#include "kovqt4uicontrols/src/bitview/cqbitviewsetup.h"
#include "kovqt4uicontrols/src/colourtext/cqcolourtext.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

namespace {

using namespace kovviewtest;
using tAccess = cQBitViewCell::Access;

const char* const cExample2 = "#ffff00 #7f4f4f CKDIV8 : 7 : RW: \"Divide Clock by 8\";\n"
                              "CKOUT -rw- : 6 : RW;\n"
                              "SUT1 -rw- : 5 : RW;\n"
                              "#ff0000 SUT0 -ro- : 4 : \"only readable\";\n"
                              "CKSEL3 -rw- : 3 : RW;\n"
                              "CKSEL2 -rw- : 2 : RW;\n"
                              "CKSEL1 -rw- : 1 : RW;\n"
                              "CKSEL0 -rw- : 0 : RW;\n";

TEST(BitViewSetupTest, ExampleTwoGivesEightCells) {
    const std::vector<cQBitViewCell> cells = cQBitViewSetup::parse(cExample2);
    ASSERT_EQ(cells.size(), 8u);
    const cQBitViewCell& first = cells[0];
    EXPECT_EQ(first.name, "CKDIV8");
    EXPECT_EQ(first.header, "7");
    EXPECT_EQ(first.footer, "RW");
    EXPECT_EQ(first.fourth, "Divide Clock by 8"); // quoted: its blanks stay
    EXPECT_TRUE(first.hasTextColour);
    EXPECT_EQ(first.textColour, 0xFFFF00u);
    EXPECT_TRUE(first.hasCellColour);
    EXPECT_EQ(first.cellColour, 0x7F4F4Fu);
    const cQBitViewCell& sut0 = cells[3];
    EXPECT_EQ(sut0.name, "SUT0");
    EXPECT_EQ(sut0.access, tAccess::ReadOnly);
    EXPECT_EQ(sut0.textColour, 0xFF0000u);
    EXPECT_FALSE(sut0.hasCellColour);
    EXPECT_EQ(sut0.footer, "only readable");
    EXPECT_EQ(cells[1].access, tAccess::ReadWrite);
    EXPECT_EQ(cells[7].name, "CKSEL0");
}

TEST(BitViewSetupTest, EntriesAndWords) {
    const struct {
        const char* setup;
        std::vector<std::string> names;
        const char* why;
    } cases[] = {
        {"A;B;C;D", {"A", "B", "C"}, "an entry the text does not close is dropped"},
        {"A\rB\nC;", {"A", "B", "C"}, "line ends close entries"},
        {": 1;B;", {"B"}, "an entry without name is dropped"},
        {"A B\"c d\";", {"ABc d"}, "words join without separator"},
        {"\"x;y\nz\";", {"x;y\nz"}, "only the closing quote ends a quoted word"},
        {"\"open;", {}, "a quote that never closes swallows the rest"},
        {"#1 #2 #3 N;", {"N"}, "colour words are not text"},
        {"\"-rw-\" \"#1\";", {"-rw-#1"}, "quoted words are always text"},
        {"", {}, "nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> names;
        for (const cQBitViewCell& cell : cQBitViewSetup::parse(c.setup))
            names.push_back(cell.name);
        EXPECT_EQ(names, c.names);
    }
}

TEST(BitViewSetupTest, FieldsMarkerAndAccess) {
    const std::vector<cQBitViewCell> cells =
        cQBitViewSetup::parse("N / -wo- : h : f : x : dropped;M -ro- -rw-;");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].header, "h");
    EXPECT_EQ(cells[0].footer, "f");
    EXPECT_EQ(cells[0].fourth, "x");
    EXPECT_TRUE(cells[0].marker);
    EXPECT_EQ(cells[0].access, tAccess::WriteOnly);
    EXPECT_FALSE(cells[1].marker);
    EXPECT_EQ(cells[1].access, tAccess::ReadWrite); // the last access word wins
}

TEST(ColourTextTest, ReadsHexadecimalColours) {
    const struct {
        const char* text;
        std::uint32_t rgb;
    } cases[] = {
        {"FF0000", 0xFF0000},
        {"#00ff7f", 0x00FF7F},
        {"x123456", 0x123456},
        {"#", 0},
        {"", 0},
        {"7", 0}, // one character or none
        {"1234", 0x123400},
        {"12", 0x120000}, // shorter texts shifted
        {"#12", 0},
        {"GG0000", 0}, // "#" only dropped beyond 6 characters
        {"#11223344", 0x223344},
        {"#12345678901234567", 0}, // beyond 16 digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cQColourText::parse(c.text), c.rgb);
    }
}

/// Counts the paint events of a widget.
class cPaintCounter : public QObject {
public:
    explicit cPaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

/// The bit views of inputs.xui, each 818 × 90 pixels.
class BitViewElementTest : public cInputsTest {
protected:
    QWidget& view(const char* name) {
        QWidget& w = get<QWidget>(name);
        w.setFixedSize(818, 90);
        w.show();
        // Clicks hit the cells of the last paint.
        static_cast<void>(w.grab());
        return w;
    }
    /// Eight cells in 818 pixels: 100 wide, 102 apart, from x = 1.
    static QPoint cellCentre(int cell, int y) { return {1 + cell * 102 + 50, y}; }
    static void click(QWidget& w, QPoint p) { QTest::mouseClick(&w, Qt::LeftButton, {}, p); }
    static void move(QWidget& w, QPoint p) {
        QMouseEvent event(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    }
};

TEST_F(BitViewElementTest, LeftmostOfEightCellsIsBitSeven) {
    form();
    QWidget& bits = view("bits");
    // With header and footer each row is 30 pixels high: the body is y 30 to 59.
    click(bits, cellCentre(0, 45));
    EXPECT_EQ(d.bits.value(), 128);
    EXPECT_EQ(pendingSubmits("bits"), 1u);
    click(bits, cellCentre(7, 45));
    EXPECT_EQ(d.bits.value(), 129);
    click(bits, cellCentre(0, 45));
    EXPECT_EQ(d.bits.value(), 1);
    // Header and footer take no clicks.
    click(bits, cellCentre(1, 10));
    click(bits, cellCentre(1, 80));
    EXPECT_EQ(d.bits.value(), 1);
}

TEST_F(BitViewElementTest, ReadOnlyCellIgnoresHoverAndClicks) {
    form();
    QWidget& bits = view("bits");
    const QImage before = bits.grab().toImage();
    const QPoint sut0 = cellCentre(3, 35);
    move(bits, sut0);
    EXPECT_EQ(bits.grab().toImage(), before);
    click(bits, sut0);
    EXPECT_EQ(d.bits.value(), 0);
    // A writable cell lights up under the mouse.
    move(bits, cellCentre(2, 35));
    EXPECT_NE(bits.grab().toImage(), before);
}

TEST_F(BitViewElementTest, WithoutHeaderAndFooterTheBodyFillsTheHeightLessTwo) {
    form();
    // "A;B;C;D": three cells, the last entry is not closed. 818 pixels: 270 wide each.
    QWidget& plain = view("bitsPlain");
    const struct {
        int y;
        std::int64_t value;
    } cases[] = {{0, 0}, {1, 4}, {88, 4}, {89, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        d.bits = 0;
        click(plain, QPoint(100, c.y));
        EXPECT_EQ(d.bits.value(), c.value);
    }
}

TEST_F(BitViewElementTest, UnreadableNodePaintsZero) {
    form();
    QWidget& bits = view("bits");
    const QImage zero = bits.grab().toImage();
    d.bits = 255;
    EXPECT_NE(bits.grab().toImage(), zero);
    d.bits.properties().setReadable(false);
    EXPECT_EQ(bits.grab().toImage(), zero);
}

TEST_F(BitViewElementTest, EveryNodeChangeRepaints) {
    form();
    QWidget& bits = view("bits");
    mForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mForm.get()));
    click(bits, cellCentre(0, 45)); // written: 128
    QApplication::processEvents();
    const cPaintCounter counter(bits);
    // Back to the value it wrote itself, from elsewhere: both changes are painted.
    d.bits = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 5000));
    const int afterFirst = counter.paints;
    d.bits = 128;
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > afterFirst; }, 5000));
}

TEST_F(BitViewElementTest, NameThatFitsAtNoSizeIsNotDrawn) {
    form();
    QWidget& bits = get<QWidget>("bitsSetup"); // "Setup" bound to the node "setup"
    bits.setFixedSize(40, 30);
    auto picture = [&](const std::string& setup) {
        d.setup = kucs::cString(setup.c_str());
        return bits.grab().toImage();
    };
    const QImage fits = picture("W;");
    const QImage tooLong = picture(std::string(200, 'W') + ";");
    EXPECT_NE(tooLong, fits);
    // Another name that fits at no size: the same empty cell.
    EXPECT_EQ(picture(std::string(200, 'M') + ";"), tooLong);
    EXPECT_EQ(picture("W;"), fits);
}

using BitViewWithoutModelTest = cViewPluginTest;

TEST_F(BitViewWithoutModelTest, StaysEnabledAndOnlyRepaints) {
    const kstd::tAutoPtr<cKQ4AppWidget> form = dialog("inputs.xui");
    auto* const bits = element<QWidget>(*form, "bits");
    ASSERT_NE(bits, nullptr);
    bits->setFixedSize(818, 90);
    const QImage before = bits->grab().toImage();
    QTest::mouseClick(bits, Qt::LeftButton, {}, QPoint(51, 45));
    EXPECT_TRUE(bits->isEnabled());
    EXPECT_EQ(bits->grab().toImage(), before);
    // The node comes later: the view binds and writes.
    cInputsModel later(root, "Dev");
    QTest::mouseClick(bits, Qt::LeftButton, {}, QPoint(51, 45));
    EXPECT_EQ(later.bits.value(), 128);
}

} // namespace
