// Test helpers of the interface tests: an interface that counts its destruction and records
// its binding, and a provider that opens its protected add and remove operations.
#pragma once

#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/cabstractinterfaceprovider.h"

namespace kovtest {

/// An interface whose destructor counts into a caller's counter (when given).
class cCountedInterface : public kcs::cAbstractInterface {
public:
    explicit cCountedInterface(const kcs::cInterfaceDesc& desc, int* deletions = nullptr)
        : kcs::cAbstractInterface(desc), mpDeletions(deletions) {}
    ~cCountedInterface() override {
        if (mpDeletions)
            ++*mpDeletions;
    }

    void connect(kcs::cAbstractInterface& other) override { mpPeer = &other; }
    void disconnect() override { mpPeer = nullptr; }
    [[nodiscard]] kcs::cAbstractInterface* peer() const { return mpPeer; }

    piVoid sltPing(int value) {
        mLast = value;
        return {};
    }
    [[nodiscard]] int last() const { return mLast; }

private:
    int* mpDeletions;
    kcs::cAbstractInterface* mpPeer = nullptr;
    int mLast = 0;
};

/// A provider whose add and remove operations are public.
class cOpenProvider : public kcs::cAbstractInterfaceProvider {
public:
    using kcs::cAbstractInterfaceProvider::addInterface;
    using kcs::cAbstractInterfaceProvider::removeInterface;
};

} // namespace kovtest
