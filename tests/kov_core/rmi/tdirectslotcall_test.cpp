// Public direct slot calls: publishing with the signature's type names, indirect calls
// through a reference frame, remote calls through a binary writer and reader, and the
// errors of both (missing slot, missing result, wrong or unreadable arguments).
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/ucs/cstring.h"
#include "signaltesthelpers.h"

#include <functional>
#include <gtest/gtest.h>

using kovtest::cBinaryRoundTrip;
using kovtest::cCalculator;
using kovtest::chainTexts;
using kovtest::messageText;
using ksa::cReferenceFrame;
using Texts = std::vector<std::string>;

namespace {

/// A calculator whose slots are published as "scale", "append", "calls" and "fail".
class cPublished : public cCalculator {
public:
    cPublished() {
        krmi::cDirectSlotCall1<cCalculator, int, int>(*this, &cCalculator::sltScale)
            .exportSlot("scale", "Multiplies by the factor.");
        krmi::cDirectSlotCall2<cCalculator, piVoid, const kstd::cAsciiString&, kstd::cAsciiString&>(
            *this, &cCalculator::sltAppend)
            .exportSlot("append", "");
        krmi::cDirectSlotCall0<cCalculator, unsigned int>(*this, &cCalculator::sltCalls)
            .exportSlot("calls", "");
        krmi::cDirectSlotCall1<cCalculator, piVoid, int>(*this, &cCalculator::sltFail)
            .exportSlot("fail", "");
    }
};

} // namespace

