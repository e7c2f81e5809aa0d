// The document resource control: requests queued and served one part per round in order,
// failures that cancel the queue and call the script, checks, change notices and fetches.
#include "../transfer/transfertesthelpers.h"
#include "jobctrltesthelpers.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmversion.h"
#include "mod_lcdocumentmgr/hostjobctrl/ccrc16.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobctrl.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kovjob;
using kovtransfer::cPartReader;
using kovtransfer::cReplyWriter;

namespace {

std::string pattern(std::size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * seed + (i >> 9));
    return s;
}

/// A check or buffer request: Header (type, identifier) and Meta with the given fields.
cByteArray bufferMessage(const char* identifier, std::uint64_t offset, std::uint64_t size,
                         const tVMMVersionList& list) {
    cReplyWriter w(cTransferHeader("ResourceBuffer", identifier, "send", 0, 0, "", "", ""));
    w.s.newLabel("Offset").store(offset);
    w.s.newLabel("Size").store(size);
    w.s.newLabel("VersionList");
    ksa::cContext c(w.s.newContext(nullptr));
    for (const cVMMVersionPair& p : list)
        p >> w.s;
    c.release();
    return w.finish(nullptr, cByteArray());
}

cByteArray fileCheck(const char* identifier, std::uint64_t checkSum) {
    cReplyWriter w(cTransferHeader("ResourceFile", identifier, "send", 0, 0, "", "", ""));
    w.s.newLabel("CheckSum").store(checkSum);
    return w.finish(nullptr, cByteArray());
}

/// The untranslated chain of the runtime exception call throws.
std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const kstd::cRuntimeException& e) {
        return kovtest::chainText(e);
    }
    return "no exception";
}

class cDocResourceCtrlTest : public cJobCtrlTest {
protected:
    cDocResourceCtrlTest() { buffer.setBlock(0x1000, "firmware", 8); }

    void request(const char* name, const cByteArray& bytes = cByteArray(),
                 const char* docId = "id/document0") {
        device.sigResourceRequest(docId, name, bytes);
    }
    bool check(const cByteArray& bytes, const char* docId = "id/document0", bool initial = true) {
        kstd::cAsciiString id(docId);
        bool answer = initial;
        device.sigResourceCheck(id, answer, "ignored", bytes);
        return answer;
    }

    cVMMPhysical buffer{static_cast<char>(0xFF)};
};

} // namespace

