#include "mod_lcdocumentmgr/hostjobctrl/chostjobctrl.h"

cHostJobDocument::~cHostJobDocument() = default;

cVortaActionState::~cVortaActionState() = default;

void cVortaActionState::setActionState(std::uint64_t) {}

cHostJobCtrl::cHostJobCtrl(kmva::cAbstractNodeUI& deviceNode, kcs::cModuleMgr& moduleMgr,
                           cHostJobDocument& document)
    : mDocument(document), mDMProgUnit(deviceNode), mModuleMgr(moduleMgr),
      mActionState(document),
      mProviderResourceCtrl(document, deviceNode, moduleMgr, 0x20000),
      mDocResourceCtrl(document, deviceNode, moduleMgr, 0x20000) {}

cHostJobCtrl::~cHostJobCtrl() = default;

void cHostJobCtrl::cancel() {}

piVoid cHostJobCtrl::sltRsStartBufferFetch(const kstd::cAsciiString&, const kstd::cAsciiString&,
                                           const std::uint64_t&, const std::uint64_t&,
                                           const std::uint64_t&) {
    return {};
}

piVoid cHostJobCtrl::sltRsStartParamFetch(const kstd::cAsciiString&, const kstd::cAsciiString&,
                                          const std::uint64_t&) {
    return {};
}

piVoid cHostJobCtrl::sltEDReceiveActionState(const kstd::cAsciiString&, const std::uint64_t&) {
    return {};
}

piVoid cHostJobCtrl::sltEDReceiveMessage(const kstd::cAsciiString&, const cByteArray&) {
    return {};
}
