// A component library for the plot's Qt host test: it registers the model "PlotDemo" at the
// root and drives the plot that a form deploys in its sub-model "Plot" only through nodes, from
// a periodic work: the channel "a", 1000 samples of a sine over x = 0 ... 0.5, then the cursor
// "c1" at x = 0.3. Its node "count" tells how many samples it has written.
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

constexpr int cSamples = 1000;
constexpr int cSamplesPerTick = 50;

class cPlotDemoComponent : public kcs::cAbstractComponent {
public:
    cPlotDemoComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : kcs::cAbstractComponent(mgr, frame),
          mModel(mgr, "PlotDemo", kmva::cDMDataModel::RegisterAtRoot) {
        moduleInfo().setName("KovPlotDemoComponent");
        mModel.setComponent(*this);
        mModel.addNode(mCount);
        mWork = kpi::schedule(krmi::slotCall(*this, &cPlotDemoComponent::sltTick), 20,
                              kpi::cWork::Periodic, "Plot demo");
    }
    ~cPlotDemoComponent() override {
        if (mWork.get())
            kpi::unschedule(*mWork.get());
    }

private:
    template <class N> N* node(const char* path) {
        return dynamic_cast<N*>(
            mModel.tryFindNode(kstd::cAsciiString(path), kcs::cComponentAddr(0, 0)));
    }

    /// Until the form has built the plot model nothing happens; then one batch of samples.
    piVoid sltTick() {
        if (mWritten >= cSamples)
            return {};
        tStringNode* const newChannel = node<tStringNode>("Plot.newChannel");
        if (!newChannel)
            return {};
        if (!node<tDoubleNode>("Plot.Channels.a.addValue"))
            *newChannel = kucs::cString("a");
        tDoubleNode* const x = node<tDoubleNode>("Plot.xValue");
        tDoubleNode* const add = node<tDoubleNode>("Plot.Channels.a.addValue");
        if (!x || !add)
            return {};
        for (int n = 0; n < cSamplesPerTick && mWritten < cSamples; ++n, ++mWritten) {
            const double xv = 0.5 * mWritten / (cSamples - 1);
            *x = xv;
            *add = std::sin(2 * std::numbers::pi * 4 * xv);
        }
        if (mWritten == cSamples) {
            *x = 0.3;
            if (tStringNode* const cursor = node<tStringNode>("Plot.View.Cursors.newVCursorAtX"))
                *cursor = kucs::cString("c1");
        }
        mCount = mWritten;
        return {};
    }

    kmva::cDMDataModel mModel;
    tIntNode mCount{"count"};
    std::int64_t mWritten = 0;
    kstd::tSharedObject<kpi::cWork> mWork;
};

} // namespace

KOV_MODULE_COMPONENT(cPlotDemoComponent)
KOV_MODULE_VERSIONS(1, 0, 2, 0)