TEST_F(cDocResourceCtrlTest, TwoRequestsAreSentStrictlyOneAfterTheOther) {
    addFile(doc, "file", pattern(300000, 7));
    addParam(doc, "param", 42);
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    std::vector<std::string> announced;
    struct cListener : krmi::cConnectable {
        std::vector<std::string>* seen;
        piVoid slt(const kucs::cString& id, const kucs::cString& key, const kucs::cString& path,
                   const kucs::cString& name, const kucs::cString& type, const kucs::cString& node,
                   const cByteArray& bytes) {
            seen->push_back(text(id) + "|" + text(key) + "|" + text(path) + "|" + text(name) + "|" +
                            text(type) + "|" + text(node) + "|" + text(bytes));
            return {};
        }
    } listener;
    listener.seen = &announced;
    doc.sigRequest.connect(krmi::slotCall(listener, &cListener::slt), 1);

    request("file", bytes("req"));
    request("param");
    for (int i = 0; i < 6; ++i) {
        rounds(1);
        script.execute(0); // the script runs the injected calls in order
    }
    const std::vector<std::string> expected = {"part file", "part file",  "part file",
                                               "inject",    "part param", "inject"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(calls(), "C:file,send;C:param,send;");
    EXPECT_EQ(global("lastId"), "0");
    EXPECT_EQ(announced, (std::vector<std::string>{
                             "id/document0|document0|DocMgr.document0|file|ResourceFile||req",
                             "id/document0|document0|DocMgr.document0|param|ResourceParam||"}));
    cPartReader last(device.parts[2]);
    EXPECT_EQ(last.meta<unsigned int>("Offset"), 262144u);
    EXPECT_TRUE(last.meta<bool>("LastPart"));
    EXPECT_EQ(consumer.count("debug|Transmission completed: \"file\""), 0u); // provider only
    EXPECT_EQ(consumer.count("debug|Dbg Progress 100% -> file"), 1u);
    EXPECT_FALSE(job.docResourceCtrl().work().isStarted()); // stopped on the empty round
}

TEST_F(cDocResourceCtrlTest, UnregisteredResourceCancelsTheQueueAndCallsTheScriptTwice) {
    addFile(doc, "a", pattern(300000, 3));
    addFile(doc, "b", pattern(10, 5));
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    request("a");
    request("b");
    rounds(1);
    request("missing");
    EXPECT_EQ(consumer.count("error|document0: Resource \"missing\" not found."),
              2u); // both controls
    rounds(4);
    EXPECT_EQ(device.parts.size(), 1u); // nothing after the failure
    EXPECT_EQ(consumer.count("debug|Transmission canceled: \"a\""), 1u);
    EXPECT_EQ(consumer.count("debug|Transmission canceled: \"b\""), 1u);
    EXPECT_EQ(job.docResourceCtrl().queued(), 0u);
    // The script hears why, each time.
    EXPECT_EQ(calls(), "E:Resource \"missing\" not found.;E:Resource \"missing\" not found.;");
}

TEST_F(cDocResourceCtrlTest, HostErrorReachesScriptsWithAndWithoutAReasonParameter) {
    struct cCase {
        const char* handler;
        const char* calls;
    };
    const cCase cases[] = {
        {"void rsInternalHostError(message why) { string w = why; calls = calls + w + \";\"; }",
         "Resource \"missing\" not found.;Resource \"missing\" not found.;"},
        // Written without the reason: called without it, the log still says why.
        {"void rsInternalHostError() { calls = calls + \"E;\"; }", "E;E;"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.handler);
        const kstd::cAsciiString text((std::string("string calls = \"\";\n") + c.handler).c_str());
        script.reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
        script.execute(0);
        const std::size_t logged =
            consumer.count("error|document0: Resource \"missing\" not found.");
        cHostJobCtrl job(unitNode, app.componentMgr(), doc);
        request("missing");
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(consumer.count("error|document0: Resource \"missing\" not found."), logged + 2);
    }
}

TEST_F(cDocResourceCtrlTest, RequestOfAnotherDocumentChangesNothing) {
    addFile(doc, "file", "x");
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    rounds(1);
    ASSERT_FALSE(job.docResourceCtrl().work().isStarted());
    consumer.entries.clear();
    request("file", cByteArray(), "id/document1");
    EXPECT_FALSE(job.docResourceCtrl().work().isStarted());
    EXPECT_EQ(consumer.entries,
              std::vector<std::string>{"debug|cProviderResourceCtrl::sltEDResourceRequest: file"});
    rounds(2);
    EXPECT_TRUE(device.parts.empty());
}

TEST_F(cDocResourceCtrlTest, BufferRequestSendsWhatTheAnnouncementWrote) {
    addBuffer(doc, "buf", buffer);
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    struct cFiller : krmi::cConnectable {
        cAbstractVM* vm;
        piVoid slt(const kucs::cString&, const kucs::cString&, const kucs::cString&,
                   const kucs::cString&, const kucs::cString&, const kucs::cString&,
                   const cByteArray&) {
            vm->setBlock(0x2000, "serial", 6);
            return {};
        }
    } filler;
    filler.vm = &buffer;
    doc.sigRequest.connect(krmi::slotCall(filler, &cFiller::slt), 1);
    tVMMVersionList none;
    request("buf", bufferMessage("buf", 0x1000, 0x2000, none));
    rounds(10);
    ASSERT_FALSE(device.parts.empty());
    std::string sent;
    for (const cByteArray& part : device.parts)
        sent += text(cPartReader(part).dataBlock("BufferData"));
    EXPECT_NE(sent.find("serial"), std::string::npos);
    EXPECT_NE(sent.find("firmware"), std::string::npos);
    EXPECT_EQ(calls(), "C:buf,send;");
}

TEST_F(cDocResourceCtrlTest, ChecksAnswerWhetherTheDeviceCopyIsUpToDate) {
    const std::string content = "123456789";
    addFile(doc, "file", content);
    addBuffer(doc, "buf", buffer);
    addParam(doc, "param", 1);
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    tVMMVersionList hostList;
    cVMMLogical(buffer, 0, 0x4000).createVersionList(hostList, nullptr);
    const tVMMVersionList none;
    EXPECT_TRUE(check(fileCheck("file", 0xBB3D)));
    EXPECT_FALSE(check(fileCheck("file", 0xBB3E)));
    EXPECT_TRUE(check(bufferMessage("buf", 0, 0x4000, hostList)));
    EXPECT_FALSE(check(bufferMessage("buf", 0, 0x4000, none)));
    EXPECT_TRUE(check(fileCheck("file", 0), "id/other", true)); // left as the caller set it
    EXPECT_EQ(consumer.count("debug|Buffer \"buf\" is up to date."), 1u);
    EXPECT_EQ(consumer.count("debug|Buffer \"buf\" is NOT up to date."), 1u);

    cReplyWriter param(cTransferHeader("ResourceParam", "param", "send", 0, 0, "", "", ""));
    const struct {
        cByteArray bytes;
        const char* error;
    } failures[] = {
        {param.finish(nullptr, cByteArray()),
         "Unsupported Resource Check. Needs implementation. ResourceParam "},
        {fileCheck("buf", 1), "Resource type mismatch. Expected type: \"ResourceFile\"."},
        {bufferMessage("file", 0, 1, none),
         "Resource type mismatch. Expected type: \"ResourceBuffer\"."},
        {fileCheck("missing", 1), "Resource \"missing\" not found."},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.error);
        EXPECT_EQ(errorOf([&] { (void)check(f.bytes); }), f.error);
    }
    EXPECT_EQ(calls(), ""); // checks call no script function
}

