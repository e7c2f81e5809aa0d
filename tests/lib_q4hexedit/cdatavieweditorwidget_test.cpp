// The hex editor and content widgets on the offscreen platform: keys, typing and unmapping,
// undo and redo,
// scroll bars, wheel and drag scrolling, selection, and buffers that go away.
#include "hexviewtesthelpers.h"
#include "lib_q4hexedit/cdatapresenter.h"
#include "lib_q4hexedit/cdataviewcontentwidget.h"
#include "lib_q4hexedit/cdatavieweditorwidget.h"
#include "lib_q4hexedit/cdataviewlayout.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "kov_core/std/tautoptr.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using hexviewtest::makeTemplate;
using hexviewtest::Organization;

constexpr int cData = cDataPresenter::DataCell;
constexpr int cText = cDataPresenter::TextRow;

/// An editor over a window of size bytes onto a physical buffer, the window's bytes all
/// mapped with their address's low byte unless told otherwise.
class cEditorFixture : public ::testing::Test {
protected:
    void open(Organization organization, std::uint32_t size, bool fill = true,
              QSize widgetSize = QSize(640, 360)) {
        window = std::make_unique<cVMMLogical>(buffer, 0, size);
        for (std::uint32_t a = 0; fill && a < size; ++a)
            buffer.setByte(a, static_cast<char>(a));
        editor.resize(widgetSize);
        editor.show();
        cDataViewState state;
        state.buffer = window.get();
        content().attach(state, makeTemplate(organization, content().context()));
    }
    cDataViewContentWidget& content() { return editor.contentWidget(); }
    cDataViewLayout& layout() { return content().layout(); }
    const cDataPosition& cursor() { return content().context().cursorPosition(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&editor, k, modifiers);
    }
    std::uint8_t byte(std::uint32_t a) { return static_cast<std::uint8_t>(window->getByte(a)); }
    /// The centre of the data cell that holds address (which must be on screen).
    QPoint cellPoint(std::uint32_t address, int kind = cData) {
        cDataPresenter* p = layout().find(cDataPosition(address, 0), kind);
        EXPECT_NE(p, nullptr);
        return p ? p->rect().center() : QPoint();
    }
    void sendMouse(QEvent::Type type, QPoint point, Qt::MouseButton button,
                   Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, QPointF(point), content().mapToGlobal(QPointF(point)), button,
                          buttons, modifiers);
        QApplication::sendEvent(&content(), &event);
    }

    cVMM buffer;
    std::unique_ptr<cVMMLogical> window;
    cDataViewEditorWidget editor;
};

