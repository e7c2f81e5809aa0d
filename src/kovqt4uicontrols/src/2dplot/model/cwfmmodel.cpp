// The plot model: its command nodes and the channel list.
#include "kovqt4uicontrols/src/2dplot/model/cwfmmodel.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmeventchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreen.h"
#include "kovqt4uicontrols/src/2dplot/model/cwfmchannelmodel.h"

cWFMModel::cWFMModel(kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
                     kmva::cDMDataModel& plot, cWFMScreen& screen)
    : mMgr(mgr), mArgs(args), mPlot(plot), mScreen(screen),
      mView(plot.codModel("View", kmva::cDMDataModel::CodReuse)),
      mChannels(plot.codModel("Channels", kmva::cDMDataModel::CodReuse)),
      mViewModel(mView, screen, mXValue, mYValue) {
    using tSelf = cWFMModel;
    for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
             &mXValue, &mYValue, &mNewChannel, &mRemoveChannel, &mNewEventAtX, &mCloseEventAtX,
             &mClear, &mClearEvents})
        mPlot.addNode(*node);
    mViewModel.scaleModel().addNode(mLaunchScale);
    mNewChannel.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltNewChannel), 1);
    mRemoveChannel.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltRemoveChannel), 1);
    mNewEventAtX.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltNewEventAtX), 1);
    mCloseEventAtX.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltCloseEventAtX), 1);
    mClear.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltClear), 1);
    mClearEvents.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltClearEvents), 1);
}

cWFMModel::~cWFMModel() = default;

piVoid cWFMModel::sltNewChannel() {
    const kstd::cAsciiString name = mNewChannel.value().ascii('?');
    const kucs::cString text(name.c_str());
    kstd::tAutoPtr<cWFMChannel> owned(new cWFMChannel(text, 1, text, &mScreen));
    cWFMChannel* const channel = owned.get();
    // Declared after the channel: on a failure the sub-model goes before the channel.
    const kstd::tSharedObject<cWFMChannelModel> model(
        new cWFMChannelModel(mMgr, mArgs, name, mXValue, mChannels, *channel, mScreen));
    mScreen.addChannel(owned);
    mChannelList.append(tChannelEntry{channel, model});
    mScreen.updateScales();
    return {};
}

piVoid cWFMModel::sltRemoveChannel() {
    const kstd::cAsciiString name = mRemoveChannel.value().ascii('?');
    for (unsigned int i = 0; i < mChannelList.size(); ++i) {
        if (mChannelList[i].second->model().name() == name) {
            cWFMChannel* const channel = mChannelList[i].first;
            mChannelList.remove(i, kstd::tVector<tChannelEntry>::DontNotify);
            mScreen.removeChannel(channel);
            mScreen.updateScales();
            break;
        }
    }
    return {};
}

piVoid cWFMModel::sltNewEventAtX() {
    const double x = mXValue.value();
    cWFMEventChannel& events = mScreen.eventChannel();
    if (cWFMEventChannel::cEvent* const last = events.lastEvent(); last && !last->isClosed())
        last->setEnd(x);
    (void)events.addEvent(cWFMEventChannel::cEvent(mNewEventAtX.value().ascii('?'), x, x));
    mScreen.update();
    return {};
}

piVoid cWFMModel::sltCloseEventAtX() {
    cWFMEventChannel::cEvent* const last = mScreen.eventChannel().lastEvent();
    if (last && !last->isClosed()) {
        last->setEnd(mXValue.value());
        mScreen.update();
    }
    return {};
}

piVoid cWFMModel::sltClear() {
    mChannelList.clear();
    mScreen.clearAll();
    mScreen.updateScales();
    (void)mViewModel.sltClearCursors();
    mScreen.update();
    return {};
}

piVoid cWFMModel::sltClearEvents() {
    mScreen.clearEvents();
    mScreen.updateScales();
    (void)mViewModel.sltClearCursors();
    mScreen.update();
    return {};
}