TEST_F(cDocResourceCtrlTest, BufferCheckOutsideTheBufferIsRefused) {
    addBuffer(doc, "buf", buffer);
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    EXPECT_THROW((void)check(bufferMessage("buf", 0xFFFFFFFF00ull, 0x100, tVMMVersionList())),
                 kstd::cRuntimeException);
}

TEST_F(cDocResourceCtrlTest, ChangeNoticeCallsRsChangedAndDeviceTransfersAreRefused) {
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    device.sigResourceChanged("id/document0", "buf", cByteArray());
    device.sigResourceChanged("id/document1", "buf", cByteArray());
    EXPECT_EQ(calls(), "R:buf,id/document0;");

    cByteArray b;
    EXPECT_EQ(errorOf([&] { unit().sigEDResourceFetch("id/document0", "buf", b); }),
              "Todo:cDocResourceCtrl::proxyEdSltResourceFetch: Needs implementation.");
    job.providerResourceCtrl().detachAllSignals();
    EXPECT_EQ(errorOf([&] { unit().sigEDResourceReceive("id/other", "buf", b); }),
              "Todo:cDocResourceCtrl::sltEDResourceReceive: Needs implementation.");
}

TEST_F(cDocResourceCtrlTest, ParameterFetchRestoresTheObjectBeforeCompletion) {
    addParam(doc, "param", 1);
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    ksa::cSerializeBinary value;
    scriptInt(77)->serialize(value, 9, 0);
    cByteArray valueBytes;
    value.swapData(valueBytes);
    cReplyWriter w(cTransferHeader("ResourceParam", "param", "fetchsend", 5, 100, "", "", ""));
    w.s.newLabel("Length").store(valueBytes.length());
    w.s.newLabel("Offset").store(0u);
    w.s.newLabel("LastPart").store(true);
    device.replies.push_back(w.finish("ParamData", valueBytes));

    job.sltRsStartParamFetch("id/document0", "param", 0x700000005ull);
    job.sltRsStartParamFetch("id/document1", "param", 6); // another document: ignored
    rounds(3);
    EXPECT_EQ(device.requests.size(), 1u);
    EXPECT_EQ(text(doc.records["param"].object->toString()), "77");
    EXPECT_EQ(calls(), "C:param,fetchsend;");
    EXPECT_EQ(global("lastId"), "5");
}

TEST_F(cDocResourceCtrlTest, FetchOfTheWrongKindCallsRsInternalHostError) {
    addParam(doc, "param", 1);
    addBuffer(doc, "buf", buffer);
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    job.sltRsStartBufferFetch("id/document0", "param", 0, 16, 1);
    job.sltRsStartParamFetch("id/document0", "buf", 2);
    EXPECT_EQ(
        consumer.count("error|document0: Fetch of resource \"param\" , type: \"4\" is unhandled."),
        1u);
    EXPECT_EQ(
        consumer.count("error|document0: Fetch of resource \"buf\" , type: \"3\" is unhandled."),
        1u);
    EXPECT_EQ(calls(), "E:Fetch of resource \"buf\" , type: \"3\" is unhandled.;E:Fetch of "
                       "resource \"param\" , type: \"4\" is unhandled.;");
    rounds(2);
    EXPECT_TRUE(device.requests.empty());
}

TEST_F(cDocResourceCtrlTest, DisconnectedDeviceDropsTheQueueOneElementPerStep) {
    addBuffer(doc, "buf", buffer);
    addFile(doc, "file", pattern(10, 1));
    buffer.setBlock(0, pattern(0x60000, 3).data(), 0x60000);
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    request("buf", bufferMessage("buf", 0, 0x60000, tVMMVersionList()));
    request("file");
    rounds(1);
    ASSERT_EQ(device.parts.size(), 1u);
    unitNode = kstd::tSharedObject<cProgUnit>(); // the device went away
    rounds(1);
    EXPECT_EQ(consumer.count("error|document0: Progunit is disconneced."), 1u);
    EXPECT_EQ(job.docResourceCtrl().queued(), 2u);
    rounds(1);
    EXPECT_EQ(job.docResourceCtrl().queued(), 1u);
    rounds(1);
    EXPECT_EQ(job.docResourceCtrl().queued(), 0u);
    EXPECT_EQ(calls(), "E:Progunit is disconneced.;");
    EXPECT_EQ(device.parts.size(), 1u);
}

TEST_F(cDocResourceCtrlTest, FailureAfterTheScriptEndedIsStillLogged) {
    cJobDocument ended("document0", nullptr);
    cHostJobCtrl job(unitNode, app.componentMgr(), ended);
    device.sigResourceChanged("id/document0", "buf", cByteArray());
    EXPECT_EQ(consumer.count("error|document0: Document has no script ???"), 1u);
}
