// kmva::cDMNodeWatch: the watcher that forgets its node on sigInvalid.
#include "mva2/kov_mva/model/cdmnodewatch.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDMNodeWatch::cWatch::cWatch(cAbstractNodeUI& node) : mpNode(&node) {
    node.sigInvalid().connect(krmi::slotCall(*this, &cWatch::sltInvalid), 1);
}

cDMNodeWatch::cWatch::~cWatch() = default;

piVoid cDMNodeWatch::cWatch::sltInvalid(const cAbstractNodeUI&) {
    mpNode = nullptr;
    return {};
}

cDMNodeWatch::cDMNodeWatch() noexcept = default;

cDMNodeWatch::cDMNodeWatch(cAbstractNodeUI& node) { set(node); }

cDMNodeWatch::cDMNodeWatch(const cDMNodeWatch& other) {
    if (cAbstractNodeUI* const node = other.mpWatch ? other.mpWatch->node() : nullptr)
        set(*node);
}

cDMNodeWatch::~cDMNodeWatch() { clear(); }

void cDMNodeWatch::set(cAbstractNodeUI& node) {
    clear();
    mpWatch = std::make_unique<cWatch>(node);
}

cDMNodeWatch& cDMNodeWatch::operator=(cAbstractNodeUI& node) {
    set(node);
    return *this;
}

cDMNodeWatch& cDMNodeWatch::operator=(const cDMNodeWatch& other) {
    // Taken before clear(): other may be this watch.
    cAbstractNodeUI* const node = other.mpWatch ? other.mpWatch->node() : nullptr;
    clear();
    if (node)
        set(*node);
    return *this;
}

void cDMNodeWatch::clear() noexcept { mpWatch.reset(); }

cAbstractNodeUI* cDMNodeWatch::get() noexcept { return mpWatch ? mpWatch->node() : nullptr; }

const cAbstractNodeUI* cDMNodeWatch::get() const noexcept {
    return mpWatch ? mpWatch->node() : nullptr;
}

cAbstractNodeUI& cDMNodeWatch::operator*() {
    cAbstractNodeUI* const node = get();
    if (!node)
        cMVAExceptions::throwDataModelInvalid();
    return *node;
}

const cAbstractNodeUI& cDMNodeWatch::operator*() const {
    const cAbstractNodeUI* const node = get();
    if (!node)
        cMVAExceptions::throwDataModelInvalid();
    return *node;
}

void cDMNodeWatch::swap(cDMNodeWatch& other) noexcept { mpWatch.swap(other.mpWatch); }

} // namespace kmva
