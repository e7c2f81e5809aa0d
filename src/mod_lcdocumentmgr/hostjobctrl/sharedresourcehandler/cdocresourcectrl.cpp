#include "mod_lcdocumentmgr/hostjobctrl/sharedresourcehandler/cdocresourcectrl.h"

cDocResourceCtrl::cDocResourceCtrl(cHostJobDocument& document, kmva::cAbstractNodeUI& deviceNode,
                                   kcs::cModuleMgr& moduleMgr, std::uint32_t dataBlockSize)
    : mDocument(document), mDMProgUnit(deviceNode), mModuleMgr(moduleMgr),
      muiDataBlockSize(dataBlockSize) {}

cDocResourceCtrl::~cDocResourceCtrl() = default;
