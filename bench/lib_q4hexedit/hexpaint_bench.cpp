// Painting the hex view: a 1920 x 1080 byte layout (row addresses, headers, cells, text)
// painted into a QImage over a fully mapped 64 KiB window, a fully mapped 64 MiB window and a
// 64 MiB window with 1 % of its pages mapped, each scrolled to its middle; against a
// QPlainTextEdit of the same size holding the same visible rows as text, rendered into a
// QImage. Targets: every BM_HexPaint_* no slower than BM_PlainTextEdit_SameRows, and the
// 64 MiB cases within 1.2x of BM_HexPaint_Mapped64KiB (painting costs what the visible cells
// cost, never the buffer size). Also 1 MiB written byte by byte into a window with and
// without a view's buffer watch on it (a shown widget that takes the watch's marks when it
// paints): BM_WriteBytes_Watched within 1.2x of BM_WriteBytes_Unwatched. Compare the times
// of one run; build optimised (-DKOV_BUILD_BENCH=ON). Runs offscreen unless QT_QPA_PLATFORM
// says otherwise; fixed seed.
#include "../qtbenchmain.h"
#include "kov_core/std/tautoptr.h"
#include "lib_q4hexedit/cabstractdataviewlayout.h"
#include "lib_q4hexedit/cdataviewconfig.h"
#include "lib_q4hexedit/cdataviewcontext.h"
#include "lib_q4hexedit/cdataviewlayout.h"
#include "lib_q4hexedit/cdataviewstate.h"
#include "lib_q4hexedit/cvmmwatch.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

const QSize cSize(1920, 1080);
constexpr std::uint32_t cSmall = 64 * 1024;
constexpr std::uint32_t cLarge = 64 * 1024 * 1024;
constexpr std::uint32_t cPage = 4096;

/// A buffer window of size bytes over its own physical buffer: every page mapped, or every
/// hundredth page.
struct cSampleBuffer {
    cSampleBuffer(std::uint32_t size, bool sparse) : window(physical, 0, size) {
        std::mt19937 random(11);
        std::vector<char> page(cPage);
        for (std::uint32_t a = 0; a < size; a += cPage) {
            if (sparse && (a / cPage) % 100 != 0)
                continue;
            for (char& c : page)
                c = static_cast<char>(random());
            physical.setBlock(a, page.data(), cPage);
        }
    }
    cVMM physical;
    cVMMLogical window;
};

/// The hex view's parts as a content widget holds them, over a buffer from a first cell.
struct cHexView {
    cHexView(cAbstractVM& buffer, std::uint32_t firstCell)
        : context(config),
          layout(kstd::tAutoPtr<cAbstractDataViewLayout>(new cDataViewLayoutHex8(context)), state) {
        state.buffer = &buffer;
        state.firstCell = firstCell;
        layout.relayout(cSize);
    }

    /// The content widget's paint: backgrounds, then the layout.
    void paint(QImage& image) {
        QPainter painter(&image);
        const cDataViewConfig::tScheme& scheme = context.scheme();
        painter.fillRect(image.rect(), scheme[cDataViewConfig::ViewBackground]);
        QRect band = layout.headerArea();
        band.setLeft(0);
        band.setTop(band.top() - 1);
        band.setWidth(image.width());
        painter.fillRect(band, scheme[cDataViewConfig::OffsetAddressViewBackground]);
        painter.fillRect(layout.dataArea().united(layout.textArea()),
                         scheme[cDataViewConfig::DataViewBackground]);
        layout.paint(painter, image.rect());
    }

    cDataViewConfig config;
    cDataViewContext context;
    cDataViewState state;
    cDataViewLayout layout;
};

/// The first cell that puts address near the middle of the screen, on a row start.
std::uint32_t firstCellAround(std::uint32_t address, const cHexView& probe) {
    const std::uint32_t row = probe.layout.rowBytes();
    const std::uint32_t half = row * static_cast<std::uint32_t>(probe.layout.rows() / 2);
    return (address - half) / row * row;
}

