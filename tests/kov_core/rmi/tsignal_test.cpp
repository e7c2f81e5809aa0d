// Exportable signals: type strings and export records, connecting by name to public slots
// (resolved at once or at every emission), and the lifetime of such connections.
#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/ucs/cstring.h"
#include "signaltesthelpers.h"

#include <gtest/gtest.h>
#include <memory>

using kovtest::cCalculator;
using kovtest::chainTexts;
using kovtest::messageText;
using krmi::cAbstractSignal;
using tAppendSignal = krmi::signal2<piVoid, const kstd::cAsciiString&, kstd::cAsciiString&>;
using tAppendSlot =
    krmi::cDirectSlotCall2<cCalculator, piVoid, const kstd::cAsciiString&, kstd::cAsciiString&>;

namespace {

void publishAppend(cCalculator& object) {
    tAppendSlot(object, &cCalculator::sltAppend).exportSlot("append", "");
}

} // namespace

TEST(tSignalTest, TypeStringsAndExportRecordDescribeTheSignature) {
    cCalculator owner;
    tAppendSignal sigAppend;
    krmi::signal0<unsigned int> sigCount;
    krmi::signal3<piVoid, int, const kucs::cString&, bool&> sigMixed;
    EXPECT_EQ(sigAppend.parametersTypeString(), "const cAsciiString&,cAsciiString&");
    EXPECT_EQ(sigAppend.returnTypeString(), "piVoid");
    EXPECT_EQ(sigCount.parametersTypeString(), "");
    EXPECT_EQ(sigCount.returnTypeString(), "piUInt32");
    EXPECT_EQ(sigMixed.parametersTypeString(), "piInt32,const cString&,piBool&");

    EXPECT_THROW((void)sigAppend.publicSignalName(), kstd::cBugException);
    sigAppend.exportSignal(owner, "sigAppend", cAbstractSignal::itProvider, "Appends.");
    EXPECT_EQ(sigAppend.publicSignalName(), "sigAppend");
    EXPECT_EQ(&owner.findSignal("sigAppend"), &sigAppend);
    const krmi::cPublicSignal& record = owner.findPublicSignal("sigAppend");
    EXPECT_EQ(sigAppend.isPublicSignal(), &record);
    EXPECT_EQ(record.returnTypeName(), "piVoid");
    EXPECT_EQ(record.paramTypeNames(), "const cAsciiString&,cAsciiString&");
    EXPECT_EQ(record.description(), "Appends.");
    EXPECT_EQ(record.type(), cAbstractSignal::itProvider);
    ASSERT_EQ(record.parameters().size(), 2u);
    EXPECT_FALSE(record.parameters()[0].alterable());
    EXPECT_TRUE(record.parameters()[1].alterable());
    EXPECT_EQ(record.parameters()[1].typeName(), "cAsciiString&");
    EXPECT_TRUE(record.returnValue().isVoid());

    try {
        (void)owner.findSignal("sigOther");
        FAIL() << "no exception";
    } catch (const krmi::cNoSuchSignalException& e) {
        EXPECT_EQ(messageText(e), "Signal \"sigOther\" could not be found in interface!");
    }
}

TEST(tSignalTest, ResolvingConnectionCallsThePublicSlot) {
    cCalculator object;
    publishAppend(object);
    krmi::cDirectSlotCall1<cCalculator, int, int>(object, &cCalculator::sltScale)
        .exportSlot("scale", "");
    tAppendSignal sigAppend;
    sigAppend.connect(object, "append", cAbstractSignal::Resolving);
    kstd::cAsciiString out;
    sigAppend("a", out);
    sigAppend("b", out);
    EXPECT_EQ(out, "ab");

    krmi::signal1<int, int> sigScale;
    sigScale.connect(object, "scale", cAbstractSignal::Resolving);
    EXPECT_EQ(sigScale(4), 12);
}

TEST(tSignalTest, ResolvingConnectionToAMissingSlotFailsAndChangesNothing) {
    cCalculator object;
    tAppendSignal sigAppend;
    try {
        sigAppend.connect(object, "append", cAbstractSignal::Resolving);
        FAIL() << "no exception";
    } catch (const krmi::cNoSuchSlotException& e) {
        EXPECT_EQ(messageText(e), "Slot \"append((?))\" not found in interface!");
    }
    EXPECT_FALSE(sigAppend.isConnected());
}

TEST(tSignalTest, LazyConnectionFindsTheSlotAtEveryEmission) {
    cCalculator object;
    tAppendSignal sigAppend;
    sigAppend.connect(object, "append", cAbstractSignal::Lazy);
    EXPECT_TRUE(sigAppend.isConnected());
    kstd::cAsciiString out;
    EXPECT_THROW(sigAppend("a", out), krmi::cNoSuchSlotException);
    publishAppend(object);
    sigAppend("b", out);
    EXPECT_EQ(out, "b");
}

TEST(tSignalTest, SignatureMissmatchFailsAtEmission) {
    cCalculator object;
    publishAppend(object);
    krmi::signal1<piVoid, int> sigWrong;
    sigWrong.connect(object, "append", cAbstractSignal::Lazy);
    try {
        sigWrong(1);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        // The frame holds one argument and the result: behind the slot's two arguments
        // nothing is left.
        EXPECT_EQ(chainTexts(e)[0],
                  "Missing return value on reference frame while indirect slot call!");
    }
    krmi::signal2<piVoid, const kucs::cString&, kstd::cAsciiString&> sigOtherType;
    sigOtherType.connect(object, "append", cAbstractSignal::Resolving);
    kstd::cAsciiString out;
    EXPECT_THROW(sigOtherType(kucs::cString(u"x"), out), krmi::cCallParameterMissmatchException);
    EXPECT_EQ(object.calls, 0u);
}

TEST(tSignalTest, TargetGoingAwayOrClearedTakesItsIndirectConnectionsAlong) {
    auto object = std::make_unique<cCalculator>();
    publishAppend(*object);
    tAppendSignal resolving, lazy;
    resolving.connect(*object, "append", cAbstractSignal::Resolving);
    lazy.connect(*object, "append", cAbstractSignal::Lazy);
    object->clear();
    EXPECT_FALSE(resolving.isConnected());
    EXPECT_FALSE(lazy.isConnected());
    EXPECT_EQ(object->tryFindSlot("append"), nullptr);

    publishAppend(*object);
    resolving.connect(*object, "append", cAbstractSignal::Resolving);
    EXPECT_FALSE(lazy.disconnect(*object));
    object.reset();
    EXPECT_FALSE(resolving.isConnected());
}
