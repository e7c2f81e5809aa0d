// The hex editor widget: scroll bars, cursor blink, keyboard, undo and redo.
#include "lib_q4hexedit/cdatavieweditorwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "lib_q4hexedit/cdatapresenter.h"
#include "lib_q4hexedit/cdataviewcontentwidget.h"
#include "lib_q4hexedit/cdataviewlayout.h"
#include "lib_vmm/cabstractvm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

cDataViewEditorWidget::cDataViewEditorWidget(QWidget* parent)
    : QWidget(parent), mpContent(new cDataViewContentWidget(this)),
      mpRows(new QScrollBar(Qt::Vertical, this)), mpColumns(new QScrollBar(Qt::Horizontal, this)),
      mpBlink(new QTimer(this)) {
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    row->addWidget(mpContent);
    row->addWidget(mpRows);
    column->addLayout(row);
    column->addWidget(mpColumns);
    mpContent->sigViewChanged.connect(krmi::slotCall(*this, &cDataViewEditorWidget::sltViewChanged),
                                      1);
    mpContent->sigDataChanged.connect(krmi::slotCall(*this, &cDataViewEditorWidget::sltDataChanged),
                                      1);
    connect(mpBlink, &QTimer::timeout, this, &cDataViewEditorWidget::sltCursorBlink);
    connect(mpColumns, &QScrollBar::valueChanged, this,
            &cDataViewEditorWidget::sltColScrollerChanged);
    connect(mpRows, &QScrollBar::valueChanged, this, &cDataViewEditorWidget::sltRowScrollerChanged);
    sltViewChanged();
    mpBlink->start(300);
}

cDataViewEditorWidget::~cDataViewEditorWidget() = default;

piVoid cDataViewEditorWidget::sltViewChanged() {
    const QSignalBlocker rowsBlocked(mpRows);
    const QSignalBlocker columnsBlocked(mpColumns);
    const auto columns = static_cast<std::uint32_t>(mpContent->layout().columns());
    if (columns == 0) {
        for (QScrollBar* bar : {mpRows, mpColumns}) {
            bar->setRange(0, 0);
            bar->setValue(0);
            bar->setEnabled(false);
        }
        return piVoid();
    }
    const std::uint32_t first = mpContent->firstCell();
    mpColumns->setRange(0, static_cast<int>(columns - 1));
    mpColumns->setValue(static_cast<int>(first % columns));
    mpColumns->setEnabled(true);
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    if (cAbstractVM* buffer = mpContent->state().buffer) {
        if (!buffer->calcLimits(lowest, highest))
            lowest = highest = 0;
    }
    // Data beyond what the view shows gets no rows.
    const std::uint32_t last = mpContent->lastAddress();
    lowest = std::min(lowest, last);
    highest = std::min(highest, last);
    const std::uint32_t cb = mpContent->cellBytes();
    const std::uint32_t firstRow = lowest / cb / columns;
    const std::uint32_t lastRow = highest / cb / columns;
    if (firstRow == lastRow) {
        mpRows->setRange(0, 0);
        mpRows->setValue(0);
        mpRows->setEnabled(false);
    } else {
        mpRows->setRange(static_cast<int>(firstRow), static_cast<int>(lastRow));
        mpRows->setValue(static_cast<int>(first / columns));
        mpRows->setEnabled(true);
    }
    return piVoid();
}

void cDataViewEditorWidget::sltColScrollerChanged(int value) {
    const auto columns = static_cast<std::uint32_t>(mpContent->layout().columns());
    if (columns != 0)
        mpContent->setFirstCell(static_cast<std::uint32_t>(value) +
                                columns * (mpContent->firstCell() / columns));
}

void cDataViewEditorWidget::sltRowScrollerChanged(int value) {
    const auto columns = static_cast<std::uint32_t>(mpContent->layout().columns());
    if (columns != 0)
        mpContent->setFirstCell(mpContent->firstCell() % columns +
                                static_cast<std::uint32_t>(value) * columns);
}

void cDataViewEditorWidget::sltCursorBlink() {
    mpContent->context().toggleBlink();
    mpContent->repaintCursor();
}

namespace {

/// The history's keys: -1 undo (Ctrl+Z), 1 redo (Ctrl+Y, Ctrl+Shift+Z), 0 none.
int historyKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Z && modifiers == Qt::ControlModifier)
        return -1;
    if ((key.key() == Qt::Key_Y && modifiers == Qt::ControlModifier) ||
        (key.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)))
        return 1;
    return 0;
}

} // namespace

