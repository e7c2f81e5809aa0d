// The serial-number file handler: strategies, pending blocks, action states and auto-write;
// the device items that route action states to it.
#include "serialfiletesthelpers.h"

#include "mod_serialnumberprovider/cabstractserialhandler.h"
#include "mod_serialnumberprovider/ceditem.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cvrkserialnumberhandler.h"

#include "lib_progunit/libprogunit/cprogunit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class cSerialHandlerTest : public serialtest::cSerialFileFixture {
protected:
    [[nodiscard]] cVrkSerialNumberHandler make(int strategy) const {
        return cVrkSerialNumberHandler(kucs::cString("document1"),
                                       kucs::cString(mFile.c_str()), strategy, true);
    }
    /// Count of the block handed out, 0 for none; the block gets the key and is pending.
    static int next(cVrkSerialNumberHandler& h, const char* key = "Demo-1-") {
        cCSVSerialDataRecordBlock* block = h.getNextRecordBlock();
        if (block == nullptr)
            return 0;
        block->setInternKey(key);
        h.addPendingRecordBlock(block);
        return block->record(0)->count();
    }

};

TEST_F(cSerialHandlerTest, StrategyZeroHandsOutUnusedBlocksInOrder) {
    put("1, 01, 0, 1, R\n2, 02, 0, 1, R\n3, 03, 0, 1, R\n");
    cVrkSerialNumberHandler h(kucs::cString("d"), kucs::cString(mFile.c_str()), 0, true);
    EXPECT_EQ(next(h), 1);
    // Handing out rewrites the file at once.
    EXPECT_EQ(get(), "1, 01, 0, 1, R, p \n2, 02, 0, 1, R \n3, 03, 0, 1, R \n");
    EXPECT_EQ(next(h), 2);
    EXPECT_EQ(next(h), 3);
    EXPECT_EQ(next(h), 0);
    EXPECT_STREQ(h.errorText().c_str(), "No unused serial number found. \n");
    EXPECT_EQ(next(h), 0);
    EXPECT_STREQ(h.errorText().c_str(),
                 "No unused serial number found. \nNo unused serial number found. \n");
}

TEST_F(cSerialHandlerTest, StrategiesOverBlockStates) {
    struct {
        const char* file;
        int strategy;
        std::vector<int> handedOut;
    } const cases[] = {
        // A failed block is never handed out again under strategy 0.
        {"1, 01, 0, 1, R, pf\n2, 02, 0, 1, R\n", 0, {2, 0}},
        // Strategy 1 hands a failed block out again.
        {"1, 01, 0, 1, R, pf\n2, 02, 0, 1, R\n", 1, {1, 2, 0}},
        // The search stops at the pending block 1, the pick passes over it.
        {"1, 01, 0, 1, R, p\n2, 02, 0, 1, R\n", 1, {2, 0}},
        // Records that disagree: never handed out.
        {"1, 01, 0, 1, R, p\n1, 02, 1, 1, R\n2, 02, 0, 1, R\n", 0, {2, 0}},
        {"1, 01, 0, 1, R, u\n1, 02, 1, 1, R\n", 1, {0}},
        // Withheld blocks are passed over.
        {"1, 01, 0, 1, R, x\n1, 02, 1, 1, R, 1\n2, 03, 0, 1, R\n", 0, {2, 0}},
        // Used and pending only.
        {"1, 01, 0, 1, u\n2, 02, 0, 1, R, p\n", 0, {0, 0}},
        // An unknown strategy hands out nothing.
        {"1, 01, 0, 1, R\n", 2, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        put(c.file);
        cVrkSerialNumberHandler h = make(c.strategy);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.handedOut.size(); ++i)
            got.push_back(next(h));
        EXPECT_EQ(got, c.handedOut);
        if (c.strategy == 2) {
            EXPECT_STREQ(h.errorText().c_str(), "");
        }
    }
}