TEST_F(cEditorFixture, CursorKeysStopAtTheBufferEnds) {
    open(Organization::Hex8, 0x1000);
    const std::uint32_t rowBytes = layout().rowBytes();
    const std::uint32_t page = rowBytes * static_cast<std::uint32_t>(layout().rows());
    ASSERT_GT(rowBytes, 0u);

    content().moveCursor(cDataPosition(0xFFF, 4), cData, false);
    key(Qt::Key_Right);
    EXPECT_EQ(cursor(), cDataPosition(0xFFF, 0)) << "past the last byte the cursor is clamped";

    content().moveCursor(cDataPosition(0, 0), cData, false);
    key(Qt::Key_Left);
    key(Qt::Key_Up);
    EXPECT_EQ(cursor(), cDataPosition(0, 0));

    struct {
        cDataPosition from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        cDataPosition to;
    } const cases[] = {
        {{0x10, 4}, Qt::Key_Left, Qt::NoModifier, {0x10, 0}},
        {{0x10, 0}, Qt::Key_Left, Qt::NoModifier, {0xF, 4}},
        {{0x10, 4}, Qt::Key_Left, Qt::ControlModifier, {0xF, 4}},
        {{0x10, 0}, Qt::Key_Right, Qt::ControlModifier, {0x11, 0}},
        {{rowBytes + 3, 4}, Qt::Key_Up, Qt::NoModifier, {3, 4}},
        {{3, 0}, Qt::Key_Down, Qt::NoModifier, {rowBytes + 3, 0}},
        {{page - 1, 0}, Qt::Key_PageUp, Qt::NoModifier, {0, 0}},
        {{page + 5, 0}, Qt::Key_PageUp, Qt::NoModifier, {5, 0}},
        {{5, 0}, Qt::Key_PageDown, Qt::NoModifier, {page + 5, 0}},
        {{0xFF0, 0}, Qt::Key_PageDown, Qt::NoModifier, {0xFFF, 0}},
        {{0xFFF - rowBytes / 2, 0}, Qt::Key_Down, Qt::NoModifier, {0xFFF, 0}},
        {{rowBytes + 3, 4}, Qt::Key_Home, Qt::NoModifier, {rowBytes, 0}},
        {{rowBytes + 3, 4}, Qt::Key_End, Qt::NoModifier, {2 * rowBytes - 1, 0}},
        {{rowBytes + 3, 4}, Qt::Key_A, Qt::ControlModifier, {rowBytes, 0}},
        {{rowBytes + 3, 4}, Qt::Key_E, Qt::ControlModifier, {2 * rowBytes - 1, 0}},
        {{0x800, 4}, Qt::Key_Home, Qt::ControlModifier, {0, 0}},
        {{0x10, 4}, Qt::Key_End, Qt::ControlModifier, {0xFFF, 0}},
    };
    for (const auto& c : cases) {
        content().moveCursor(c.from, cData, false);
        key(c.key, c.modifiers);
        EXPECT_EQ(cursor().address(), c.to.address()) << "key " << c.key << " from "
                                                      << c.from.address();
        EXPECT_EQ(cursor().bit(), c.to.bit()) << "key " << c.key;
        EXPECT_TRUE(content().context().cursorVisible());
        EXPECT_NE(layout().find(cursor(), cData), nullptr) << "the cursor is scrolled into view";
    }
}

TEST_F(cEditorFixture, AltSwitchesBetweenDataAndText) {
    open(Organization::Hex8, 0x100);
    content().moveCursor(cDataPosition(7, 0), cData, false);
    key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(content().context().cursorKind(), cText);
    EXPECT_EQ(cursor(), cDataPosition(7, 0));
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(content().context().cursorKind(), cData);
}

TEST_F(cEditorFixture, TypingWritesDigitsAndIgnoresOtherLetters) {
    open(Organization::Hex8, 0x100);
    content().moveCursor(cDataPosition(0x20, 0), cData, false);
    key(Qt::Key_G);
    key(Qt::Key_G, Qt::ShiftModifier);
    EXPECT_EQ(byte(0x20), 0x20);
    EXPECT_EQ(cursor(), cDataPosition(0x20, 0));
    key(Qt::Key_B);
    EXPECT_EQ(byte(0x20), 0xB0);
    EXPECT_EQ(cursor(), cDataPosition(0x20, 4));
    key(Qt::Key_7);
    EXPECT_EQ(byte(0x20), 0xB7);
    EXPECT_EQ(cursor(), cDataPosition(0x21, 0));

    // The text area takes characters, upper case with Shift.
    content().moveCursor(cDataPosition(0x30, 0), cText, false);
    key(Qt::Key_Q, Qt::ShiftModifier);
    key(Qt::Key_Q);
    EXPECT_EQ(byte(0x30), 'Q');
    EXPECT_EQ(byte(0x31), 'q');
    EXPECT_EQ(cursor(), cDataPosition(0x32, 0));
}

TEST_F(cEditorFixture, SixteenBitCellsFillFromTheLeft) {
    open(Organization::Hex16, 0x100);
    content().moveCursor(cDataPosition(0x10, 0), cData, false);
    for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4})
        key(k);
    EXPECT_EQ(byte(0x10), 0x34);
    EXPECT_EQ(byte(0x11), 0x12);
    EXPECT_EQ(cursor(), cDataPosition(0x12, 0));
}

