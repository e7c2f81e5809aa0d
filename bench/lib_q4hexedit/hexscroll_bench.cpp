// Scrolling the hex editor: a 1920 x 1080 editor widget (8-bit organization) over a 64 MiB
// buffer with 1 % of its pages mapped, moved page by page with PageDown (cursor move, scroll,
// scroll bars) and painted into a QImage per step; against a QPlainTextEdit of the same size
// holding the same visible text for many pages, scrolled by one page and rendered into a
// QImage. Target: BM_HexEditor_PageStep no slower than BM_PlainTextEdit_PageStep and under
// 16 ms. Also 1 MiB written byte by byte into the buffer with the editor attached (painted
// between rounds, outside the timed loop) against the same writes without a view: attached
// within 2x of detached. Compare the times of one run; build optimised.
#include "lib_q4hexedit/cabstractdataviewlayout.h"
#include "lib_q4hexedit/cdatapresenter.h"
#include "lib_q4hexedit/cdataviewcontentwidget.h"
#include "lib_q4hexedit/cdatavieweditorwidget.h"
#include "lib_q4hexedit/cdataviewlayout.h"
#include "lib_q4hexedit/cdataviewstate.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace hexscrollbench {

constexpr std::uint32_t cBufferSize = 64 * 1024 * 1024;
constexpr std::uint32_t cPageSize = 4096;
constexpr int cWidth = 1920;
constexpr int cHeight = 1080;

/// A 64 MiB window over a physical buffer with every hundredth page mapped.
struct cSparseBuffer {
    cSparseBuffer() : window(physical, 0, cBufferSize) {
        std::mt19937 random(7);
        std::vector<char> page(cPageSize);
        for (std::uint32_t a = 0; a < cBufferSize; a += 100 * cPageSize) {
            for (char& c : page)
                c = static_cast<char>(random());
            physical.setBlock(a, page.data(), cPageSize);
        }
    }
    cVMM physical;
    cVMMLogical window;
};

/// An editor shown at 1920 x 1080 over buffer, the cursor on the first byte.
struct cEditor {
    explicit cEditor(cAbstractVM& buffer) {
        editor.resize(cWidth, cHeight);
        editor.show();
        cDataViewState state;
        state.buffer = &buffer;
        content().attach(state, kstd::tAutoPtr<cAbstractDataViewLayout>(
                                    new cDataViewLayoutHex8(content().context())));
        content().moveCursor(cDataPosition(0, 0), cDataPresenter::DataCell, false);
        QApplication::processEvents();
    }
    cDataViewContentWidget& content() { return editor.contentWidget(); }
    cDataViewEditorWidget editor;
};

void BM_HexEditor_PageStep(benchmark::State& state) {
    cSparseBuffer buffer;
    cEditor view(buffer.window);
    QImage image(view.content().size(), QImage::Format_RGB32);
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    for (auto _ : state) {
        QApplication::sendEvent(&view.editor, &pageDown);
        view.content().render(&image);
        if (view.content().context().cursorPosition().address() >= cBufferSize - 0x100000) {
            state.PauseTiming();
            QApplication::sendEvent(&view.editor, &home);
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(image.constBits());
}

void BM_PlainTextEdit_PageStep(benchmark::State& state) {
    cSparseBuffer buffer;
    cEditor probe(buffer.window);
    const int rows = probe.content().layout().rows();
    const int columns = probe.content().layout().columns();
    // Enough pages of the same rows as text: addresses, hex cells and characters.
    QString text;
    std::uint32_t address = 0;
    for (int row = 0; row < rows * 64; ++row) {
        text += QString::asprintf("%08X ", address);
        for (int c = 0; c < columns; ++c)
            text += QString::asprintf("%02X ", static_cast<unsigned char>(
                                                   buffer.window.getByte(address + c)));
        text += QLatin1Char('\n');
        address += static_cast<std::uint32_t>(columns);
    }
    QPlainTextEdit edit;
    edit.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setPlainText(text);
    edit.resize(cWidth, cHeight);
    edit.show();
    QApplication::processEvents();
    QImage image(edit.size(), QImage::Format_RGB32);
    QScrollBar* bar = edit.verticalScrollBar();
    for (auto _ : state) {
        int next = bar->value() + bar->pageStep();
        if (next >= bar->maximum())
            next = 0;
        bar->setValue(next);
        edit.render(&image);
    }
    benchmark::DoNotOptimize(image.constBits());
}

constexpr std::uint32_t cWrites = 1024 * 1024;

void writeBytes(benchmark::State& state, bool attached) {
    cSparseBuffer buffer;
    std::unique_ptr<cEditor> view;
    if (attached)
        view = std::make_unique<cEditor>(buffer.window);
    for (auto _ : state) {
        for (std::uint32_t a = 0; a < cWrites; ++a)
            buffer.window.setByte(a, static_cast<char>(a));
        // The paint the changes asked for, outside the timed loop.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cWrites);
}

void BM_WriteBytes_Detached(benchmark::State& state) {
    writeBytes(state, false);
}
void BM_WriteBytes_EditorAttached(benchmark::State& state) {
    writeBytes(state, true);
}

BENCHMARK(BM_HexEditor_PageStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTextEdit_PageStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteBytes_Detached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytes_EditorAttached)->Unit(benchmark::kMillisecond);

} // namespace hexscrollbench