TEST_F(cSerialHandlerTest, FailedBlockAgainUnderStrategyOneGrowsItsState) {
    put("1, 01, 0, 1, R, pf\n2, 02, 0, 1, R\n");
    cVrkSerialNumberHandler h = make(1);
    ASSERT_EQ(next(h), 1);
    EXPECT_STREQ(h.content()->block(1)->record(0)->stateText().c_str(), "pfp");
}

TEST_F(cSerialHandlerTest, ActionStatesMarkPendingBlocksOldestFirst) {
    put("1, 01, 0, 1, R\n2, 02, 0, 1, R\n3, 03, 0, 1, R\n");
    cVrkSerialNumberHandler h = make(0);
    ASSERT_EQ(next(h, "A-1-"), 1);
    ASSERT_EQ(next(h, "A-1-"), 2);
    ASSERT_EQ(next(h, "B-2-"), 3);
    const std::string written = get();
    // Other states and unknown keys change nothing and write nothing.
    h.setStateToPendingRecordBlock("A-1-", 0);
    h.setStateToPendingRecordBlock("A-1-", 1);
    h.setStateToPendingRecordBlock("C-3-", 2);
    EXPECT_EQ(get(), written);
    h.setStateToPendingRecordBlock("A-1-", 2);
    h.setStateToPendingRecordBlock("B-2-", 3);
    h.setStateToPendingRecordBlock("A-1-", 2);
    EXPECT_EQ(get(), "1, 01, 0, 1, R, pu \n2, 02, 0, 1, R, pu \n3, 03, 0, 1, R, pf \n");
    EXPECT_EQ(h.findPendingRecordBlock("A-1-"), nullptr);
    EXPECT_EQ(h.findPendingRecordBlock("B-2-"), nullptr);
}

// The file refuses the pending mark (made read-only, then writable again): the number never
// left the host, so it stays free, the failure names it, and the next request takes it.
TEST_F(cSerialHandlerTest, ANumberTheFileCouldNotMarkStaysFree) {
    put("1, 01, 0, 1, R\n2, 02, 0, 1, R\n");
    cVrkSerialNumberHandler h = make(0);
    ASSERT_TRUE(h.readCSVSerialNumberFile());
    ::chmod(mFile.c_str(), 0444);
    try {
        static_cast<void>(next(h));
        ADD_FAILURE() << "handed out";
    } catch (const kstd::cAbstractException& e) {
        kstd::cAsciiString text;
        e.liMessage()->untranslated(text);
        EXPECT_EQ(std::string(text.c_str()),
                  "The serial number 01 (line 1 of " + mFile + ") was not handed out and stays "
                  "free: Can not write the serial-number file " + mFile + ".");
    }
    ::chmod(mFile.c_str(), 0644);
    EXPECT_EQ(next(h), 1);
    h.setStateToPendingRecordBlock("Demo-1-", 2);
    EXPECT_EQ(get(), "1, 01, 0, 1, R, pu \n2, 02, 0, 1, R \n");
}

TEST_F(cSerialHandlerTest, BadFileFailsTheRequest) {
    put("1, 01, 0, 1, R\n3, 02, 0, 1, R\n");
    cVrkSerialNumberHandler h = make(0);
    EXPECT_THROW(static_cast<void>(h.getNextRecordBlock()), kstd::cAbstractException);
    std::filesystem::remove(mFile);
    cVrkSerialNumberHandler missing = make(0);
    EXPECT_THROW(static_cast<void>(missing.getNextRecordBlock()), kstd::cAbstractException);
}

