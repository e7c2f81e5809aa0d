// kmva::cDVAbstractModelElementView: looking for the node, binding and unbinding.
#include "mva2/kov_mva/view/cdvabstractmodelelementview.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

namespace kmva {

namespace {

using tView = cDVAbstractModelElementView;

} // namespace

cDVAbstractModelElementView::cDVAbstractModelElementView(const cDMDataModelDescriptor& desc,
                                                         cDVDataViewArgList& args,
                                                         cDVAbstractDataViewMgr& mgr)
    : mDescriptor(desc), mArgList(args, cDVDataViewArgList::Shared), mViewMgr(mgr) {
    mArgList.sigParameterChanged.connect(krmi::slotCall(*this, &tView::sltArgListChanged), 1);
    listenForSomethingNew();
}

cDVAbstractModelElementView::~cDVAbstractModelElementView() = default;

bool cDVAbstractModelElementView::probe() {
    sltArgListChanged(mArgList, kstd::cAsciiString());
    if (mpNode)
        return true;
    nodeInvalid();
    return false;
}

cDMDataModel& cDVAbstractModelElementView::parentModel() {
    if (!mpNode)
        cMVAExceptions::throwElementViewNotConnected();
    cDMDataModel* model = mModel.get();
    if (!model)
        cMVAExceptions::throwConnectedViewWithoutModel(mpNode->name());
    return *model;
}

void cDVAbstractModelElementView::submitLater() {
    if (mpNode)
        mpNode->submitLater();
}

void cDVAbstractModelElementView::listenForSomethingNew() {
    mViewMgr.sigSomethingNew.connect(krmi::slotCall(*this, &tView::sltSomethingNew), 1);
}

void cDVAbstractModelElementView::disconnectNode(cAbstractNodeUI& node) {
    node.sigInvalid().disconnect(*this);
    node.sigChanged().disconnect(*this);
    node.sigPropertiesChanged().disconnect(*this);
}

void cDVAbstractModelElementView::internalNotifyNodeValid(cAbstractNodeUI& node,
                                                          cDMDataModel* model) {
    const auto forget = [&] {
        disconnectNode(node);
        mpNode = nullptr;
        mModel.clear();
    };
    try {
        node.sigInvalid().connect(krmi::slotCall(*this, &tView::sltNodeDestroyed), 1);
        node.sigChanged().connect(krmi::slotCall(*this, &tView::sltNodeValueChanged), 1);
        node.sigPropertiesChanged().connect(krmi::slotCall(*this, &tView::sltNodePropertiesChanged),
                                            1);
        mpNode = &node;
        if (model)
            mModel.set(*model);
        else
            mModel.clear();
        nodeValid(node);
    } catch (const kstd::cTypeMissmatchException& mismatch) {
        forget();
        cMVAExceptions::throwIncompatibleModel(mismatch, node.name());
    } catch (...) {
        forget();
        throw;
    }
    // Bound: no more retries until the node goes.
    mViewMgr.sigSomethingNew.disconnect(*this);
}

void cDVAbstractModelElementView::internalNotifyNodeInvalid() {
    if (mpNode)
        disconnectNode(*mpNode);
    // The node is forgotten even when a subclass throws: the view never keeps a node it no
    // longer listens to.
    const auto forget = [this] {
        mpNode = nullptr;
        mModel.clear();
        listenForSomethingNew();
    };
    try {
        nodeInvalid();
    } catch (...) {
        forget();
        throw;
    }
    forget();
}

piVoid cDVAbstractModelElementView::sltSomethingNew() {
    probe();
    return {};
}

piVoid cDVAbstractModelElementView::sltArgListChanged(const cDVDataViewArgList&,
                                                      const kstd::cAsciiString& name) {
    if (!name.empty() && name != mDescriptor.parameterName())
        return {};
    cDMDataModel* model = nullptr;
    cAbstractNodeUI* found = mViewMgr.tryFindNode(mDescriptor, mArgList, &model);
    if (found == mpNode)
        return {};
    if (mpNode)
        internalNotifyNodeInvalid();
    if (found)
        internalNotifyNodeValid(*found, model);
    return {};
}

piVoid cDVAbstractModelElementView::sltNodeDestroyed(const cAbstractNodeUI& node) {
    if (&node == mpNode)
        internalNotifyNodeInvalid();
    return {};
}

piVoid cDVAbstractModelElementView::sltNodeValueChanged() {
    nodeValueChanged();
    return {};
}

piVoid cDVAbstractModelElementView::sltNodePropertiesChanged() {
    nodePropertiesChanged();
    return {};
}

} // namespace kmva
