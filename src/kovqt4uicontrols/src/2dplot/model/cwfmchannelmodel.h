// cWFMChannelModel: the sub-model of one plot channel below "Channels": its samples, units,
// visibility and brightness as nodes, and a vector node elsewhere that can supply all its
// samples at once.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4uicontrols/src/2dplot/model/cwfmvectornode.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractmodelelementview.h"

#include <cstdint>

class cWFMChannel;
class cWFMScreen;

namespace kmva {
class cDVAbstractDataViewMgr;
class cDVDataViewArgList;
} // namespace kmva

/// Borrows the manager, the argument list, the screen, its channel (owned by the screen) and
/// the plot model's "xValue"; owns the channel's sub-model, its eight nodes and
/// the current data watch. Main thread only.
class cWFMChannelModel : public krmi::cConnectable {
public:
    using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
    using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

    /// Follows the vector node that a model descriptor names and hands its contents to the
    /// channel as samples, now and on every change. Owns the view node of the bound vector
    /// node; borrows screen and channel.
    class cDataWatch : public kmva::cDVAbstractModelElementView {
    public:
        /// Does not probe.
        cDataWatch(const kmva::cDMDataModelDescriptor& desc, kmva::cDVDataViewArgList& args,
                   kmva::cDVAbstractDataViewMgr& mgr, cWFMScreen& screen, cWFMChannel& channel);
        ~cDataWatch() override;

    protected:
        /// Mirrors node (a node of another type fails the binding), then loads its samples.
        void nodeValid(kmva::cAbstractNodeUI& node) override;
        /// Drops the view node; the channel keeps its samples.
        void nodeInvalid() override;
        /// The vector's pairs (v[2i], v[2i + 1]) become the samples (an odd last element is
        /// ignored); the scale goes back to automatic and the screen redraws on the next
        /// queue pass. O(length).
        void nodeValueChanged() override;
        void nodePropertiesChanged() override {}

    private:
        cWFMScreen& mScreen;
        cWFMChannel& mChannel;
        kstd::tAutoPtr<tWFMVectorNode> mpNode;
    };

    /// The sub-model name below channels with the eight nodes, connected.
    cWFMChannelModel(kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
                     const kstd::cAsciiString& name, tDoubleNode& xValue,
                     kmva::cDMDataModel& channels, cWFMChannel& channel, cWFMScreen& screen);
    cWFMChannelModel(const cWFMChannelModel&) = delete;
    cWFMChannelModel& operator=(const cWFMChannelModel&) = delete;
    ~cWFMChannelModel() override;

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] cWFMChannel& channel() const noexcept { return mChannel; }

    /// ("xValue", "addValue") becomes a sample; the scales follow at once, the screen
    /// redraws on the next queue pass.
    piVoid sltAddValue();
    /// Empties the channel; no redraw.
    piVoid sltClear();
    /// Both unit texts from "unitX" and "unitY"; redraws.
    piVoid sltUnitsChanged();
    /// Visibility and brightness (the low 32 bits) from "visible" and "brightness"; no
    /// redraw.
    piVoid sltStyleChanged();
    /// A new data watch on the descriptor that "data" holds, replacing the previous one; it
    /// binds at once when the node exists, else when it is registered.
    piVoid sltDataChanged();

private:
    kmva::cDVAbstractDataViewMgr& mMgr;
    kmva::cDVDataViewArgList& mArgs;
    cWFMScreen& mScreen;
    cWFMChannel& mChannel;
    tDoubleNode& mXValue;
    kmva::cDMDataModel mModel;
    tDoubleNode mAddValue{"addValue"};
    tVoidNode mClear{"clear"};
    tStringNode mUnitX{"unitX"};
    tStringNode mUnitY{"unitY"};
    tStringNode mColor{"color"};
    tBoolNode mVisible{"visible"};
    tIntNode mBrightness{"brightness"};
    tStringNode mData{"data"};
    kstd::tAutoPtr<cDataWatch> mpDataWatch;
};