TEST_F(cSerialHandlerTest, HandlersSharingAFileTakeInEachOthersStates) {
    // As two processes on one file: each hands out and marks under the file's lock, after
    // taking in what the other wrote.
    put("1, 01, 0, 1, R\n2, 02, 0, 1, R\n3, 03, 0, 1, R\n4, 04, 0, 1, R\n");
    // A lock file left behind by a killed process: its lock went with it.
    std::ofstream(mFile + ".lock").close();
    cVrkSerialNumberHandler first = make(0);
    cVrkSerialNumberHandler second = make(0);
    EXPECT_EQ(next(first, "A-1-"), 1);
    EXPECT_EQ(next(second, "B-2-"), 2);
    EXPECT_EQ(next(first, "A-1-"), 3);
    second.setStateToPendingRecordBlock("B-2-", 3);
    first.setStateToPendingRecordBlock("A-1-", 2);
    EXPECT_EQ(next(second, "B-2-"), 4);
    EXPECT_EQ(next(first, "A-1-"), 0);
    EXPECT_EQ(get(), "1, 01, 0, 1, R, pu \n2, 02, 0, 1, R, pf \n3, 03, 0, 1, R, p \n"
                     "4, 04, 0, 1, R, p \n");
    // Nothing stays beside the file once it is let go.
    EXPECT_FALSE(std::filesystem::exists(mFile + ".lock"));
    // A file whose records changed since they were read is refused, and left as it is.
    put("1, 01, 0, 1, R\n2, 09, 0, 1, R\n");
    try {
        static_cast<void>(second.getNextRecordBlock());
        ADD_FAILURE() << "no failure";
    } catch (const kstd::cAbstractException& e) {
        kstd::cAsciiString text;
        e.liMessage()->untranslated(text);
        EXPECT_EQ(std::string(text.c_str()), "Serialnumber file \"" + mFile +
                                                 "\" was changed: it no longer holds the "
                                                 "records read.");
    }
    EXPECT_EQ(get(), "1, 01, 0, 1, R\n2, 09, 0, 1, R\n");
}

TEST_F(cSerialHandlerTest, ProcessesSharingAFileNeverHandOutABlockTwice) {
    // Forked processes, each with a handler of its own, hand out and mark blocks of one file
    // at once: every block goes to one of them only and the file keeps every mark.
    constexpr int cProcesses = 6;
    constexpr int cPerProcess = 4;
    std::string csv;
    for (int b = 1; b <= cProcesses * cPerProcess + 1; ++b)
        csv += std::to_string(b) + ", " + std::to_string(10 + b) + ", 0, 1, R\n";
    put(csv);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < cProcesses; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            const std::string key = "P-" + std::to_string(p) + "-";
            int got[cPerProcess] = {};
            try {
                cVrkSerialNumberHandler h = make(0);
                if (!h.readCSVSerialNumberFile())
                    ::_exit(2);
                for (int& count : got) {
                    count = next(h, key.c_str());
                    h.setStateToPendingRecordBlock(key.c_str(), 2);
                }
            } catch (...) {
                ::_exit(3);
            }
            const bool sent = ::write(fds[1], got, sizeof got) == static_cast<ssize_t>(sizeof got);
            ::_exit(sent ? 0 : 4);
        }
        children.push_back(pid);
    }
    ::close(fds[1]);
    std::vector<int> counts;
    int got[cPerProcess];
    while (::read(fds[0], got, sizeof got) == static_cast<ssize_t>(sizeof got))
        counts.insert(counts.end(), got, got + cPerProcess);
    ::close(fds[0]);
    for (const pid_t pid : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    std::sort(counts.begin(), counts.end());
    std::vector<int> expected;
    for (int b = 1; b <= cProcesses * cPerProcess; ++b)
        expected.push_back(b);
    EXPECT_EQ(counts, expected);
    std::string marked;
    for (int b = 1; b <= cProcesses * cPerProcess + 1; ++b)
        marked += std::to_string(b) + ", " + std::to_string(10 + b) + ", 0, 1, R" +
                  (b <= cProcesses * cPerProcess ? ", pu" : "") + " \n";
    EXPECT_EQ(get(), marked);
}

TEST_F(cSerialHandlerTest, ALinkAtTheLockFileIsRefused) {
    put("1, 01, 0, 1, R\n");
    std::filesystem::create_symlink(mDir + "/elsewhere", mFile + ".lock");
    cVrkSerialNumberHandler h = make(0);
    try {
        static_cast<void>(h.getNextRecordBlock());
        ADD_FAILURE() << "no failure";
    } catch (const kstd::cAbstractException& e) {
        kstd::cAsciiString text;
        e.liMessage()->untranslated(text);
        EXPECT_TRUE(std::string(text.c_str()).starts_with("Can not lock serial number file \"" +
                                                           mFile + "\": "))
            << text.c_str();
    }
    EXPECT_FALSE(std::filesystem::exists(mDir + "/elsewhere"));
    EXPECT_EQ(get(), "1, 01, 0, 1, R\n");
}

