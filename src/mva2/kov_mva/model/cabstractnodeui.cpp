// kmva::cAbstractNodeUI: versions, reference, signals and change propagation of nodes.
#include "mva2/kov_mva/model/cabstractnodeui.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/model/cdelayedsubmit.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

namespace krmi {
template class tLocalSignalBase<piVoid, const kmva::cAbstractNodeUI&>;
template class tLocalSignal<piVoid, const kmva::cAbstractNodeUI&>;
} // namespace krmi

namespace kmva {

namespace {

/// A signal that ignores an emission without slot calls, as every node signal does.
template <class S> S& lazySignal(std::unique_ptr<S>& signal) {
    if (!signal) {
        signal = std::make_unique<S>();
        signal->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    }
    return *signal;
}

/// True when version a lies ahead of b (by less than half the counter range).
bool isAhead(std::uint32_t a, std::uint32_t b) noexcept {
    const std::uint32_t distance = a - b;
    return distance != 0 && distance < 0x80000000u;
}

} // namespace

cAbstractNodeUI::cAbstractNodeUI() = default;

cAbstractNodeUI::cAbstractNodeUI(const kstd::cAsciiString& name) { setName(name); }

cAbstractNodeUI::~cAbstractNodeUI() = default;

void cAbstractNodeUI::setName(const kstd::cAsciiString& name) {
    mName = name;
    mName.optimizeMemory();
}

cAbstractNodeUI& cAbstractNodeUI::root() noexcept {
    cAbstractNodeUI* node = this;
    while (node->mpRef)
        node = node->mpRef;
    return *node;
}

const cAbstractNodeUI& cAbstractNodeUI::root() const noexcept {
    const cAbstractNodeUI* node = this;
    while (node->mpRef)
        node = node->mpRef;
    return *node;
}

void cAbstractNodeUI::deserializeFoundLabel(ksa::cAbstractDeserializer& d, unsigned int flags) {
    deserialize(d, flags);
}

cAbstractNodeUI::tSigChanged& cAbstractNodeUI::sigChanged() {
    mQuiet = false;
    return lazySignal(mpSigChanged);
}

cAbstractNodeUI::tSigNode& cAbstractNodeUI::sigModelChanged() {
    mQuiet = false;
    mMoreSignals = true;
    return lazySignal(mpSigModelChanged);
}

cAbstractNodeUI::tSigChanged& cAbstractNodeUI::sigPropertiesChanged() {
    return lazySignal(mpSigPropertiesChanged);
}

cAbstractNodeUI::tSigNode& cAbstractNodeUI::sigInvalid() { return lazySignal(mpSigInvalid); }

cAbstractNodeUI::tSigChanged& cAbstractNodeUI::sigValid() { return lazySignal(mpSigValid); }

void cAbstractNodeUI::setRef(cAbstractNodeUI* target) {
    setRefFollowing(target, krmi::slotCall(*this, &cAbstractNodeUI::sltModelChanged));
}

void cAbstractNodeUI::setRefFollowing(cAbstractNodeUI* target,
                                      const tSigNode::SlotCall& follow) {
    // A model node may give up its storage here.
    mQuiet = false;
    // The old reference goes even when an observer of sigInvalid throws: a view node must
    // never keep a node that is about to die.
    auto dropRef = [this] {
        if (mpRef) {
            if (mpRef->mpSigInvalid)
                mpRef->mpSigInvalid->disconnect(*this);
            if (mpRef->mpSigModelChanged)
                mpRef->mpSigModelChanged->disconnect(*this);
        }
        mpRef = nullptr;
    };
    try {
        invalidate();
    } catch (...) {
        dropRef();
        throw;
    }
    dropRef();
    if (!target)
        return;
    setName(target->name());
    mContentsVersion = target->mContentsVersion;
    mPropertiesVersion = target->mPropertiesVersion;
    target->sigInvalid().connect(krmi::slotCall(*this, &cAbstractNodeUI::sltNotifyRefInvalid), 1);
    target->sigModelChanged().connect(follow, 1);
    mpRef = target;
    if (mpSigValid)
        (*mpSigValid)();
}

void cAbstractNodeUI::invalidate() {
    if (mpSigInvalid)
        (*mpSigInvalid)(*this);
    mpFeatures.reset();
}

std::uint32_t cAbstractNodeUI::nextVersion(std::uint32_t current, cVersionGate& gate) {
    if (gate.pending) {
        if (isAhead(gate.abandoned + 1, current))
            return gate.abandoned + 1;
        gate.pending = false;
    }
    return current + 1;
}

void cAbstractNodeUI::submit() { submitWith(false); }

void cAbstractNodeUI::submit(const tTransactionWatch& watch) { submitAttributed(watch, false); }

void cAbstractNodeUI::submitProperties() { submitWith(true); }

void cAbstractNodeUI::submitProperties(const tTransactionWatch& watch) {
    submitAttributed(watch, true);
}

void cAbstractNodeUI::submitAttributed(const tTransactionWatch& watch, bool properties) {
    cAbstractNodeUI& top = root();
    tTransactionWatch previous = watch;
    previous.swap(top.mTransaction);
    try {
        submitWith(properties);
    } catch (...) {
        top.mTransaction.swap(previous);
        throw;
    }
    top.mTransaction.swap(previous);
}

void cAbstractNodeUI::submitWith(bool properties) {
    std::uint32_t& depth = properties ? mSubmitPropertiesDepth : mSubmitDepth;
    cAbstractNodeUI& top = root();
    const std::uint32_t next = nextVersion(properties ? mPropertiesVersion : mContentsVersion,
                                           properties ? top.mPropertiesGate : top.mContentsGate);
    ++depth;
    try {
        if (properties)
            supplyPropertiesChanged(next);
        else
            supplyValueChange(next);
    } catch (...) {
        --depth;
        abandonVersion(next, properties);
        throw;
    }
    --depth;
}

void cAbstractNodeUI::abandonVersion(std::uint32_t next, bool properties) noexcept {
    // Nodes told before the failure keep next: the following submit must go past it, or
    // they would stay silent when the model node reaches next again. An observer may have
    // moved this node to another model meanwhile: the gate is that of the root now.
    cVersionGate& gate = properties ? root().mPropertiesGate : root().mContentsGate;
    if (!gate.pending || isAhead(next, gate.abandoned)) {
        gate.abandoned = next;
        gate.pending = true;
    }
}

void cAbstractNodeUI::submitLater() {
    cDelayedSubmit::schedule(*this, cDelayedSubmit::cValue, tTransactionHandle());
}

void cAbstractNodeUI::submitLater(const tTransactionHandle& transaction) {
    cDelayedSubmit::schedule(*this, cDelayedSubmit::cValue, transaction);
}

void cAbstractNodeUI::submitPropertiesLater() {
    cDelayedSubmit::schedule(*this, cDelayedSubmit::cProperties, tTransactionHandle());
}

void cAbstractNodeUI::submitPropertiesLater(const tTransactionHandle& transaction) {
    cDelayedSubmit::schedule(*this, cDelayedSubmit::cProperties, transaction);
}

void cAbstractNodeUI::takeValueChange(std::uint32_t v) {
    supplyValueChangeWith(v, [this] { emitValueChange(); });
}

void cAbstractNodeUI::takePropertiesChanged(std::uint32_t v) {
    const std::uint32_t previous = mPropertiesVersion;
    mPropertiesVersion = v;
    try {
        if (mpRef)
            mpRef->supplyPropertiesChanged(v);
        emitPropertiesChange();
    } catch (...) {
        mPropertiesVersion = previous;
        throw;
    }
}

cAbstractNodeUI::tTransactionWatch cAbstractNodeUI::hasTransaction() const {
    return root().mTransaction;
}

bool cAbstractNodeUI::isTransaction(const cTransaction& t) const {
    const tTransactionHandle live = root().mTransaction.handle();
    return live.get() == &t;
}

void cAbstractNodeUI::emitValueChange() { emitNodeValueSignals(); }

void cAbstractNodeUI::emitPropertiesChange() {
    if (mpSigModelChanged)
        (*mpSigModelChanged)(*this);
    if (mpSigPropertiesChanged)
        (*mpSigPropertiesChanged)();
}

piVoid cAbstractNodeUI::sltModelChanged(const cAbstractNodeUI& source) {
    supplyValueChange(source.contentsVersion());
    supplyPropertiesChanged(source.propertiesVersion());
    return {};
}

piVoid cAbstractNodeUI::sltNotifyRefInvalid(const cAbstractNodeUI&) {
    setRef(nullptr);
    return {};
}

cAbstractNodeUI::tAspects& cAbstractNodeUI::aspects() {
    cAbstractNodeUI& owner = mpRef ? *mpRef : *this;
    if (!owner.mpAspects) {
        kucs::cLIMessage message;
        message << "$KTR$Node %name% doest not provide aspects!" << mName;
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
    return *owner.mpAspects;
}

const cAbstractNodeUI::tAspects& cAbstractNodeUI::aspects() const {
    return const_cast<cAbstractNodeUI*>(this)->aspects();
}

const cAbstractNodeUI::tAspects* cAbstractNodeUI::hasAspects() const noexcept {
    return (mpRef ? mpRef->mpAspects : mpAspects).get();
}

cAspect* cAbstractNodeUI::hasAspect(const kstd::cAsciiString& name) {
    tAspects* const list = (mpRef ? mpRef->mpAspects : mpAspects).get();
    if (!list)
        return nullptr;
    for (cAspect& entry : *list) {
        if (entry.name() == name)
            return &entry;
    }
    return nullptr;
}

cAspect& cAbstractNodeUI::aspect(const kstd::cAsciiString& name) {
    if (cAspect* const found = hasAspect(name))
        return *found;
    kucs::cLIMessage message;
    message << "$KTR$Node %s% not provides aspect %aspect%!" << mName << name;
    throw kstd::cBugException(message, nullptr, 0);
}

cAspect& cAbstractNodeUI::addAspect(const cAspect& aspect) {
    std::unique_ptr<tAspects>& list = mpRef ? mpRef->mpAspects : mpAspects;
    if (!list)
        list = std::make_unique<tAspects>();
    submitProperties();
    return list->insert(list->end(), aspect);
}

cAspect& cAbstractNodeUI::addAspect(const kstd::cAsciiString& name,
                                    const kstd::cAsciiString& desc) {
    return addAspect(cAspect(name, desc));
}

void cAbstractNodeUI::setAspect(const kstd::cAsciiString& name) { mAspect = name; }

cDMDataModel& cAbstractNodeUI::features() {
    if (mpRef)
        return mpRef->features();
    if (!mpFeatures)
        mpFeatures = std::make_unique<cDMDataModel>("features");
    return *mpFeatures;
}

cDMDataModel* cAbstractNodeUI::hasFeatures() const noexcept {
    return (mpRef ? mpRef->mpFeatures : mpFeatures).get();
}

cAbstractNodeUI::tDefinitions& cAbstractNodeUI::definitions() {
    if (!mpDefinitions)
        mpDefinitions = std::make_unique<tDefinitions>();
    return *mpDefinitions;
}

} // namespace kmva