bool cDataViewEditorWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        historyKey(*static_cast<QKeyEvent*>(event)) != 0) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

piVoid cDataViewEditorWidget::sltDataChanged() {
    if (!mbEditing)
        mHistory.clear();
    return {};
}

template <class Edit> void cDataViewEditorWidget::recordedEdit(std::uint32_t address, Edit edit) {
    cAbstractVM* const buffer = mpContent->state().buffer;
    if (buffer == nullptr) {
        edit();
        return;
    }
    if (buffer != mpHistoryBuffer) {
        mHistory.clear();
        mpHistoryBuffer = buffer;
    }
    noteClean(*buffer);
    const std::uint32_t cb = std::min(mpContent->cellBytes(), cHexCellBytes::cMaxBytes);
    const std::uint32_t start = address - address % cb;
    const cHexCellBytes before = cHexCellBytes::of(*buffer, start, cb);
    {
        const QScopedValueRollback<bool> editing(mbEditing, true);
        edit();
    }
    const cHexCellBytes after = cHexCellBytes::of(*buffer, start, cb);
    if (!(after == before))
        markEdited(*buffer);
    mHistory.record(before, after);
}

void cDataViewEditorWidget::markEdited(cAbstractVM& buffer) {
    if (cAbstractVMUIData* ui = buffer.hasUIData())
        ui->markEdited();
}

void cDataViewEditorWidget::noteClean(cAbstractVM& buffer) {
    const cAbstractVMUIData* ui = buffer.hasUIData();
    if (ui != nullptr && !ui->isModified())
        mHistory.markClean();
}

void cDataViewEditorWidget::undoRedo(bool back) {
    cAbstractVM* const buffer = mpContent->state().buffer;
    if (buffer == nullptr || mbReadOnly)
        return;
    if (buffer != mpHistoryBuffer) {
        mHistory.clear();
        mpHistoryBuffer = buffer;
        return;
    }
    noteClean(*buffer);
    std::uint32_t address = 0;
    bool done = false;
    {
        const QScopedValueRollback<bool> editing(mbEditing, true);
        done = back ? mHistory.undo(*buffer, address) : mHistory.redo(*buffer, address);
    }
    if (!done)
        return;
    // Back at the bytes of the file: nothing is left to save.
    cAbstractVMUIData* const ui = buffer->hasUIData();
    if (ui != nullptr && mHistory.isClean())
        ui->clearModified();
    else
        markEdited(*buffer);
    mpContent->moveCursor(cDataPosition(address, 0), mpContent->context().cursorKind(), false);
}

void cDataViewEditorWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint point = mpContent->mapFrom(this, event->position().toPoint());
    const cDataViewHit hit = mpContent->layout().hitTest(point.x(), point.y());
    if (hit.presenter && hit.presenter->isShown())
        mpContent->moveCursor(hit.position, hit.kind, false);
}

void cDataViewEditorWidget::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event)) {
        mpContent->update(); // one paint per event round, however many keys came
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}

