// cWFMModel: the private data model through which forms, scripts and components drive a plot
// screen: command nodes for channels and events, the "View" part (scales and cursors) and
// one sub-model per channel below "Channels".
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tpair.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kovqt4uicontrols/src/2dplot/model/cwfmviewmodel.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

class cWFMChannel;
class cWFMChannelModel;
class cWFMScreen;

namespace kmva {
class cDVAbstractDataViewMgr;
class cDVDataViewArgList;
} // namespace kmva

/// Borrows the manager, the argument list, the plot model and the screen (which owns the
/// channels, events and cursors it is given, also beyond this model's life); owns the eight
/// nodes registered in the plot model, the view model, "launchScale" (registered in
/// "View.Scale") and shares the channel models, listed with their channels in creation
/// order. Main thread only.
class cWFMModel : public krmi::cConnectable {
public:
    using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
    using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tChannelEntry = kstd::tPair<cWFMChannel*, kstd::tSharedObject<cWFMChannelModel>>;

    /// Builds the tree below plot: "View" (with "Scale" and "Cursors") and "Channels", made
    /// on demand when missing, then the nodes "xValue", "yValue", "newChannel",
    /// "removeChannel", "newEventAtX", "closeEventAtX", "clear", "clearEvents" in plot and
    /// "launchScale" in "View.Scale". Errors of the model's listeners pass on.
    cWFMModel(kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
              kmva::cDMDataModel& plot, cWFMScreen& screen);
    cWFMModel(const cWFMModel&) = delete;
    cWFMModel& operator=(const cWFMModel&) = delete;
    /// Removes its nodes and sub-models of channels and cursors from the plot model; the
    /// screen keeps what it shows.
    ~cWFMModel() override;

    /// The node that opens the scale dialog; its owner connects to it.
    [[nodiscard]] tVoidNode& launchScaleNode() noexcept { return mLaunchScale; }
    [[nodiscard]] kmva::cDMDataModel& plotModel() const noexcept { return mPlot; }
    [[nodiscard]] cWFMViewModel& viewModel() noexcept { return mViewModel; }
    [[nodiscard]] const kstd::tVector<tChannelEntry>& channelList() const noexcept {
        return mChannelList;
    }

    /// A channel named by "newChannel" (also when one of that name exists), handed to the
    /// screen, with its sub-model; rescales.
    piVoid sltNewChannel();
    /// The first channel (in creation order) named by "removeChannel" goes with its
    /// sub-model; rescales. No such channel: nothing.
    piVoid sltRemoveChannel();
    /// Ends an open last event at "xValue" and opens one labelled by "newEventAtX" there.
    piVoid sltNewEventAtX();
    /// Ends an open last event at "xValue"; nothing otherwise.
    piVoid sltCloseEventAtX();
    /// Removes every channel, event and cursor.
    piVoid sltClear();
    /// Removes every event and cursor.
    piVoid sltClearEvents();

private:
    kmva::cDVAbstractDataViewMgr& mMgr;
    kmva::cDVDataViewArgList& mArgs;
    kmva::cDMDataModel& mPlot;
    cWFMScreen& mScreen;
    kmva::cDMDataModel& mView;
    kmva::cDMDataModel& mChannels;
    tDoubleNode mXValue{"xValue"};
    tDoubleNode mYValue{"yValue"};
    tStringNode mNewChannel{"newChannel"};
    tStringNode mRemoveChannel{"removeChannel"};
    tStringNode mNewEventAtX{"newEventAtX"};
    tVoidNode mCloseEventAtX{"closeEventAtX"};
    tVoidNode mClear{"clear"};
    tVoidNode mClearEvents{"clearEvents"};
    cWFMViewModel mViewModel;
    kstd::tVector<tChannelEntry> mChannelList;
    tVoidNode mLaunchScale{"launchScale"};
};
