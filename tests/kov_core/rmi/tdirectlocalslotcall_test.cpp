// Direct local slot calls: calling the member function, binding by clone, and the refusal
// of remote calls and calls by reference; the placeholder calls of the slot-call base.
#include "../sa/recordingstreams.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "signaltesthelpers.h"

#include <gtest/gtest.h>
#include <type_traits>

using kovtest::cCaptureDebugOut;
using kovtest::cReceiver;
using kovtest::cRecordingSignal;
using Log = std::vector<std::string>;
using tSlot = krmi::cDirectLocalSlotCall0<cReceiver, piVoid>;

TEST(tDirectLocalSlotCallTest, CallsTheMemberFunctionOnTheObject) {
    struct cBase : krmi::cConnectable {
        int sltScale(int v) { return v * factor; }
        int factor = 3;
    };
    struct cDerived : cBase {};
    cDerived object;
    krmi::cDirectLocalSlotCall1<cDerived, int, int> slotCall(object, &cBase::sltScale);
    EXPECT_EQ(slotCall(5), 15);
    EXPECT_TRUE(slotCall.matchSlotOfObject(&object));
    EXPECT_EQ(slotCall.isPublicSlot(), nullptr);
}

TEST(tDirectLocalSlotCallTest, SlotCallTakesItsTypesFromObjectAndMember) {
    struct cBase : krmi::cConnectable {
        int sltScale(const int& v) { return v * factor; }
        int factor = 3;
    };
    struct cDerived : cBase {};
    cDerived object;
    auto call = krmi::slotCall(object, &cBase::sltScale);
    static_assert(
        std::is_same_v<decltype(call), krmi::cDirectLocalSlotCall1<cDerived, int, const int&>>);
    EXPECT_EQ(call(5), 15);
    EXPECT_TRUE(call.matchSlotOfObject(&object));
}

TEST(tDirectLocalSlotCallTest, OnlyBoundCopiesAreAttachedToTheirOwner) {
    Log log;
    cReceiver r("r", log);
    cRecordingSignal signal;
    const tSlot unbound(r, &cReceiver::slt);
    r.detachAllSignals();
    EXPECT_TRUE(signal.destroyed.empty());

    {
        auto bound = unbound.clone(&signal);
        (*bound)();
        EXPECT_EQ(log, (Log{"r"}));
    } // the bound copy goes and takes its attachment along
    r.detachAllSignals();
    EXPECT_TRUE(signal.destroyed.empty());

    auto bound = unbound.clone(&signal);
    r.detachAllSignals();
    EXPECT_EQ(signal.destroyed, (std::vector<const krmi::cConnectable*>{&r}));
}

TEST(tDirectLocalSlotCallTest, RemoteCallIsRefused) {
    Log log;
    cReceiver r("r", log);
    const tSlot slotCall(r, &cReceiver::slt);
    kovtest::cReplayingDeserializer in({});
    kovtest::cRecordingSerializer out;
    try {
        slotCall.call(in, out);
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::messageText(e),
                  "Slots connected to an explicit local signal cannot be called indirectly!");
    }
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(out.items.empty());
}

TEST(tDirectLocalSlotCallTest, CallByReferenceIsRefused) {
    Log log;
    cReceiver r("r", log);
    int value = 1;
    piVoid result;
    ksa::cReferenceFrame resultOnly, withArgument;
    resultOnly.addRef(result, true, false);
    withArgument.addRef(value, true, true).addRef(result, true, false);
    struct Row {
        const krmi::cAbstractSlotCall* slotCall;
        ksa::cReferenceFrame* frame;
        const char* text;
    };
    const tSlot none(r, &cReceiver::slt);
    const krmi::cDirectLocalSlotCall1<cReceiver, piVoid, int&> one(r, &cReceiver::sltAdd);
    for (const Row& row : {Row{&none, &resultOnly, "Indirect slots cannot be called by reference!"},
                           Row{&one, &withArgument,
                               "Indirect connections not possible with explicit local signals!"}}) {
        SCOPED_TRACE(row.text);
        try {
            row.slotCall->call(*row.frame);
            FAIL() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::messageText(e), row.text);
        }
    }
    EXPECT_TRUE(log.empty());
}

TEST(cAbstractSlotCallTest, CallsOfTheBaseOnlyWriteADebugRecord) {
    class cPlainSlotCall : public krmi::cAbstractSlotCall {
    public:
        explicit cPlainSlotCall(krmi::cConnectable& owner)
            : krmi::cAbstractSlotCall(owner, nullptr) {}
    };
    Log log;
    cReceiver r("r", log);
    const cPlainSlotCall slotCall(r);
    kovtest::cReplayingDeserializer in({});
    kovtest::cRecordingSerializer out;
    {
        cCaptureDebugOut capture;
        EXPECT_NO_THROW(slotCall.call(in, out));
        EXPECT_TRUE(capture.contains("DummyCall (2)")) << capture.text;
        EXPECT_TRUE(out.items.empty());
    }
    cCaptureDebugOut capture;
    ksa::cReferenceFrame frame;
    EXPECT_NO_THROW(slotCall.call(frame));
    EXPECT_TRUE(capture.contains("DummyCall (1)")) << capture.text;
}