void paintHex(benchmark::State& state, std::uint32_t size, bool sparse) {
    cSampleBuffer buffer(size, sparse);
    // The sparse case looks at a mapped page with unmapped ones around it.
    const std::uint32_t middle = sparse ? 8200 * cPage : size / 2;
    cHexView view(buffer.window, 0);
    view.state.firstCell = firstCellAround(middle, view);
    QImage image(cSize, QImage::Format_RGB32);
    for (auto _ : state) {
        view.paint(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    const int cells = view.layout.rows() * view.layout.columns();
    state.SetItemsProcessed(state.iterations() * cells);
    state.counters["rows"] = view.layout.rows();
    state.counters["columns"] = view.layout.columns();
}

void BM_HexPaint_Mapped64KiB(benchmark::State& state) { paintHex(state, cSmall, false); }
void BM_HexPaint_Mapped64MiB(benchmark::State& state) { paintHex(state, cLarge, false); }
void BM_HexPaint_Sparse1Percent64MiB(benchmark::State& state) { paintHex(state, cLarge, true); }

/// The rows the hex view shows of buffer from the first cell, as text: address, bytes, text.
QString rowsAsText(cAbstractVM& buffer, std::uint32_t first, int rows, int columns) {
    QString text;
    char item[16];
    for (int r = 0; r < rows; ++r) {
        const std::uint32_t start = first + static_cast<std::uint32_t>(r * columns);
        std::snprintf(item, sizeof item, "%08X ", start);
        text += item;
        QString chars;
        for (int c = 0; c < columns; ++c) {
            const auto byte = static_cast<unsigned char>(buffer.getByte(start + c));
            std::snprintf(item, sizeof item, " %02X", byte);
            text += item;
            chars += byte >= 0x20 && byte < 0x7F ? QChar(byte) : QChar('.');
        }
        text += "  " + chars + "\n";
    }
    return text;
}

void BM_PlainTextEdit_SameRows(benchmark::State& state) {
    cSampleBuffer buffer(cSmall, false);
    cHexView view(buffer.window, 0);
    const std::uint32_t first = firstCellAround(cSmall / 2, view);
    QPlainTextEdit edit;
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(13);
    edit.setFont(font);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setPlainText(rowsAsText(buffer.window, first, view.layout.rows(), view.layout.columns()));
    edit.resize(cSize);
    QImage image(cSize, QImage::Format_RGB32);
    edit.render(&image); // lays the text out once, as a shown widget has
    for (auto _ : state) {
        edit.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * view.layout.rows() * view.layout.columns());
}

/// A shown widget watching a buffer as the content widget does: update() at the first change
/// after a paint, the marks taken when it paints.
class cWatchingWidget : public QWidget, public cVMMWatchTarget {
public:
    cWatchingWidget() {
        resize(320, 160);
        show();
    }
    void scheduleRepaint() override { update(); }
    void dataChanged() override {}
    void detach() override {}
    void attributesInvalid() override {}

protected:
    void paintEvent(QPaintEvent*) override { (void)takeChanges(); }
};

void writeBytes(benchmark::State& state, bool watched) {
    constexpr std::uint32_t cBytes = 1024 * 1024;
    cVMM physical;
    cVMMLogical window(physical, 0, cBytes);
    cWatchingWidget widget;
    cDataViewState view;
    view.buffer = &window;
    std::unique_ptr<cVMMWatch> watch;
    if (watched)
        watch = std::make_unique<cVMMWatch>(view, widget);
    for (auto _ : state) {
        for (std::uint32_t a = 0; a < cBytes; ++a)
            window.setByte(a, static_cast<char>(a));
        // The paint the change asked for, outside the timed loop.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cBytes);
}

void BM_WriteBytes_Unwatched(benchmark::State& state) { writeBytes(state, false); }
void BM_WriteBytes_Watched(benchmark::State& state) { writeBytes(state, true); }

BENCHMARK(BM_HexPaint_Mapped64KiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HexPaint_Mapped64MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HexPaint_Sparse1Percent64MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTextEdit_SameRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteBytes_Unwatched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytes_Watched)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return kovbench::runQtBenchmarks(argc, argv); }
