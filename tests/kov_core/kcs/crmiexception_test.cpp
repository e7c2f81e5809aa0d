// The RMI exception: messages by operation, its fields through copies, and its record in an
// exception chain read back through a factory.
#include "../debugcapture.h"
#include "../exceptiontext.h"
#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/kcs/crmiexception.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexceptionfactory.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using kcs::cComponentAddr;
using kcs::cComponentLocation;
using kcs::cRMIException;

namespace {

cComponentLocation alpha() { return cComponentLocation(cComponentAddr(7, 1), "alpha", "x", 1234); }
cComponentLocation emptyLocation() { return cComponentLocation(cComponentAddr(), "", "", 0); }

/// Every field of the two exceptions and their texts are equal.
void expectSameRMI(const cRMIException& a, const cRMIException& b) {
    EXPECT_EQ(a.location(), b.location());
    EXPECT_EQ(a.interfaceIndex(), b.interfaceIndex());
    EXPECT_EQ(a.interfaceKey(), b.interfaceKey());
    EXPECT_EQ(a.operation(), b.operation());
    EXPECT_EQ(a.signalSlotName(), b.signalSlotName());
    EXPECT_EQ(a.liMessage()->key(), b.liMessage()->key());
    EXPECT_EQ(kovtest::exceptionText(a), kovtest::exceptionText(b));
}

/// Knows what the bridge's peers send in these tests.
class cTestFactory : public kstd::cAbstractExceptionFactory {
public:
    [[nodiscard]] kstd::tAutoPtr<kstd::cAbstractException>
    create(const kstd::cAsciiString& typeName) const override {
        if (typeName == "cRMIException")
            return kstd::tAutoPtr<kstd::cAbstractException>(new cRMIException());
        if (typeName == "cRuntimeException")
            return kstd::tAutoPtr<kstd::cAbstractException>(new kstd::cRuntimeException());
        kstd::cSTDExceptions::throwElementNotFound("cTestFactory", typeName.c_str());
    }
};

} // namespace

TEST(cRMIExceptionTest, ConstructorsChooseTheMessageByOperation) {
    const std::string defaultText = kovtest::exceptionText(kstd::cRuntimeException());
    const auto other = static_cast<cRMIException::Operation>(2);
    struct tCase {
        const char* name;
        cRMIException e;
        cComponentLocation location;
        unsigned int index;
        unsigned int key;
        const char* messageKey;
        std::string text;
    };
    const tCase cases[] = {
        {"default", cRMIException(), emptyLocation(), 0, 0, "", defaultText},
        {"location, slot call", cRMIException(alpha(), 3, cRMIException::SlotCall, "sltRun"),
         alpha(), 3, 0, "Unable to call slot \"%slot%\" on interface %idx%!",
         "Unable to call slot \"sltRun\" on interface 3!"},
        {"location, signal connection",
         cRMIException(alpha(), 3, cRMIException::SignalConnection, "sigDone"), alpha(), 3, 0,
         "Unable to connect signal \"%signal%\" to interface %idx%!",
         "Unable to connect signal \"sigDone\" to interface 3!"},
        {"location, other operation", cRMIException(alpha(), 3, other, "x"), alpha(), 3, 0, "",
         defaultText},
        {"key, slot call", cRMIException(7, cRMIException::SlotCall, "sltRun"), emptyLocation(), 0,
         7, "Unable to call slot \"%slot%\" on interface key %key%!",
         "Unable to call slot \"sltRun\" on interface key 7!"},
        {"key, signal connection", cRMIException(7, cRMIException::SignalConnection, "sigDone"),
         emptyLocation(), 0, 7, "Unable to connect signal \"%signal%\" to interface key %key%!",
         "Unable to connect signal \"sigDone\" to interface key 7!"},
        {"key, other operation", cRMIException(7, other, "x"), emptyLocation(), 0, 7, "",
         defaultText},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.e.location(), c.location);
        EXPECT_EQ(c.e.interfaceIndex(), c.index);
        EXPECT_EQ(c.e.interfaceKey(), c.key);
        EXPECT_EQ(c.e.liMessage()->key(), c.messageKey);
        EXPECT_EQ(kovtest::exceptionText(c.e), c.text);
        EXPECT_EQ(c.e.type(), kstd::cAbstractException::Runtime);
        EXPECT_EQ(c.e.typeName(), "cRMIException");
    }
    EXPECT_EQ(cases[3].e.operation(), other);
    EXPECT_EQ(cases[5].e.signalSlotName(), "sigDone");
}