TEST(tDirectSlotCallTest, ExportSlotRegistersTheSignatureOnTheOwner) {
    cPublished object;
    struct Row {
        const char* name;
        const char* returnTypeName;
        const char* paramTypeNames;
        std::vector<std::pair<std::string, bool>> parameters; // type name, alterable
        bool returnsVoid;
    } rows[] = {
        {"scale", "piInt32", "piInt32", {{"piInt32", false}}, false},
        {"append",
         "piVoid",
         "const cAsciiString&,cAsciiString&",
         {{"const cAsciiString&", false}, {"cAsciiString&", true}},
         true},
        {"calls", "piUInt32", "", {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const krmi::cPublicSlot& record = object.findPublicSlot(row.name);
        EXPECT_EQ(record.returnTypeName(), row.returnTypeName);
        EXPECT_EQ(record.paramTypeNames(), row.paramTypeNames);
        ASSERT_EQ(record.parameters().size(), row.parameters.size());
        for (unsigned int i = 0; i < record.parameters().size(); ++i) {
            EXPECT_EQ(record.parameters()[i].typeName(), row.parameters[i].first.c_str());
            EXPECT_EQ(record.parameters()[i].alterable(), row.parameters[i].second);
            EXPECT_FALSE(record.parameters()[i].isVoid());
        }
        EXPECT_EQ(record.returnValue().typeName(), row.returnTypeName);
        EXPECT_EQ(record.returnValue().isVoid(), row.returnsVoid);
        EXPECT_FALSE(record.returnValue().alterable());
        ASSERT_NE(record.slot(), nullptr);
        EXPECT_EQ(record.slot()->isPublicSlot(), &record);
        EXPECT_EQ(record.slot()->publicSlotName(), row.name);
    }
    EXPECT_EQ(object.findPublicSlot("scale").description(), "Multiplies by the factor.");
    const krmi::cDirectSlotCall0<cCalculator, unsigned int> calls(object, &cCalculator::sltCalls);
    EXPECT_EQ(calls.parametersTypeString(), "");
    EXPECT_EQ(calls.returnTypeString(), "piUInt32");
    EXPECT_EQ(object.calls, 0u);
}

TEST(tDirectSlotCallTest, IndirectCallPassesArgumentsAndResultThroughTheFrame) {
    cPublished object;
    int value = 5;
    int result = 0;
    cReferenceFrame scale;
    scale.addRef(value, false, true).addRef(result, true, false);
    object.invokeIndirectSlot("scale", scale);
    EXPECT_EQ(result, 15);

    const kstd::cAsciiString text("tail");
    kstd::cAsciiString out("head-");
    piVoid none;
    cReferenceFrame append;
    append.addRef(text, false, true).addRef(out, true, true).addRef(none, true, false);
    object.invokeIndirectSlot("append", append);
    object.invokeIndirectSlot("append", append); // the frame can be used again
    EXPECT_EQ(out, "head-tailtail");

    unsigned int calls = 0;
    cReferenceFrame count;
    count.addRef(calls, true, false);
    object.invokeIndirectSlot("calls", count);
    EXPECT_EQ(calls, 3u);
}

TEST(tDirectSlotCallTest, RemoteCallReturnsChangedArgumentsAndResult) {
    cPublished object;
    // The caller stores its arguments, the callee answers, the caller loads the alterable
    // references back.
    const kstd::cAsciiString text("tail");
    kstd::cAsciiString out("head-");
    piVoid none;
    cReferenceFrame caller;
    caller.addRef(text, false, true).addRef(out, true, true).addRef(none, true, false);
    ksa::cSerializeBinary request;
    caller.store(request, false, true);
    cBinaryRoundTrip in(request);
    ksa::cSerializeBinary answer;
    object.invokeIndirectRemoteSlot("append", in.reader(), answer);
    out = "ignored";
    cBinaryRoundTrip back(answer);
    caller.load(back.reader(), true, false);
    EXPECT_EQ(out, "head-tail");
    EXPECT_TRUE(back.reader().eoc());

    // A damaged answer gives a clear error and leaves the caller's variables.
    for (unsigned int cut = 0; cut < 4; ++cut) {
        SCOPED_TRACE(cut);
        caller.store(request, false, true);
        cBinaryRoundTrip retry(request);
        object.invokeIndirectRemoteSlot("append", retry.reader(), answer);
        const unsigned int full = answer.currentPos();
        cBinaryRoundTrip damaged(answer, full - 1 - cut * (full / 4));
        out = "kept";
        EXPECT_THROW(caller.load(damaged.reader(), true, false), kstd::cAbstractException);
        EXPECT_EQ(out, "kept");
    }

    int value = 7;
    int result = 0;
    cReferenceFrame scale;
    scale.addRef(value, false, true).addRef(result, true, false);
    scale.store(request, false, true);
    cBinaryRoundTrip scaleIn(request);
    object.invokeIndirectRemoteSlot("scale", scaleIn.reader(), answer);
    cBinaryRoundTrip scaleBack(answer);
    scale.loadLast(scaleBack.reader());
    EXPECT_EQ(result, 21);
}

TEST(tDirectSlotCallTest, WrongArgumentTypeGivesTheParameterMissmatchChain) {
    cPublished object;
    kucs::cString wrong("five");
    int result = 0;
    cReferenceFrame frame;
    frame.addRef(wrong, false, true).addRef(result, true, false);
    try {
        object.invokeIndirectSlot("scale", frame);
        FAIL() << "no exception";
    } catch (const krmi::cCallParameterMissmatchException& e) {
        EXPECT_EQ(e.slotName(), "scale");
        EXPECT_EQ(chainTexts(e),
                  (Texts{"Slot parameter of (scale) or return value missmatch!",
                         "Definition: \"piInt32 scale(piInt32)\"",
                         "Type mismatch: Expecting type \"piInt32\" but got object of type "
                         "\"cString\"!"}));
    }
    EXPECT_EQ(object.calls, 0u);
}

TEST(tDirectSlotCallTest, UnreadableRemoteArgumentsGiveTheParameterMissmatchChain) {
    struct Row {
        const char* what;
        std::function<void(ksa::cSerializeBinary&)> write;
        unsigned int cut; // bytes dropped from the end
        std::string cause;
    } rows[] = {
        {"wrong type", [](ksa::cSerializeBinary& s) { s.store(kstd::cAsciiString("five")); }, 0,
         "Type mismatch: Expecting type \"piInt32\" but got object of type \"cAsciiString\"!"},
        {"nothing", [](ksa::cSerializeBinary&) {}, 0, "Unable to deserialize - end of context!"},
        {"truncated", [](ksa::cSerializeBinary& s) { s.store(5); }, 2, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cPublished object;
        ksa::cSerializeBinary request;
        row.write(request);
        cBinaryRoundTrip in(request, request.currentPos() - row.cut);
        ksa::cSerializeBinary answer;
        try {
            object.invokeIndirectRemoteSlot("scale", in.reader(), answer);
            FAIL() << "no exception";
        } catch (const krmi::cCallParameterMissmatchException& e) {
            const Texts texts = chainTexts(e);
            ASSERT_EQ(texts.size(), 4u);
            EXPECT_EQ(texts[1], "Definition: \"piInt32 scale(piInt32)\"");
            EXPECT_EQ(texts[2], "Deserialization error in (cReferenceFrame)!");
            if (!row.cause.empty()) {
                EXPECT_EQ(texts[3], row.cause);
            }
        }
        EXPECT_EQ(object.calls, 0u);
        EXPECT_EQ(answer.currentPos(), 0u);
    }
}

TEST(tDirectSlotCallTest, FrameWithoutResultGivesMissingReturnValue) {
    cPublished object;
    int value = 5;
    kucs::cString notAResult;
    struct Row {
        const char* what;
        std::function<void(cReferenceFrame&)> build;
    } rows[] = {
        {"no result", [&](cReferenceFrame& f) { f.addRef(value, false, true); }},
        {"result of another type",
         [&](cReferenceFrame& f) { f.addRef(value, false, true).addRef(notAResult, true, false); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cReferenceFrame frame;
        row.build(frame);
        try {
            object.invokeIndirectSlot("scale", frame);
            FAIL() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(messageText(e),
                      "Missing return value on reference frame while indirect slot call!");
            EXPECT_NE(e.history(), nullptr);
        }
    }
    EXPECT_EQ(object.calls, 0u);
}

TEST(tDirectSlotCallTest, ErrorsOfTheSlotPassUnchanged) {
    cPublished object;
    int value = 1;
    piVoid none;
    cReferenceFrame frame;
    frame.addRef(value, false, true).addRef(none, true, false);
    try {
        object.invokeIndirectSlot("fail", frame);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(chainTexts(e), (Texts{"boom"}));
    }
    EXPECT_EQ(object.calls, 1u);
}

TEST(tDirectSlotCallTest, MissingSlotNamesTheFrameOrAQuestionMark) {
    cPublished object;
    unsigned int value = 1;
    kucs::cString text;
    int result = 0;
    cReferenceFrame frame;
    frame.addRef(value, false, true).addRef(text, true, true).addRef(result, true, false);
    try {
        object.invokeIndirectSlot("nope", frame);
        FAIL() << "no exception";
    } catch (const krmi::cNoSuchSlotException& e) {
        EXPECT_EQ(e.arguments(), "(piUInt32, cString, piInt32)");
        EXPECT_EQ(messageText(e),
                  "Slot \"nope((piUInt32, cString, piInt32))\" not found in interface");
    }
    ksa::cSerializeBinary out;
    cBinaryRoundTrip in(out);
    try {
        object.invokeIndirectRemoteSlot("nope", in.reader(), out);
        FAIL() << "no exception";
    } catch (const krmi::cNoSuchSlotException& e) {
        EXPECT_EQ(messageText(e), "Slot \"nope((?))\" not found in interface!");
    }
}

TEST(tDirectSlotCallTest, EmissionCallsTheMemberFunction) {
    cCalculator object;
    krmi::localSignal2<piVoid, const kstd::cAsciiString&, kstd::cAsciiString&> signal;
    signal.connect(
        krmi::cDirectSlotCall2<cCalculator, piVoid, const kstd::cAsciiString&, kstd::cAsciiString&>(
            object, &cCalculator::sltAppend),
        1);
    kstd::cAsciiString out;
    signal("a", out);
    signal.connect(
        krmi::cDirectSlotCall2<cCalculator, piVoid, const kstd::cAsciiString&, kstd::cAsciiString&>(
            object, &cCalculator::sltAppend),
        1);
    signal("b", out);
    EXPECT_EQ(out, "abb");
}
