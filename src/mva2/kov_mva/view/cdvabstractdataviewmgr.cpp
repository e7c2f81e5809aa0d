// kmva::cDVAbstractDataViewMgr: construction of the root model and the manager's signals.
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"

namespace kmva {

cDVAbstractDataViewMgr::cDVAbstractDataViewMgr(kcs::cModuleMgr& mgr)
    : mMgr(mgr), mRoot(mgr, "/", cDMDataModel::RegisterNever) {
    sigSomethingNew.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigSomethingRemoved.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigModelNew.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigModelRemoved.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mRoot.setViewMgr(*this, false);
}

cDVAbstractDataViewMgr::cDVAbstractDataViewMgr(kcs::cModuleMgr& mgr, const kcs::cComponentAddr&)
    : cDVAbstractDataViewMgr(mgr) {}

cDVAbstractDataViewMgr::~cDVAbstractDataViewMgr() { removeAllModelViews(); }

void cDVAbstractDataViewMgr::removeAllModelViews() { mRoot.clear(); }

} // namespace kmva