TEST(cRMIExceptionTest, CopiesAssignmentAndSwapCarryAllFields) {
    cRMIException original(alpha(), 3, cRMIException::SignalConnection, "sigDone");
    original.link(kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$cause", nullptr, 0));

    const cRMIException copy(original);
    expectSameRMI(copy, original);
    ASSERT_NE(copy.history(), nullptr);
    EXPECT_EQ(kovtest::exceptionText(*copy.history()), "cause");

    const std::unique_ptr<kstd::cAbstractException> heap(original.createObject());
    const auto* heapRMI = dynamic_cast<const cRMIException*>(heap.get());
    ASSERT_NE(heapRMI, nullptr);
    expectSameRMI(*heapRMI, original);

    cRMIException assigned(9, cRMIException::SlotCall, "sltOther");
    assigned = original;
    expectSameRMI(assigned, original);

    cRMIException keyForm(9, cRMIException::SlotCall, "sltOther");
    const cRMIException keyCopy(keyForm);
    keyForm.swap(assigned);
    expectSameRMI(keyForm, original);
    expectSameRMI(assigned, keyCopy);
}

TEST(cRMIExceptionTest, ChainRecordIsReadBackThroughTheFactory) {
    for (const bool labels : {false, true}) {
        SCOPED_TRACE(labels ? "labels" : "no labels");
        cRMIException sent(alpha(), 3, cRMIException::SignalConnection, "sigDone");
        sent.link(
            kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$remote %n%" << 5u, nullptr, 0));
        sent.link(cRMIException(7, cRMIException::SlotCall, "sltRun"));

        ksa::cSerializeBinary writer;
        writer.setPreferNoLabels(!labels);
        {
            kovtest::cDebugCapture quiet;
            sent.storeRecursive(writer);
        }
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(writer.data(), 0));
        reader.setPreferNoLabels(!labels);
        const kstd::tAutoPtr<kstd::cAbstractException> rebuilt =
            kstd::cAbstractException::createFromStream(reader, cTestFactory());

        const auto* head = dynamic_cast<const cRMIException*>(rebuilt.get());
        ASSERT_NE(head, nullptr);
        expectSameRMI(*head, sent);
        ASSERT_NE(head->history(), nullptr);
        EXPECT_EQ(head->history()->typeName(), "cRuntimeException");
        EXPECT_EQ(kovtest::exceptionText(*head->history()), "remote 5");
        // The key form: its empty location comes back with a valid address 0:0, as the
        // stored form of an address carries no valid flag.
        const auto* last = dynamic_cast<const cRMIException*>(head->history()->history());
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->interfaceKey(), 7u);
        EXPECT_EQ(last->operation(), cRMIException::SlotCall);
        EXPECT_EQ(last->signalSlotName(), "sltRun");
        EXPECT_EQ(kovtest::exceptionText(*last),
                  "Unable to call slot \"sltRun\" on interface key 7!");
        EXPECT_EQ(last->history(), nullptr);
    }
}

TEST(cRMIExceptionTest, FailedLoadLeavesTheExceptionUnchanged) {
    ksa::cSerializeBinary writer;
    cRMIException(alpha(), 3, cRMIException::SignalConnection, "sigDone").store(writer);
    ksa::cSerializeBinary::tByteArray all;
    writer.swapData(all);
    // The type name comes first and is read by the chain, not by load.
    ksa::cDeserializeBinary probe(ksa::cDeserializeBinary::tConstByteRef(all, 0));
    kstd::cAsciiString typeName;
    probe.load(typeName);
    EXPECT_EQ(typeName, "cRMIException");

    const cRMIException before(9, cRMIException::SlotCall, "sltOther");
    kovtest::cDebugCapture quiet; // the stream errors write stack traces
    for (unsigned int cut = 0; cut < all.size(); ++cut) {
        SCOPED_TRACE(cut);
        ksa::cSerializeBinary::tByteArray bytes(all);
        bytes.setSize(cut);
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
        kstd::cAsciiString skipped;
        try {
            reader.load(skipped);
        } catch (const kstd::cAbstractException&) {
            continue; // cut inside the type name
        }
        cRMIException target(before);
        EXPECT_THROW(target.load(reader), kstd::cAbstractException);
        expectSameRMI(target, before);
        EXPECT_EQ(target.type(), kstd::cAbstractException::Runtime);
    }
}
