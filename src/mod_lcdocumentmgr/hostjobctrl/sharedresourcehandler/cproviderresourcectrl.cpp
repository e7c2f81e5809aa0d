#include "mod_lcdocumentmgr/hostjobctrl/sharedresourcehandler/cproviderresourcectrl.h"

cProviderResourceCtrl::cProviderResourceCtrl(cHostJobDocument& document,
                                             kmva::cAbstractNodeUI& deviceNode,
                                             kcs::cModuleMgr& moduleMgr,
                                             std::uint32_t dataBlockSize)
    : mDocument(document), mDMProgUnit(deviceNode), mModuleMgr(moduleMgr),
      muiDataBlockSize(dataBlockSize) {}

cProviderResourceCtrl::~cProviderResourceCtrl() = default;
