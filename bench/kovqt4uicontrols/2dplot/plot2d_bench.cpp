// The plot screen's first complete frame of one channel (redraw, then the timer rounds until
// nothing is pending; 50000 samples per step) against QPainter::drawPolyline of the same
// points, already mapped to pixels, into a QImage of the same size, in one run. The channel
// is a noisy sine (fixed seed) over 1024 x 768 pixels. Compare items/s of the two at the
// same size: the screen should stay within 3x of the polyline at 10^6 samples. Build with
// -DKOV_BUILD_BENCH=ON (optimised); it runs on Qt's offscreen platform.
//
// Streaming through the plot model: n pairs of "xValue" / "addValue" writes into a channel of
// the plot model, then the main queue's pass that runs the one redraw they asked for, until
// the frame is complete (BM_Plot2dModel_AddValue), against the same samples handed to the
// screen at once and drawn (BM_Plot2dModel_SetSamples), in one run. Targets: AddValue within
// 3x of SetSamples at the same n, and its time at 2 * 10^5 about twice that at 10^5.
#include "../../../tests/kov_core/manualmainqueue.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractprocessevents.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreen.h"
#include "kovqt4uicontrols/src/2dplot/model/cwfmmodel.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QResizeEvent>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int cWidth = 1024;
constexpr int cHeight = 768;

/// The application the pixmaps need, made once on Qt's offscreen platform.
void ensureApplication() {
    static int argc = 3;
    static char name[] = "Plot2dBench";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QApplication application(argc, argv);
}

/// n samples of a sine over 20 periods with noise of a tenth of its amplitude.
cWFMChannel::tSamples noisySine(std::int64_t n) {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> noise(-0.1, 0.1);
    cWFMChannel::tSamples samples;
    for (std::int64_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i);
        samples.append(cWFMChannel::tChannelPair{
            x, std::sin(x * 20 * 2 * M_PI / static_cast<double>(n)) + noise(random)});
    }
    return samples;
}

/// A screen of cWidth x cHeight with the samples as its one channel, scaled to them, its
/// first frame drawn.
class cScreen {
public:
    explicit cScreen(std::int64_t n) {
        auto* channel = new cWFMChannel(kucs::cString("bench"), 1, kucs::cString("bench"), &screen);
        cWFMChannel::tSamples samples = noisySine(n);
        channel->setSamples(samples);
        screen.addChannel(kstd::tAutoPtr<cWFMChannel>(channel));
        screen.updateScales();
        screen.resize(cWidth, cHeight);
        QResizeEvent resize(QSize(cWidth, cHeight), QSize());
        QApplication::sendEvent(&screen, &resize);
        finish();
    }
    /// The timer rounds, run directly until the frame is complete.
    void finish() {
        while (screen.isDrawingPending())
            screen.uiSltUpdateChannels();
    }

    /// Made before the screen, which needs it.
    struct cApplication {
        cApplication() { ensureApplication(); }
    } application;
    cWFMScreen screen;
};

void BM_Plot2d_FirstFrame(benchmark::State& state) {
    cScreen plot(state.range(0));
    for (auto _ : state) {
        plot.screen.redraw();
        plot.finish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Plot2d_FirstFrame)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Plot2d_QtPolyline(benchmark::State& state) {
    // The same points as the screen maps them.
    cScreen plot(state.range(0));
    const cWFMScreen& screen = plot.screen;
    const cWFMScreenScale& scale = screen.scale();
    const double xPerDiv = (scale.xMax() - scale.xMin()) / scale.numDivisionsX();
    const double yPerDiv = (scale.yMax() - scale.yMin()) / scale.numDivisionsY();
    const double divWidth = screen.divisionWidth();
    const double divHeight = screen.divisionHeight();
    const int y0 = screen.topMargin() + static_cast<int>(scale.yMax() * divHeight / yPerDiv);
    const cWFMChannel::tSamples& samples = (*screen.channels().begin())->samples();
    std::vector<QPointF> points;
    points.reserve(samples.length());
    for (unsigned int i = 0; i < samples.length(); ++i)
        points.emplace_back(screen.leftMargin() +
                                (samples[i].x - scale.xMin()) * divWidth / xPerDiv,
                            y0 - samples[i].y * divHeight / yPerDiv);
    QImage image(cWidth, cHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(QPen(QColor(255, 255, 0), 0));
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
    benchmark::DoNotOptimize(image.constBits());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Plot2d_QtPolyline)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// An events object that never waits: a queue pass runs what is due and returns.
using cNoWaitEvents = kovtest::cManualEvents;

/// A screen of cWidth x cHeight driven by a plot model in a stand-alone model, with the main
/// queue passing without waits while it lives.
class cModelScreen {
public:
    cModelScreen() {
        kpi::system().workQueue.setEvents(
            kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new cNoWaitEvents));
        screen.resize(cWidth, cHeight);
        QResizeEvent resize(QSize(cWidth, cHeight), QSize());
        QApplication::sendEvent(&screen, &resize);
        model = std::make_unique<cWFMModel>(viewMgr, args, plot, screen);
    }
    ~cModelScreen() {
        model.reset();
        kpi::system().workQueue.setEvents(kpi::cPlatform::createProcessEvents());
    }
    /// The node of type N at path below the plot model.
    template <class N> N& node(const char* path) {
        return dynamic_cast<N&>(
            *plot.tryFindNode(kstd::cAsciiString(path), kcs::cComponentAddr(0, 0)));
    }
    /// The timer rounds, run directly until the frame is complete.
    void finish() {
        while (screen.isDrawingPending())
            screen.uiSltUpdateChannels();
    }

    cScreen::cApplication application;
    kcs::cModuleMgr moduleMgr{kpi::system().coreExtensionMgr};
    kmva::cDVAbstractDataViewMgr viewMgr{moduleMgr};
    kmva::cDVDataViewArgList args;
    kmva::cDMDataModel plot{"Plot"};
    cWFMScreen screen;
    std::unique_ptr<cWFMModel> model;
};

using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

void BM_Plot2dModel_AddValue(benchmark::State& state) {
    cModelScreen plot;
    const cWFMChannel::tSamples samples = noisySine(state.range(0));
    tDoubleNode& x = plot.node<tDoubleNode>("xValue");
    tStringNode& newChannel = plot.node<tStringNode>("newChannel");
    tVoidNode& clear = plot.node<tVoidNode>("clear");
    for (auto _ : state) {
        clear = piVoid();
        newChannel = kucs::cString("a");
        tDoubleNode& add = plot.node<tDoubleNode>("Channels.a.addValue");
        for (unsigned int i = 0; i < samples.length(); ++i) {
            x = samples[i].x;
            add = samples[i].y;
        }
        kpi::system().workQueue.process();
        plot.finish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Plot2dModel_AddValue)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_Plot2dModel_SetSamples(benchmark::State& state) {
    cModelScreen plot;
    const cWFMChannel::tSamples samples = noisySine(state.range(0));
    plot.node<tStringNode>("newChannel") = kucs::cString("a");
    cWFMChannel& channel = **plot.screen.channels().begin();
    for (auto _ : state) {
        cWFMChannel::tSamples copy(samples);
        channel.setSamples(copy);
        plot.screen.updateScales();
        plot.screen.redraw();
        plot.finish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Plot2dModel_SetSamples)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