/// Records every call of the handler interface.
class cRecordingHandler : public cAbstractSerialHandler {
public:
    void proxySltSendActionState(const kstd::cAsciiString& internKey,
                                 const kstd::cAsciiString& docId,
                                 const std::uint64_t& state) override {
        calls.push_back(std::string(internKey.c_str()) + "/" + docId.c_str() + "/" +
                        std::to_string(state));
    }
    void proxySltDeviceLost(const kstd::cAsciiString& internKey,
                            const kstd::cAsciiString& docId) override {
        calls.push_back(std::string("lost ") + internKey.c_str() + "/" + docId.c_str());
    }
    void showSerialConfigDialog() override {}
    void resourceRequest(cEDItem*, const kucs::cString&, const kucs::cString&,
                         const kucs::cString&, const kucs::cString&,
                         const kucs::cString&) override {}
    void documentWillClose(const kstd::cAsciiString&, const kstd::cAsciiString&) override {}
    void okSerialProviderConfig() override {}
    void serialUseChanged() override {}

    std::vector<std::string> calls;
};

/// The device reports an action state of a document.
void report(cProgUnit& device, const char* docId, std::uint64_t state) {
    device.edHandleReceiveActionState(docId, state);
}

TEST(cEDItemTest, StatesReachTheHandlerThroughTheItemOfTheirDocument) {
    cRecordingHandler handler;
    cProgUnit first;
    cProgUnit second;
    cEDItems items;
    const struct {
        const char* key;
        const char* doc;
        cProgUnit* device;
    } made[] = {{"A-1-", "docA", &first}, {"A-1-", "docB", &first}, {"B-2-", "docA", &second}};
    for (const auto& m : made) {
        kstd::tAutoPtr<cEDItem> item(new cEDItem(m.key, m.doc, "DocMgr.x", &handler));
        item->connectTo(*m.device);
        items.add(item);
    }
    report(first, "docA", 2);
    report(second, "docA", 3);
    report(first, "docC", 1);
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"A-1-/docA/2", "B-2-/docA/3"}));
    // A device the host has given up on: each of its items hears it once, and a late state
    // of it marks nothing.
    handler.calls.clear();
    second.markDisconnected();
    report(second, "docA", 2);
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"lost B-2-/docA"}));
    // Deleting the items ends their connections.
    items.removeByDocId("docA");
    handler.calls.clear();
    report(first, "docA", 2);
    report(first, "docB", 2);
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"A-1-/docB/2"}));
}

TEST(cEDItemTest, ListFindsAndRemovesByDocument) {
    cRecordingHandler handler;
    cEDItems items;
    for (const char* doc : {"A", "A", "A", "B", "A"})
        items.add(kstd::tAutoPtr<cEDItem>(new cEDItem("K-1-", doc, "DocMgr.m", &handler)));
    EXPECT_TRUE(items.contains("K-1-", "B", "DocMgr.m"));
    EXPECT_FALSE(items.contains("K-1-", "B", "DocMgr.other"));
    // The text of an item about to be deleted may be passed.
    items.removeByDocId(items.findByDocId("A")->docId());
    ASSERT_EQ(items.items().size(), 1u);
    EXPECT_STREQ(items.items()[0]->docId().c_str(), "B");
    items.removeByDocId("none");
    EXPECT_EQ(items.items().size(), 1u);
    EXPECT_EQ(items.findByDocId("A"), nullptr);
    try {
        static_cast<void>(items.find("X-9-", "Q", "DocMgr.m"));
        FAIL() << "no failure";
    } catch (const kstd::cAbstractException& e) {
        kstd::cAsciiString text;
        e.liMessage()->untranslated(text);
        // The document's id is the host's inner name: the message does not show it.
        EXPECT_STREQ(text.c_str(), "No request of the device X-9- is known for the document.");
    }
}

} // namespace
