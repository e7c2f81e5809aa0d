// The sub-model of one plot channel and the watch of its sample vector.
#include "kovqt4uicontrols/src/2dplot/model/cwfmchannelmodel.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannelstyle.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreen.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"

cWFMChannelModel::cDataWatch::cDataWatch(const kmva::cDMDataModelDescriptor& desc,
                                         kmva::cDVDataViewArgList& args,
                                         kmva::cDVAbstractDataViewMgr& mgr, cWFMScreen& screen,
                                         cWFMChannel& channel)
    : cDVAbstractModelElementView(desc, args, mgr), mScreen(screen), mChannel(channel) {}

cWFMChannelModel::cDataWatch::~cDataWatch() = default;

void cWFMChannelModel::cDataWatch::nodeValid(kmva::cAbstractNodeUI& node) {
    mpNode.reset(new tWFMVectorNode(node));
    nodeValueChanged();
}

void cWFMChannelModel::cDataWatch::nodeInvalid() { mpNode.reset(nullptr); }

void cWFMChannelModel::cDataWatch::nodeValueChanged() {
    if (!mpNode.get())
        return;
    const kstd::tVector<double>& v = mpNode->value();
    const unsigned int n = v.size() / 2;
    cWFMChannel::tSamples samples;
    samples.setSize(n);
    for (unsigned int i = 0; i < n; ++i)
        samples[i] = cWFMChannel::tChannelPair{v[2 * i], v[2 * i + 1]};
    mChannel.setSamples(samples);
    mScreen.scale().resetToAutomatic();
    mScreen.updateScales();
    mScreen.requestRedraw();
}

cWFMChannelModel::cWFMChannelModel(kmva::cDVAbstractDataViewMgr& mgr,
                                   kmva::cDVDataViewArgList& args, const kstd::cAsciiString& name,
                                   tDoubleNode& xValue, kmva::cDMDataModel& channels,
                                   cWFMChannel& channel, cWFMScreen& screen)
    : mMgr(mgr), mArgs(args), mScreen(screen), mChannel(channel), mXValue(xValue),
      mModel(name, channels, nullptr) {
    using tSelf = cWFMChannelModel;
    for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
             &mAddValue, &mClear, &mUnitX, &mUnitY, &mColor, &mVisible, &mBrightness, &mData})
        mModel.addNode(*node);
    mAddValue.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltAddValue), 1);
    mClear.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltClear), 1);
    mUnitX.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltUnitsChanged), 1);
    mUnitY.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltUnitsChanged), 1);
    mVisible.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltStyleChanged), 1);
    mBrightness.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltStyleChanged), 1);
    mData.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltDataChanged), 1);
}

cWFMChannelModel::~cWFMChannelModel() { mpDataWatch.reset(nullptr); }

piVoid cWFMChannelModel::sltAddValue() {
    mChannel.addSample(mXValue.value(), mAddValue.value());
    mScreen.updateScales();
    mScreen.requestRedraw();
    return {};
}

piVoid cWFMChannelModel::sltClear() {
    mChannel.clearSamples();
    return {};
}

piVoid cWFMChannelModel::sltUnitsChanged() {
    mChannel.setUnitX(kucs::cString(mUnitX.value().ascii('?').c_str()));
    mChannel.setUnitY(kucs::cString(mUnitY.value().ascii('?').c_str()));
    mScreen.redraw();
    return {};
}

piVoid cWFMChannelModel::sltStyleChanged() {
    if (cWFMChannelStyle* const style = mChannel.style()) {
        style->setVisible(mVisible.value());
        style->setBrightness(static_cast<int>(static_cast<std::uint32_t>(mBrightness.value())));
    }
    return {};
}

piVoid cWFMChannelModel::sltDataChanged() {
    const kmva::cDMDataModelDescriptor desc(mData.value().ascii('?'));
    // The old watch goes first: its view node must not outlive the binding it mirrors.
    mpDataWatch.reset(nullptr);
    mpDataWatch.reset(new cDataWatch(desc, mArgs, mMgr, mScreen, mChannel));
    (void)mpDataWatch->probe();
    return {};
}