TEST_F(cEditorFixture, BackspaceAndDeleteUnmapWholeCells) {
    struct {
        Organization organization;
        int kind;
        std::uint32_t cellBytes;
    } const cases[] = {
        {Organization::Hex8, cData, 1},
        {Organization::Hex16, cData, 2},
        {Organization::Jedec, cData, 4},
        {Organization::Hex8, cText, 1},
    };
    for (const auto& c : cases) {
        open(c.organization, 0x100);
        // The cursor just after the cell at 8: Backspace unmaps that cell.
        content().moveCursor(cDataPosition(8 + c.cellBytes, 0), c.kind, false);
        key(Qt::Key_Backspace);
        for (std::uint32_t a = 6; a < 8 + 2 * c.cellBytes; ++a)
            EXPECT_EQ(window->isByteMapped(a), a < 8 || a >= 8 + c.cellBytes)
                << "cell bytes " << c.cellBytes << ", address " << a;
        EXPECT_EQ(cursor(), cDataPosition(8, 0));
        content().moveCursor(cDataPosition(0x40 + c.cellBytes - 1, 0), c.kind, false);
        key(Qt::Key_Delete);
        for (std::uint32_t a = 0x40; a < 0x40 + c.cellBytes; ++a)
            EXPECT_FALSE(window->isByteMapped(a));
        EXPECT_TRUE(window->isByteMapped(0x40 + c.cellBytes));
        EXPECT_EQ(cursor(), cDataPosition(0x40, 0));
        content().moveCursor(cDataPosition(0, 0), c.kind, false);
        key(Qt::Key_Backspace);
        EXPECT_TRUE(window->isByteMapped(0)) << "nothing before address 0";
        buffer.unmapAll();
    }
}

