// The buffer interface: notify counter and signals, notify lock, block reference, UI data
// and the deprecated handler slot.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_vmm/cabstractvm.h"
#include "pagedtestvm.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using cTestVM = vmmtest::cPagedVM;

/// Records every change and unmap signal of a buffer.
class cSignalLog : public krmi::cConnectable {
public:
    explicit cSignalLog(cAbstractVM& vm) {
        vm.sigVMMChanged().connect(krmi::slotCall(*this, &cSignalLog::sltChanged), 1);
        vm.sigVMMDataUnmapped().connect(krmi::slotCall(*this, &cSignalLog::sltUnmapped), 1);
    }
    piVoid sltChanged(std::uint32_t address, std::uint32_t size) {
        mEvents.push_back({'c', {address, size}});
        return {};
    }
    piVoid sltUnmapped(std::uint32_t address, std::uint32_t size) {
        mEvents.push_back({'u', {address, size}});
        return {};
    }

    using Event = std::pair<char, std::pair<std::uint32_t, std::uint32_t>>;
    std::vector<Event> mEvents;
};

using Events = std::vector<cSignalLog::Event>;
const cSignalLog::Event cAnyChange{'c', {0, 0}};

TEST(cAbstractVMTest, NotifyCounterEmitsOneChangeWhenItReturnsToZero) {
    cTestVM vm;
    cSignalLog log(vm);
    vm.incVMMNotify();
    vm.incVMMNotify();
    vm.setByte(5, 'x');
    vm.decVMMNotify();
    EXPECT_TRUE(log.mEvents.empty());
    vm.decVMMNotify();
    EXPECT_EQ(log.mEvents, Events{cAnyChange});
    vm.decVMMNotify(); // at 0: ignored, never negative
    vm.setByte(6, 'y');
    EXPECT_EQ(log.mEvents, (Events{cAnyChange, {'c', {6, 1}}}));
}

TEST(cAbstractVMTest, FirstSignalRequestForgetsARaisedCounter) {
    cTestVM vm;
    vm.incVMMNotify();
    cSignalLog log(vm); // first request of both signals: the counter goes back to 0
    vm.decVMMNotify();
    vm.setByte(1, 'a');
    EXPECT_EQ(log.mEvents, (Events{{'c', {1, 1}}}));
}

TEST(cAbstractVMTest, NotifyLockRaisesTheCounterWhileItLives) {
    cTestVM vm;
    cSignalLog log(vm);
    {
        const cVMMNotifyLock lock(vm);
        vm.setByte(1, 'a');
        vm.unmapByte(1);
    }
    EXPECT_EQ(log.mEvents, Events{cAnyChange});
    log.mEvents.clear();
    {
        cVMMNotifyLock lock(vm);
        lock.release();
    }
    vm.setByte(2, 'b'); // still suppressed: the released lock left the counter raised
    EXPECT_TRUE(log.mEvents.empty());
    vm.decVMMNotify();
    EXPECT_EQ(log.mEvents, Events{cAnyChange});
}

