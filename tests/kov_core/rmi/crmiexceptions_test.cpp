// The signal and slot throw functions raise the named classes with their texts and
// members; copies made through createObject keep type name and members.
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/sa/creferenceframe.h"
#include "signaltesthelpers.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using kovtest::messageText;
using krmi::cRMIExceptions;

TEST(cRMIExceptionsTest, ThrowFunctionsRaiseTheirClassAndText) {
    struct Row {
        std::function<void()> raise;
        const char* typeName;
        kstd::cAbstractException::Type type;
        const char* text;
        const char* key; // the translatable text, placeholders unfilled
    } rows[] = {
        {[] { cRMIExceptions::throwUnconnectedSignal(); }, "cUnconnectedSignalException",
         kstd::cAbstractException::Runtime, "Call of an unconnected signal",
         "Call of an unconnected signal"},
        {[] { cRMIExceptions::throwNoSuchSignal("sigDone"); }, "cNoSuchSignalException",
         kstd::cAbstractException::Runtime, "Signal \"sigDone\" could not be found in interface!",
         "Signal \"%s%\" could not be found in interface!"},
        {[] { cRMIExceptions::throwNoSuchSlot("sltGo", "(?)"); }, "cNoSuchSlotException",
         kstd::cAbstractException::Runtime, "Slot \"sltGo((?))\" not found in interface!",
         "Slot \"%slot%(%args%)\" not found in interface!"},
        {[] { cRMIExceptions::throwIndirectLocalConnection(); }, "cBugException",
         kstd::cAbstractException::Bug,
         "Indirect connections not possible with explicit local signals!",
         "Indirect connections not possible with explicit local signals!"},
        {[] { cRMIExceptions::throwIndirectLocalSlotCall(); }, "cBugException",
         kstd::cAbstractException::Bug,
         "Slots connected to an explicit local signal cannot be called indirectly!",
         "Slots connected to an explicit local signal cannot be called indirectly!"},
        {[] { cRMIExceptions::throwIndirectCallSlotCallRef(); }, "cBugException",
         kstd::cAbstractException::Bug, "Indirect slots cannot be called by reference!",
         "Indirect slots cannot be called by reference!"},
        {[] { cRMIExceptions::throwSlotNotPublic(); }, "cBugException",
         kstd::cAbstractException::Bug, "Slot is not a public one!", "Slot is not a public one!"},
        {[] { cRMIExceptions::throwSignalNotPublic(); }, "cBugException",
         kstd::cAbstractException::Bug, "Signal is not a public one!",
         "Signal is not a public one!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typeName);
        try {
            row.raise();
            FAIL() << "no exception";
        } catch (const kstd::cAbstractException& e) {
            EXPECT_EQ(e.typeName(), row.typeName);
            EXPECT_EQ(e.type(), row.type);
            EXPECT_EQ(messageText(e), row.text);
            ASSERT_NE(e.liMessage(), nullptr);
            EXPECT_EQ(e.liMessage()->key(), row.key);
        }
    }
}

TEST(cRMIExceptionsTest, NoSuchSlotKeepsNameAndArgumentText) {
    try {
        cRMIExceptions::throwNoSuchSlot("sltGo", "(?)");
        FAIL() << "no exception";
    } catch (const krmi::cNoSuchSlotException& e) {
        EXPECT_EQ(e.slotName(), "sltGo");
        EXPECT_EQ(e.arguments(), "(?)");
    }
}

TEST(cRMIExceptionsTest, ParameterMissmatchTextDependsOnTheSlotName) {
    const krmi::cCallParameterMissmatchException named("sltGo");
    EXPECT_EQ(messageText(named), "Slot parameter of (sltGo) or return value missmatch!");
    EXPECT_EQ(named.type(), kstd::cAbstractException::Bug);
    const krmi::cCallParameterMissmatchException unnamed("");
    EXPECT_EQ(messageText(unnamed),
              "Slot parameter or return value missmatch on unregistered slot!");
}

TEST(cRMIExceptionsTest, CopiesKeepTypeNameMembersAndText) {
    const krmi::cUnconnectedSignalException unconnected;
    const krmi::cNoSuchSignalException noSignal("sigDone");
    const krmi::cNoSuchSlotException noSlot("sltGo", "(int)");
    const krmi::cCallParameterMissmatchException missmatch("sltGo");
    for (const kstd::cAbstractException* e : std::initializer_list<const kstd::cAbstractException*>{
             &unconnected, &noSignal, &noSlot, &missmatch}) {
        SCOPED_TRACE(e->typeName().c_str());
        const std::unique_ptr<kstd::cAbstractException> copy(e->createObject());
        EXPECT_EQ(copy->typeName(), e->typeName());
        EXPECT_EQ(messageText(*copy), messageText(*e));
    }
    const std::unique_ptr<kstd::cAbstractException> copy(noSlot.createObject());
    const auto& slotCopy = dynamic_cast<const krmi::cNoSuchSlotException&>(*copy);
    EXPECT_EQ(slotCopy.slotName(), "sltGo");
    EXPECT_EQ(slotCopy.arguments(), "(int)");
    const std::unique_ptr<kstd::cAbstractException> signalCopy(noSignal.createObject());
    EXPECT_EQ(dynamic_cast<const krmi::cNoSuchSignalException&>(*signalCopy).signalName(),
              "sigDone");
    const std::unique_ptr<kstd::cAbstractException> missmatchCopy(missmatch.createObject());
    EXPECT_EQ(
        dynamic_cast<const krmi::cCallParameterMissmatchException&>(*missmatchCopy).slotName(),
        "sltGo");
}

TEST(cRMIExceptionsTest, AssignmentExchangesMembersAndText) {
    krmi::cNoSuchSlotException target("a", "(?)");
    const krmi::cNoSuchSlotException source("b", "(int)");
    target = source;
    EXPECT_EQ(target.slotName(), "b");
    EXPECT_EQ(target.arguments(), "(int)");
    EXPECT_EQ(messageText(target), "Slot \"b((int))\" not found in interface!");
}

TEST(cRMIExceptionsTest, ParameterMissmatchWithoutSlotLinksOnlyTheCause) {
    const krmi::cNoSuchSignalException cause("sigCause");
    try {
        cRMIExceptions::throwParameterMissmatch(nullptr, cause);
        FAIL() << "no exception";
    } catch (const krmi::cCallParameterMissmatchException& e) {
        EXPECT_EQ(kovtest::chainTexts(e),
                  (std::vector<std::string>{
                      "Slot parameter or return value missmatch on unregistered slot!",
                      "Signal \"sigCause\" could not be found in interface!"}));
        EXPECT_EQ(e.history()->typeName(), "cNoSuchSignalException");
    }
}

TEST(cRMIExceptionsTest, NoSuchSlotOfAFrameNamesItsTypes) {
    unsigned int number = 1;
    kstd::cAsciiString text;
    ksa::cReferenceFrame frame;
    frame.addRef(number, false, true).addRef(text, true, true);
    const krmi::cNoSuchSlotException e("sltGo", frame);
    EXPECT_EQ(e.slotName(), "sltGo");
    EXPECT_EQ(e.arguments(), "(piUInt32, cAsciiString)");
    EXPECT_EQ(e.liMessage()->key(), "Slot \"%slot%(%args%)\" not found in interface");
    EXPECT_EQ(messageText(e), "Slot \"sltGo((piUInt32, cAsciiString))\" not found in interface");
    EXPECT_EQ(krmi::cNoSuchSlotException("sltGo", ksa::cReferenceFrame()).arguments(), "()");
}