TEST_F(cEditorFixture, CtrlZUndoesTypedCellsAndCtrlYRedoesThem) {
    // Per organization: the keys typed at 0x20, the cells' bytes they leave.
    struct {
        Organization organization;
        std::vector<Qt::Key> keys;
        std::vector<std::uint8_t> typed;
    } const cases[] = {
        {Organization::Hex8, {Qt::Key_B, Qt::Key_7, Qt::Key_0, Qt::Key_1}, {0xB7, 0x01}},
        {Organization::Hex16, {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4}, {0x34, 0x12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.organization));
        open(c.organization, 0x100);
        content().moveCursor(cDataPosition(0x20, 0), cData, false);
        for (Qt::Key k : c.keys)
            key(k);
        // Delete takes the cell after them away.
        key(Qt::Key_Delete);
        const std::uint32_t gone = cursor().address();
        EXPECT_FALSE(window->isByteMapped(gone));
        const std::size_t steps = editor.history().doneSteps();
        EXPECT_EQ(steps, c.organization == Organization::Hex8 ? 3u : 2u) << "a step per cell";
        for (std::size_t i = 0; i < steps; ++i)
            key(Qt::Key_Z, Qt::ControlModifier);
        for (std::uint32_t a = 0x20; a < 0x24; ++a)
            EXPECT_EQ(byte(a), a) << a;
        EXPECT_TRUE(window->isByteMapped(gone));
        EXPECT_EQ(cursor(), cDataPosition(0x20, 0));
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(byte(0x20), 0x20) << "nothing before the first edit";
        // Ctrl+Y and Ctrl+Shift+Z redo.
        for (std::size_t i = 0; i < steps; ++i)
            key(i % 2 == 0 ? Qt::Key_Y : Qt::Key_Z,
                i % 2 == 0 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(byte(0x20), c.typed[0]);
        EXPECT_EQ(byte(0x21), c.typed[1]);
        EXPECT_FALSE(window->isByteMapped(gone));
        buffer.unmapAll();
    }
}

// Undo back to the bytes the buffer had when it last equaled its file clears the unsaved mark
// (the title's "*"); redo sets it again. After a save the next digit starts a step of its own.
TEST_F(cEditorFixture, UndoingEveryEditClearsTheUnsavedMark) {
    struct cMarks : cAbstractVMUIData {
        bool edited = false;
        void markEdited() override { edited = true; }
        bool isModified() const override { return edited; }
        void clearModified() override { edited = false; }
    };
    open(Organization::Hex8, 0x100);
    auto* marks = new cMarks;
    window->setUIData(kstd::tAutoPtr<cAbstractVMUIData>(marks));
    const auto typeAt = [&](std::uint32_t address, std::initializer_list<Qt::Key> keys) {
        content().moveCursor(cDataPosition(address, 0), cData, false);
        for (Qt::Key k : keys)
            key(k);
    };
    const auto undo = [&] { key(Qt::Key_Z, Qt::ControlModifier); };
    const auto redo = [&] { key(Qt::Key_Y, Qt::ControlModifier); };
    typeAt(0x20, {Qt::Key_A, Qt::Key_B});
    typeAt(0x30, {Qt::Key_C});
    EXPECT_TRUE(marks->edited);
    undo();
    EXPECT_TRUE(marks->edited) << "one edit is left";
    undo();
    EXPECT_FALSE(marks->edited) << "every edit undone";
    EXPECT_EQ(byte(0x20), 0x20);
    redo();
    EXPECT_TRUE(marks->edited);
    undo();
    EXPECT_FALSE(marks->edited);

    // Saved with an edit: undoing it makes the buffer differ from its file.
    typeAt(0x40, {Qt::Key_A});
    marks->edited = false; // the save
    key(Qt::Key_B); // the next digit of the same cell
    undo();
    EXPECT_FALSE(marks->edited) << "back at the saved bytes";
    undo();
    EXPECT_TRUE(marks->edited) << "before the saved edit";
    redo();
    EXPECT_FALSE(marks->edited);

    // An edit after undo drops the redo steps, and with them a clean state among them.
    undo();
    typeAt(0x50, {Qt::Key_1});
    undo();
    EXPECT_TRUE(marks->edited);
}

TEST_F(cEditorFixture, AChangeFromElsewhereEndsTheHistory) {
    open(Organization::Hex8, 0x100);
    content().moveCursor(cDataPosition(0x10, 0), cData, false);
    key(Qt::Key_A);
    key(Qt::Key_A);
    // Changed before the view painted: the undo sees the cell is not what the step left.
    window->setByte(0x10, 0x55);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(byte(0x10), 0x55);
    EXPECT_EQ(editor.history().doneSteps(), 0u);
    // Changed after a paint (a load): the history goes at once.
    key(Qt::Key_B);
    key(Qt::Key_B);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    content().repaint();
    window->setByte(0x80, 1);
    EXPECT_EQ(editor.history().doneSteps(), 0u);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(byte(0x11), 0xBB);
}

TEST_F(cEditorFixture, ReadOnlyRefusesEditsButNavigates) {
    open(Organization::Hex8, 0x100);
    editor.setReadOnly(true);
    content().moveCursor(cDataPosition(4, 0), cData, false);
    key(Qt::Key_A);
    key(Qt::Key_Backspace);
    key(Qt::Key_Delete);
    EXPECT_EQ(byte(4), 4);
    EXPECT_TRUE(window->isByteMapped(3));
    EXPECT_TRUE(window->isByteMapped(4));
    key(Qt::Key_Right);
    EXPECT_EQ(cursor(), cDataPosition(4, 4));
}

TEST_F(cEditorFixture, KeysWithoutBufferOrCursorDoNothing) {
    editor.resize(640, 360);
    editor.show();
    key(Qt::Key_Right);
    key(Qt::Key_5);
    EXPECT_FALSE(content().context().cursorVisible());
    EXPECT_FALSE(editor.rowScrollBar().isEnabled());
    open(Organization::Hex8, 0x100);
    key(Qt::Key_5); // cursor never placed
    EXPECT_EQ(byte(0), 0);
}

TEST_F(cEditorFixture, EmptyWindowShowsNothing) {
    open(Organization::Hex8, 0);
    const cDataPresenter* cell = layout().find(cDataPosition(0, 0), cData);
    EXPECT_TRUE(cell == nullptr || !cell->isShown());
    content().moveCursor(cDataPosition(0, 0), cData, false);
    EXPECT_FALSE(content().context().cursorVisible());
    EXPECT_FALSE(editor.rowScrollBar().isEnabled());
}

TEST_F(cEditorFixture, RowScrollBarFollowsTheMappedRange) {
    open(Organization::Hex8, 0x10000, false);
    const std::uint32_t rowBytes = layout().rowBytes();
    buffer.setByte(rowBytes + 1, 1);
    buffer.setByte(2 * rowBytes - 1, 1);
    content().dataChanged();
    EXPECT_FALSE(editor.rowScrollBar().isEnabled()) << "all mapped bytes in one row";
    buffer.setByte(40 * rowBytes, 1);
    content().dataChanged();
    ASSERT_TRUE(editor.rowScrollBar().isEnabled());
    EXPECT_EQ(editor.rowScrollBar().minimum(), 1);
    EXPECT_EQ(editor.rowScrollBar().maximum(), 40);
    editor.rowScrollBar().setValue(30);
    EXPECT_EQ(content().firstCell(), 30 * rowBytes);
}

TEST_F(cEditorFixture, ColumnScrollBarShiftsRowsButNotTheHeader) {
    // Find a width that gives eight columns.
    open(Organization::Hex8, 0x1000);
    for (int w = 200; w < 1200 && layout().columns() != 8; w += 4)
        editor.resize(w, 360);
    ASSERT_EQ(layout().columns(), 8);
    ASSERT_TRUE(editor.columnScrollBar().isEnabled());
    EXPECT_EQ(editor.columnScrollBar().maximum(), 7);
    editor.rowScrollBar().setValue(0);
    editor.columnScrollBar().setValue(3);
    EXPECT_EQ(content().firstCell(), 3u);
    const cDataViewGeometry& g = layout().geometry();
    const cDataViewHit first = layout().hitTest(g.dataOrigin.x() + 2, g.dataOrigin.y() + 2);
    ASSERT_NE(first.presenter, nullptr);
    EXPECT_EQ(first.presenter->start(), 3u);
    const cDataViewHit second =
        layout().hitTest(g.dataOrigin.x() + 2, g.dataOrigin.y() + g.dataRowPitch + 2);
    ASSERT_NE(second.presenter, nullptr);
    EXPECT_EQ(second.presenter->start(), 11u);
    for (int column = 0; column < 8; ++column) {
        const cDataViewHit header = layout().hitTest(
            g.headerOrigin.x() + column * g.headerPitch + 2, g.headerOrigin.y() + 2);
        ASSERT_NE(header.presenter, nullptr);
        EXPECT_EQ(header.presenter->value(), static_cast<std::uint32_t>(column));
    }
}

TEST_F(cEditorFixture, WheelStepMovesCellBytesRows) {
    for (Organization organization : {Organization::Hex8, Organization::Hex16}) {
        open(organization, 0x10000);
        const std::uint32_t columns = static_cast<std::uint32_t>(layout().columns());
        const std::uint32_t cb = layout().cellBytes();
        content().setFirstCell(10 * columns);
        QWheelEvent down(QPointF(50, 50), content().mapToGlobal(QPointF(50, 50)), QPoint(),
                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&content(), &down);
        EXPECT_EQ(content().firstCell(), 10 * columns + cb * columns);
        EXPECT_EQ(editor.rowScrollBar().value(), static_cast<int>(10 + cb));
        QWheelEvent up(QPointF(50, 50), content().mapToGlobal(QPointF(50, 50)), QPoint(),
                       QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&content(), &up);
        QApplication::sendEvent(&content(), &up);
        EXPECT_EQ(content().firstCell(), 10 * columns - cb * columns);
    }
}

TEST_F(cEditorFixture, DragAboveTheRowsScrollsAndStretchesTheSelection) {
    open(Organization::Hex8, 0x10000);
    const std::uint32_t rowBytes = layout().rowBytes();
    content().setFirstCell(5 * rowBytes);
    const QPoint press = cellPoint(6 * rowBytes + 2);
    sendMouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // The selection starts at the first cell dragged over.
    sendMouse(QEvent::MouseMove, press + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, cellPoint(7 * rowBytes + 1), Qt::NoButton, Qt::LeftButton);
    cDataPosition lower;
    cDataPosition upper;
    ASSERT_TRUE(content().selectionRange(lower, upper));
    EXPECT_EQ(lower.address(), 6 * rowBytes + 2);
    EXPECT_EQ(upper.address(), 7 * rowBytes + 1);
    sendMouse(QEvent::MouseMove, QPoint(press.x(), 1), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(content().firstCell(), 4 * rowBytes);
    ASSERT_TRUE(content().selectionRange(lower, upper));
    EXPECT_EQ(lower.address(), 4 * rowBytes);
    EXPECT_EQ(upper.address(), 6 * rowBytes + 2) << "the anchor stays";
    sendMouse(QEvent::MouseButtonRelease, QPoint(press.x(), 1), Qt::LeftButton, Qt::NoButton);
    // Shift+press moves the end; a plain press clears the selection and places the cursor.
    sendMouse(QEvent::MouseButtonPress, cellPoint(8 * rowBytes), Qt::LeftButton,
              Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(content().selectionRange(lower, upper));
    EXPECT_EQ(lower.address(), 6 * rowBytes + 2);
    EXPECT_EQ(upper.address(), 8 * rowBytes);
    sendMouse(QEvent::MouseButtonRelease, cellPoint(8 * rowBytes), Qt::LeftButton, Qt::NoButton);
    sendMouse(QEvent::MouseButtonPress, cellPoint(6 * rowBytes + 2), Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_FALSE(content().selectionRange(lower, upper));
    EXPECT_EQ(cursor().address(), 6 * rowBytes + 2);
}

TEST_F(cEditorFixture, SelectAllWhileScrolledSelectsTheWholeBuffer) {
    open(Organization::Hex16, 0x10000);
    content().setFirstCell(0x4000);
    content().selectAll();
    cDataPosition lower;
    cDataPosition upper;
    ASSERT_TRUE(content().selectionRange(lower, upper));
    EXPECT_EQ(lower, cDataPosition(0, 0));
    EXPECT_EQ(upper, cDataPosition(0xFFFE, 0));
}

TEST_F(cEditorFixture, EnsureVisibleCentresOnTheMiddleRow) {
    open(Organization::Hex8, 0x10000);
    const std::uint32_t rowBytes = layout().rowBytes();
    const std::uint32_t middle = rowBytes * (static_cast<std::uint32_t>(layout().rows()) / 2);
    for (std::uint32_t target : {0x8000u, 0x100u + middle}) {
        content().setFirstCell(target > 0x1000 ? 0 : 0x9000);
        content().moveCursor(cDataPosition(target, 0), cData, true);
        const std::uint32_t shownFirst = content().firstCell();
        EXPECT_GE(target - shownFirst, middle) << target;
        EXPECT_LT(target - shownFirst, middle + rowBytes) << target;
    }
}

TEST_F(cEditorFixture, EditorClickPlacesTheCursor) {
    open(Organization::Hex8, 0x100);
    const QPoint point = content().mapTo(&editor, cellPoint(0x13));
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_TRUE(content().context().cursorVisible());
    EXPECT_EQ(cursor().address(), 0x13u);
    EXPECT_EQ(content().context().cursorKind(), cData);
}

TEST_F(cEditorFixture, WritesOutsideTheViewBringTheCursorToTheData) {
    open(Organization::Hex8, 0x100000, false);
    buffer.setByte(0x80000, 1);
    EXPECT_EQ(cursor().address(), 0x80000u);
    EXPECT_TRUE(content().context().cursorVisible());
    EXPECT_EQ(content().firstCell(), 0u) << "without scrolling";
}

TEST_F(cEditorFixture, RemovedBuffersAreDroppedAtOnce) {
    open(Organization::Hex8, 0x100);
    auto attributes = std::make_unique<cVMM>();
    attributes->setByte(3, 2);
    cDataViewState state;
    state.buffer = window.get();
    state.attributeBuffer = attributes.get();
    content().attach(state, makeTemplate(Organization::Hex8, content().context()));
    ASSERT_EQ(content().context().attributeBuffer(), attributes.get());
    attributes.reset();
    EXPECT_EQ(content().state().attributeBuffer, nullptr);
    EXPECT_EQ(content().context().attributeBuffer(), nullptr);
    (void)content().grab(); // paints without the removed buffer
    window.reset();
    EXPECT_EQ(content().state().buffer, nullptr);
    (void)content().grab();
    key(Qt::Key_Right);
    EXPECT_FALSE(editor.rowScrollBar().isEnabled());
}

} // namespace

namespace {

TEST(cDataViewEditorWidgetTest, TabLeavesTheEditor) {
    QWidget top;
    auto* layout = new QVBoxLayout(&top);
    auto* editor = new cDataViewEditorWidget(&top);
    auto* next = new QLineEdit(&top);
    layout->addWidget(editor);
    layout->addWidget(next);
    top.show();
    top.activateWindow();
    editor->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
}

} // namespace