/// A listener whose change slot fails.
class cFailingListener : public krmi::cConnectable {
public:
    explicit cFailingListener(cAbstractVM& vm) {
        vm.sigVMMChanged().connect(krmi::slotCall(*this, &cFailingListener::sltChanged), 1);
    }
    piVoid sltChanged(std::uint32_t, std::uint32_t) {
        kucs::cLIMessage message;
        message << "$KTR$listener failed";
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
};

TEST(cAbstractVMTest, NotifyLockKeepsTheFirstFailure) {
    cTestVM vm;
    const cFailingListener listener(vm);
    // Without another failure the slot's exception reaches the caller.
    EXPECT_THROW({ const cVMMNotifyLock lock(vm); }, kstd::cRuntimeException);
    // While an exception unwinds, the slot's one is written to the debug output.
    const kovtest::cDebugCapture debug;
    EXPECT_THROW(
        {
            const cVMMNotifyLock lock(vm);
            throw std::logic_error("first");
        },
        std::logic_error);
    EXPECT_TRUE(debug.contains("listener failed"));
    EXPECT_THROW(vm.setByte(1, 'x'), kstd::cRuntimeException); // the counter is back at 0
}

TEST(cAbstractVMTest, UnmapBlockUnmapsTheRangeUnderOneChange) {
    cTestVM vm;
    for (std::uint32_t a : {0x10u, 0x11u, 0x12u, 0x20u})
        vm.setByte(a, 'v');
    vm.setByte(UINT32_MAX, 'v');
    cSignalLog log(vm);
    vm.unmapBlock(0x11, 0x0F);
    EXPECT_EQ(log.mEvents, Events{cAnyChange});
    for (std::uint32_t a : {0x11u, 0x12u})
        EXPECT_FALSE(vm.isByteMapped(a));
    EXPECT_TRUE(vm.isByteMapped(0x10));
    EXPECT_TRUE(vm.isByteMapped(0x20));

    log.mEvents.clear();
    vm.unmapBlock(0x10, 0); // nothing unmapped, still the change of the lock
    EXPECT_EQ(log.mEvents, Events{cAnyChange});
    EXPECT_TRUE(vm.isByteMapped(0x10));

    vm.unmapBlock(UINT32_MAX, 0x10); // clipped at the top of the space, no wrap to 0
    EXPECT_FALSE(vm.isByteMapped(UINT32_MAX));
    EXPECT_TRUE(vm.isByteMapped(0x10));
}

TEST(cAbstractVMTest, BlockRefSharesOrOwnsItsBytes) {
    char memory[4] = {1, 2, 3, 4};
    const cVMMBlockRef shared(memory, 4, 0x100);
    EXPECT_EQ(shared.type(), cVMMBlockRef::rtShared);
    EXPECT_FALSE(shared.isCopy());
    EXPECT_EQ(shared.data(), memory);

    cVMMBlockRef owned(3, 0x200, cVMMBlockRef::rtAllocatedPageNotMapped);
    ASSERT_TRUE(owned.isCopy());
    owned[1] = 'q';
    const cVMMBlockRef copy(owned);
    EXPECT_EQ(copy.addrStart(), 0x200u);
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy.type(), cVMMBlockRef::rtAllocatedPageNotMapped);
    EXPECT_EQ(copy.data(), owned.data()); // the copy is shared, not duplicated
    owned.clear();
    EXPECT_EQ(copy[1], 'q'); // still alive through the other reference
    EXPECT_FALSE(owned.isCopy());
    EXPECT_EQ(owned.data(), nullptr);
    EXPECT_EQ(owned.size(), 0u);
    EXPECT_EQ(owned.addrStart(), 0u);
    EXPECT_EQ(owned.type(), cVMMBlockRef::rtAllocatedPageNotMapped);
}

TEST(cAbstractVMTest, ReferenceTypesHaveTheirTexts) {
    const struct {
        int type;
        const char* text;
    } cases[] = {
        {0, "rtNone: No data refered."},
        {1, "rtShared: Data = page memory."},
        {2, "rtAllocatedPageNotMapped: Data allocated / requested page was not mapped."},
        {3, "rtAllocatedInternalMappingError: Data allocated / internal mapping error."},
        {4, "rtAllocatedDataExceedsPageSize: Data allocated / size exceeds page size."},
        {5, "rtAllocatedDataNotPageAligned: Data allocated / data not aligned with page "
            "boundary."},
        {6, "invalid"},
        {-1, "invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_STREQ(cVMMBlockRef::rt2String(static_cast<cVMMBlockRef::ReferenceType>(c.type)),
                     c.text);
    }
}

TEST(cAbstractVMTest, UIDataIsOwnedAndMissingUIDataThrows) {
    cTestVM vm;
    EXPECT_EQ(vm.hasUIData(), nullptr);
    try {
        (void)vm.uiData();
        FAIL() << "expected cRuntimeException";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "No ui data!");
    }
    auto* data = new cAbstractVMUIData;
    vm.setUIData(kstd::tAutoPtr<cAbstractVMUIData>(data));
    EXPECT_EQ(vm.hasUIData(), data);
    EXPECT_EQ(&std::as_const(vm).uiData(), data);
    data->sigUIDataChanged(); // unconnected emission is allowed
    vm.setUIData(kstd::tAutoPtr<cAbstractVMUIData>(new cAbstractVMUIData)); // deletes data
    EXPECT_NE(vm.hasUIData(), data);
}

TEST(cAbstractVMTest, DeprecatedBlockCallbackThrowsTwelve) {
    cAbstractVMMHandler handler;
    char byte = 0;
    EXPECT_THROW(
        {
            try {
                (void)handler.handleBlock(0, 1, &byte);
            } catch (int code) {
                EXPECT_EQ(code, 12);
                throw;
            }
        },
        int);
    EXPECT_FALSE(handler.handleByte(0, 'x'));
}

TEST(cAbstractVMTest, RemovalSignalMayBeEmittedUnconnected) {
    cTestVM vm;
    EXPECT_NO_THROW(vm.sigVMMRemoved());
}

} // namespace