bool cDataViewEditorWidget::handleKey(QKeyEvent* event) {
    cDataViewContentWidget& content = *mpContent;
    cDataViewContext& context = content.context();
    cDataViewLayout& layout = content.layout();
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool alt = modifiers & Qt::AltModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (const int history = historyKey(*event); history != 0) {
        undoRedo(history < 0);
        return true;
    }

    if (context.cursorVisible() && !layout.find(context.cursorPosition(), context.cursorKind()))
        content.ensureVisible(context.cursorPosition(), true);
    const bool navigation = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
                            key == Qt::Key_Down || key == Qt::Key_PageUp ||
                            key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End ||
                            key == Qt::Key_Backspace || key == Qt::Key_Delete;
    if (!navigation && key >= 128)
        return false;

    cDataPosition p = context.cursorPosition();
    int kind = context.cursorKind();
    cDataPresenter* presenter = layout.find(p, kind);
    if (!presenter)
        return true;
    const std::uint32_t last = content.lastAddress();
    const std::uint32_t cb = content.cellBytes();
    const std::uint64_t rowBytes = std::uint64_t{cb} * static_cast<std::uint32_t>(layout.columns());
    const std::uint64_t page = rowBytes * static_cast<std::uint32_t>(layout.rows());
    const std::uint32_t step = presenter->stepBits();
    const auto clamp = [last](cDataPosition& position) {
        if (position.address() > last)
            position = cDataPosition(last, 0);
    };
    const auto move = [&](bool centre) {
        clamp(p);
        content.moveCursor(p, kind, centre);
    };
    // The position addresses bytes back or forward, keeping the bit; false past either end.
    const auto back = [&p](std::uint64_t bytes) {
        if (p.address() < bytes)
            return false;
        p = cDataPosition(static_cast<std::uint32_t>(p.address() - bytes), p.bit());
        return true;
    };
    const auto forward = [&p](std::uint64_t bytes) {
        if (std::uint64_t{p.address()} + bytes > UINT32_MAX)
            return false;
        p = cDataPosition(static_cast<std::uint32_t>(p.address() + bytes), p.bit());
        return true;
    };
    const std::uint64_t shownStart = std::uint64_t{cb} * content.firstCell();
    const std::uint64_t rowStart =
        rowBytes == 0 || p.address() < shownStart
            ? p.address()
            : (p.address() - shownStart) / rowBytes * rowBytes + shownStart;
    const auto toRowStart = [&] {
        p = cDataPosition(static_cast<std::uint32_t>(rowStart), 0);
        move(false);
    };
    const auto toRowEnd = [&] {
        const std::uint64_t end = rowStart + (rowBytes == 0 ? 1 : rowBytes) - 1;
        p = cDataPosition(static_cast<std::uint32_t>(std::min<std::uint64_t>(end, UINT32_MAX)), 0);
        move(false);
    };

    switch (key) {
    case Qt::Key_Left:
        if (alt) {
            kind = cDataPresenter::DataCell;
        } else {
            const std::uint32_t distance = ctrl ? cb * 8 : step;
            if (p.bitIndex() >= distance)
                p.stepBack(distance);
        }
        move(false);
        return true;
    case Qt::Key_Right: {
        if (alt) {
            kind = cDataPresenter::TextRow;
            move(false);
            return true;
        }
        cDataPosition next = p;
        next.advance(ctrl ? cb * 8 : step);
        if (!next.wrapped()) {
            p = next;
            move(false);
        }
        return true;
    }
    case Qt::Key_Up:
        if (rowBytes != 0 && back(rowBytes))
            move(ctrl);
        return true;
    case Qt::Key_Down:
        if (rowBytes != 0 && forward(rowBytes))
            move(ctrl);
        return true;
    case Qt::Key_PageUp:
        if (!back(page))
            p = cDataPosition(0, 0);
        move(ctrl);
        return true;
    case Qt::Key_PageDown:
        if (page != 0 && forward(page))
            move(ctrl);
        return true;
    case Qt::Key_Home:
        if (ctrl) {
            p = cDataPosition(0, 0);
            move(false);
        } else {
            toRowStart();
        }
        return true;
    case Qt::Key_End:
        if (ctrl) {
            p = cDataPosition(last, 0);
            move(false);
        } else {
            toRowEnd();
        }
        return true;
    case Qt::Key_Backspace: {
        if (mbReadOnly || p.bitIndex() < step)
            return true;
        p.stepBack(step);
        cDataPresenter* holder = layout.find(p, kind);
        if (!holder) {
            content.ensureVisible(p, false);
            holder = layout.find(p, kind);
        }
        if (holder) {
            recordedEdit(p.address(), [&] { p = cDataPosition(holder->unmapCell(p), 0); });
            move(false);
        }
        return true;
    }
    case Qt::Key_Delete:
        if (mbReadOnly)
            return true;
        recordedEdit(p.address(), [&] { p = cDataPosition(presenter->unmapCell(p), 0); });
        move(false);
        return true;
    default:
        break;
    }
    if (ctrl && key == Qt::Key_A) {
        toRowStart();
        return true;
    }
    if (ctrl && key == Qt::Key_E) {
        toRowEnd();
        return true;
    }
    if (key >= 128)
        return false;
    if (mbReadOnly)
        return true;
    int code = key;
    if (code >= Qt::Key_A && code <= Qt::Key_Z && !shift)
        code += 'a' - 'A';
    bool typed = false;
    recordedEdit(p.address(), [&] { typed = presenter->typeChar(p, static_cast<char>(code)); });
    if (typed) {
        cDataPosition next = context.cursorPosition();
        next.advance(step);
        if (!next.wrapped()) {
            p = next;
            move(false);
        }
    }
    return true;
}
