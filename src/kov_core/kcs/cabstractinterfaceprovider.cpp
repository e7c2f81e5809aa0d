// The interface provider: records of the offered interfaces and the lookups over them.
#include "kov_core/kcs/cabstractinterfaceprovider.h"

#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/ckcsexceptions.h"
#include "kov_core/std/arraychecks.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"

namespace kcs {

namespace {

const char* const cGivenByIndex = "given by index";

} // namespace

cAbstractInterfaceProvider::cAbstractInterfaceProvider() {
    mInterfaces.setGuardMode(kstd::tPtrVector<cRegisteredInterface>::DeleteObject);
}

cAbstractInterfaceProvider::~cAbstractInterfaceProvider() = default;

cAbstractInterface& cAbstractInterfaceProvider::addInterface(cAbstractInterface& iface) {
    return appendRecord(kstd::tAutoPtr<cRegisteredInterface>(new cRegisteredInterface(iface)));
}

cAbstractInterface&
cAbstractInterfaceProvider::addInterface(kstd::tAutoPtr<cAbstractInterface> iface) {
    return appendRecord(kstd::tAutoPtr<cRegisteredInterface>(new cRegisteredInterface(iface)));
}

cAbstractInterface&
cAbstractInterfaceProvider::appendRecord(kstd::tAutoPtr<cRegisteredInterface> record) {
    cAbstractInterface& iface = record->interface();
    mInterfaces.append(record.get());
    (void)record.release(); // the vector owns it now
    return iface;
}

void cAbstractInterfaceProvider::removeInterface(cAbstractInterface& iface) {
    const cAbstractInterface* const target = &iface;
    // Records that only refer go first, so the owning one deletes the interface last.
    for (const bool owning : {false, true}) {
        for (unsigned int i = mInterfaces.size(); i-- > 0;) {
            const cRegisteredInterface* record = mInterfaces[i];
            if (&record->interface() == target && record->isOwner() == owning)
                mInterfaces.remove(i, kstd::tPtrVector<cRegisteredInterface>::Notify);
        }
    }
}

kstd::tAutoPtr<kstd::tPtrList<cAbstractInterface>> cAbstractInterfaceProvider::interfaces() const {
    kstd::tAutoPtr<kstd::tPtrList<cAbstractInterface>> list(
        new kstd::tPtrList<cAbstractInterface>());
    for (unsigned int i = 0; i < mInterfaces.size(); ++i)
        list->insert(list->end(), &mInterfaces[i]->interface());
    return list;
}

const cAbstractInterface& cAbstractInterfaceProvider::interface(unsigned int index) const {
    try {
        return mInterfaces.at(index)->interface();
    } catch (const kstd::cAbstractException& e) {
        cKCSExceptions::throwNoSuchInterface(cGivenByIndex, &e);
    }
}

cAbstractInterface& cAbstractInterfaceProvider::getInterface(unsigned int index) {
    try {
        kstd::checkIndex(mInterfaces.size(), index, "cAbstractInterfaceProvider", "getInterface");
        return mInterfaces.at(index)->interface();
    } catch (const kstd::cAbstractException& e) {
        cKCSExceptions::throwNoSuchInterface(cGivenByIndex, &e);
    }
}

unsigned int cAbstractInterfaceProvider::indexOfName(const kstd::cAsciiString& name) const {
    unsigned int i = 0;
    while (i < mInterfaces.size() && !(mInterfaces[i]->interface().desc().name() == name))
        ++i;
    return i;
}

unsigned int cAbstractInterfaceProvider::indexOfMatch(const cInterfaceDesc& desc) const {
    unsigned int i = 0;
    while (i < mInterfaces.size() && !mInterfaces[i]->interface().matches(desc))
        ++i;
    return i;
}

cAbstractInterface* cAbstractInterfaceProvider::tryFindInterface(const kstd::cAsciiString& name) {
    const unsigned int i = indexOfName(name);
    return i < mInterfaces.size() ? &mInterfaces[i]->interface() : nullptr;
}

const cAbstractInterface*
cAbstractInterfaceProvider::tryFindInterface(const kstd::cAsciiString& name) const {
    const unsigned int i = indexOfName(name);
    return i < mInterfaces.size() ? &mInterfaces[i]->interface() : nullptr;
}

cAbstractInterface& cAbstractInterfaceProvider::findInterface(const kstd::cAsciiString& name) {
    cAbstractInterface* const found = tryFindInterface(name);
    if (!found)
        cKCSExceptions::throwNoSuchInterface(name, nullptr);
    return *found;
}

const cAbstractInterface&
cAbstractInterfaceProvider::findInterface(const kstd::cAsciiString& name) const {
    const cAbstractInterface* const found = tryFindInterface(name);
    if (!found)
        cKCSExceptions::throwNoSuchInterface(name, nullptr);
    return *found;
}

const cAbstractInterface*
cAbstractInterfaceProvider::hasInterface(const krmi::cConnectable& object) const {
    for (unsigned int i = 0; i < mInterfaces.size(); ++i) {
        const cAbstractInterface& iface = mInterfaces[i]->interface();
        if (static_cast<const krmi::cConnectable*>(&iface) == &object)
            return &iface;
    }
    return nullptr;
}

const cAbstractInterface&
cAbstractInterfaceProvider::findInterface(const krmi::cConnectable& object) const {
    const cAbstractInterface* const found = hasInterface(object);
    if (!found)
        cKCSExceptions::throwNoPublicInterface(object);
    return *found;
}

cAbstractInterface* cAbstractInterfaceProvider::hasMatchingInterface(const cInterfaceDesc& desc) {
    const unsigned int i = indexOfMatch(desc);
    return i < mInterfaces.size() ? &mInterfaces[i]->interface() : nullptr;
}

const cAbstractInterface*
cAbstractInterfaceProvider::hasMatchingInterface(const cInterfaceDesc& desc) const {
    const unsigned int i = indexOfMatch(desc);
    return i < mInterfaces.size() ? &mInterfaces[i]->interface() : nullptr;
}

cAbstractInterface&
cAbstractInterfaceProvider::getMatchingInterface(const cInterfaceDesc& desc) const {
    const unsigned int i = indexOfMatch(desc);
    if (i >= mInterfaces.size())
        cKCSExceptions::throwNoSuchInterface(desc.name(), nullptr);
    return mInterfaces[i]->interface();
}

} // namespace kcs
