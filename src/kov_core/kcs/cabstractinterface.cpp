// The interface base: matching and the stored form of its public slots and signals.
#include "kov_core/kcs/cabstractinterface.h"

#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"

namespace krmi {
template class tLocalSignalBase<piVoid, const kcs::cAbstractInterface&>;
template class tLocalSignal<piVoid, const kcs::cAbstractInterface&>;
} // namespace krmi

namespace kcs {

cAbstractInterface::cAbstractInterface(const cInterfaceDesc& desc) : mDesc(desc) {
    mSigInterface.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cAbstractInterface::~cAbstractInterface() = default;

bool cAbstractInterface::matches(const cInterfaceDesc& desc) const {
    return mDesc.type() != desc.type() && mDesc.name() == desc.name();
}

void cAbstractInterface::store(ksa::cAbstractSerializer& s) const {
    mDesc >> s;
    {
        ksa::cContext slots(s.newContext(nullptr));
        if (const tPublicSlots* list = hasPublicSlots()) {
            for (const krmi::cPublicSlot* slot : *list)
                *slot >> s;
        }
        slots.release();
    }
    ksa::cContext signals(s.newContext(nullptr));
    if (const tPublicSignals* list = hasPublicSignals()) {
        for (const krmi::cPublicSignal* signal : *list)
            *signal >> s;
    }
    signals.release();
}

void cAbstractInterface::load(ksa::cAbstractDeserializer& d, krmi::cAbstractRMIFactory& factory) {
    clear();
    mDesc << d;
    {
        ksa::cContext slots(d.getContext(nullptr));
        while (!d.eoc())
            registerRemoteSlot(d, factory);
        slots.release();
    }
    ksa::cContext signals(d.getContext(nullptr));
    while (!d.eoc())
        registerRemoteSignal(d, factory);
    signals.release();
}

} // namespace kcs
