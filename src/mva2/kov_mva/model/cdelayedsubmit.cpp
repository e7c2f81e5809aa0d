// kmva::cDelayedSubmit: a node's submit, run later from the main work queue.
#include "mva2/kov_mva/model/cdelayedsubmit.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tautoptr.h"

namespace kmva {

cDelayedSubmit::cDelayedSubmit(cAbstractNodeUI& node, std::uint32_t mask)
    : cDelayedSubmit(node, mask, cAbstractNodeUI::tTransactionHandle()) {}

cDelayedSubmit::cDelayedSubmit(cAbstractNodeUI& node, std::uint32_t mask,
                               const cAbstractNodeUI::tTransactionHandle& transaction)
    : mTransaction(transaction), mpNode(&node), mMask(mask) {
    node.sigInvalid().connect(krmi::slotCall(*this, &cDelayedSubmit::sltNodeInvalid), 1);
    // The action runs through the work's own error handling (sigActionError).
    sigAction.connect(krmi::slotCall(*this, &cDelayedSubmit::sltRun), 1);
    setName(kstd::cAsciiString("Delayed node submit ") + node.name());
}

cDelayedSubmit::~cDelayedSubmit() = default;

void cDelayedSubmit::schedule(cAbstractNodeUI& node, std::uint32_t mask,
                              const cAbstractNodeUI::tTransactionHandle& transaction) {
    cAbstractNodeUI& target = node.isView() ? *node.isView() : node;
    kstd::tAutoPtr<kpi::cWork> work(new cDelayedSubmit(target, mask, transaction));
    const kstd::tSharedObject<kpi::cWork> handle = kpi::schedule(work);
    handle->start();
}

piVoid cDelayedSubmit::sltRun() {
    if (!mpNode)
        return {};
    const bool withTransaction = static_cast<bool>(mTransaction);
    {
        kpi::cAbstractOut& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage("kov_mva/model/cdelayedsubmit", __LINE__)
            << "cDelayedSubmit delayed submit of " << mpNode->name()
            << (withTransaction ? " / with transaction watch and mask: "
                                : " / no transaction watch and mask: ");
        if (mMask & cValue)
            out << "with data ";
        if (mMask & cProperties)
            out << "with props ";
        out << kpi::cAbstractOut::endl << kpi::cAbstractOut::clearDebugMessage();
    }
    const cAbstractNodeUI::tTransactionWatch watch(mTransaction);
    if (mMask & cValue) {
        if (withTransaction)
            mpNode->submit(watch);
        else
            mpNode->submit();
    }
    // The node may have gone while its observers ran.
    if ((mMask & cProperties) && mpNode) {
        if (withTransaction)
            mpNode->submitProperties(watch);
        else
            mpNode->submitProperties();
    }
    return {};
}

piVoid cDelayedSubmit::sltNodeInvalid(const cAbstractNodeUI&) {
    mpNode = nullptr;
    return {};
}

} // namespace kmva
