// The data-view manager without toolkit.
#include "kov_app/cbasicviewmgr.h"

cBasicViewMgr::cBasicViewMgr(kcs::cModuleMgr& mgr, const kcs::cComponentAddr& address)
    : kmva::cDVAbstractDataViewMgr(mgr, address) {}

cBasicViewMgr::~cBasicViewMgr() = default;
