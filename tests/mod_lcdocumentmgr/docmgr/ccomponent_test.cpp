// The component "DocMgr": its model and nodes, document keys, creation from a device
// description below the database root, the removal pass, the slots' errors, the busy poll
// and the request through the document-manager action interface.
#include "../../kov_core/exceptiontext.h"
#include "dochubtesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using kovdoc::cDocHubTest;
using kovdoc::errorText;
using kovtest::text;

namespace {

/// Records the texts of the announcement signals; may throw when asked to.
class cAnnouncements : public krmi::cConnectable {
public:
    piVoid slt(const kucs::cString& id, const kucs::cString& path) {
        seen.push_back(text(id) + " " + text(path));
        if (fail)
            throw kstd::cRuntimeException(kucs::cLIMessage() << "$KNTR$slot failed", nullptr, 0);
        return {};
    }
    krmi::cDirectLocalSlotCall2<cAnnouncements, piVoid, const kucs::cString&, const kucs::cString&>
    slot() {
        return {*this, &cAnnouncements::slt};
    }
    /// A new document's announcement also tells its title.
    piVoid sltCreated(const kucs::cString& id, const kucs::cString& path,
                      const kucs::cString& title) {
        seen.push_back(text(id) + " " + text(path) + " " + text(title));
        return {};
    }
    krmi::cDirectLocalSlotCall3<cAnnouncements, piVoid, const kucs::cString&,
                                const kucs::cString&, const kucs::cString&>
    createdSlot() {
        return {*this, &cAnnouncements::sltCreated};
    }
    std::vector<std::string> seen;
    bool fail = false;
};

} // namespace

TEST_F(cDocHubTest, PublishesDocMgrUIWithItsNodesAndThisDocument) {
    EXPECT_EQ(text(comp.info().name()), "DocMgr");
    const kmva::cDMDataModel& model = comp.docMgrModel();
    EXPECT_EQ(text(model.name()), "DocMgrUI");
    std::vector<std::string> names;
    for (const kmva::cAbstractNodeUI* node : model.lstNodes())
        names.push_back(text(node->name()));
    EXPECT_EQ(names, (std::vector<std::string>{"exportCurrentDocumentDialog", "importDocument",
                                               "importDocumentDialog", "sLastAction",
                                               "sHint"}));
    EXPECT_NE(app.globalKMVArgList().tryFindParameter("thisDocument"), nullptr);
    EXPECT_FALSE(exportEnabled());
}

TEST_F(cDocHubTest, TheHintOnOpeningADocumentShowsWhileNoneIsOpen) {
    const std::string hint = "Pick a chip in the device tree to open its document.";
    EXPECT_EQ(text(comp.hint().key()), hint);
    EXPECT_EQ(create(), "document0");
    EXPECT_EQ(text(comp.hint().key()), "");
    comp.closeDocument(kucs::cString("document0"));
    EXPECT_EQ(text(comp.hint().key()), hint);
}

TEST_F(cDocHubTest, CreatesADocumentFromTheDescriptionBelowTheRoot) {
    cAnnouncements created;
    comp.sigNewDocumentCreated.connect(created.createdSlot(), 1);
    EXPECT_EQ(create(), "document0");
    kovdoc::cTestDocument* d = doc("document0");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->scriptText, "script text");
    EXPECT_EQ(d->folder, dir.path("db/dn.CHIP/"));
    EXPECT_EQ(d->scriptFile, dir.path("db/dn.CHIP/dev.ksl"));
    EXPECT_EQ(d->fileName, "dev.ksl");
    EXPECT_EQ(roots, std::vector<std::string>{dir.path("db/")});
    EXPECT_EQ(created.seen, std::vector<std::string>{"id/document0 DocMgr.document0 document0"});
    EXPECT_TRUE(exportEnabled());
    EXPECT_EQ(log.messages,
              std::vector<std::string>{"Selected chip: CHIP"});
    EXPECT_EQ(text(comp.getDocId("document0")), "id/document0");
    EXPECT_EQ(text(comp.getDocEDPath("document0")), "DemoDevice");
    EXPECT_EQ(comp.getDocumentState("document0"), 0);
}

TEST_F(cDocHubTest, ARelativePathGivesTheAbsoluteFolderAndTheBareName) {
    const std::string relative =
        std::filesystem::relative(dir.path("db/dn.CHIP/dev.ksl"), std::filesystem::current_path());
    comp.newDocumentByDevice(kucs::cString(relative.c_str()));
    kovdoc::cTestDocument* d = doc("document0");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::filesystem::path(d->folder), std::filesystem::path(dir.path("db/dn.CHIP/")));
    EXPECT_EQ(d->fileName, "dev.ksl");
}

TEST_F(cDocHubTest, RefusesDescriptionsOutsideTheDatabaseRoot) {
    std::filesystem::create_directories(dir.path("other"));
    std::ofstream(dir.path("other/evil.ksl")) << "x";
    std::filesystem::create_symlink(dir.path("other/evil.ksl"), dir.path("db/link.ksl"));
    const char* const paths[] = {
        "other/evil.ksl",                  // beside the root
        "db/dn.CHIP/../../other/evil.ksl", // climbs out
        "db/link.ksl",                     // a link inside that points outside
        "db",                              // the root itself
    };
    for (const char* p : paths) {
        SCOPED_TRACE(p);
        const std::string m = errorText([&] { comp.newDocumentByDevice(dir.str(p)); });
        EXPECT_EQ(m, "Device description \"" + dir.path(p) +
                         "\" is not below the database root \"" + dir.path("db/") + "\"!");
    }
    EXPECT_TRUE(alive.empty());
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(cDocHubTest, KeysTakeTheFirstFreeNumber) {
    create();
    create();
    create();
    comp.closeDocument("document1");
    EXPECT_EQ(doc("document1"), nullptr);
    EXPECT_EQ(text(comp.createDocumentKey()), "document1");
    EXPECT_EQ(create(), "document1");
    EXPECT_EQ(text(comp.createDocumentKey()), "document3");
}

// Quitting asks the documents in turn; the first one the user keeps (or whose question
// fails) keeps the application running, and the documents after it are not asked.
TEST_F(cDocHubTest, QuitAsksEachDocumentUntilOneIsKept) {
    create();
    create();
    create();
    struct cCase {
        const char* what;
        bool allow[3];
        bool fail;
        bool quits;
        int asked[3];
    };
    const cCase cases[] = {
        {"all may close", {true, true, true}, false, true, {1, 1, 1}},
        {"the second is kept", {true, false, true}, false, false, {1, 1, 0}},
        {"the first one's question fails", {true, true, true}, true, false, {1, 0, 0}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        const char* keys[] = {"document0", "document1", "document2"};
        for (int i = 0; i < 3; ++i) {
            doc(keys[i])->closeAsked = 0;
            doc(keys[i])->allowClose = c.allow[i];
            doc(keys[i])->failClose = c.fail && i == 0;
        }
        EXPECT_EQ(comp.applicationCloseAdvisable(app), c.quits);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(doc(keys[i])->closeAsked, c.asked[i]) << keys[i];
    }
}

TEST_F(cDocHubTest, SlotsRefuseUnknownKeys) {
    create();
    struct cCase {
        const char* slot;
        std::function<void()> call;
        const char* expected;
    };
    const cCase cases[] = {
        {"closeDocument", [&] { comp.closeDocument("x"); }, "Document \"x\" does not exist!"},
        {"getDocumentState", [&] { (void)comp.getDocumentState("x"); },
         "Unable to find document \"x\"!"},
        // The key "No such document (%s)!": the name ends at ")", which stays.
        {"getDocId", [&] { (void)comp.getDocId("x"); }, "No such document (x)!"},
        {"getDocEDPath", [&] { (void)comp.getDocEDPath("x"); }, "No such document (x)!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(errorText(c.call), c.expected);
    }
    EXPECT_NE(doc("document0"), nullptr);
}

TEST_F(cDocHubTest, AStoppedDocumentIsAnnouncedAndRemovedEvenWhenASlotFails) {
    cAnnouncements closing;
    closing.fail = true;
    comp.sigDocumentWillClose.connect(closing.slot(), 1);
    create();
    create();
    doc("document0")->state = kdoc::cAbstractDocument::ScriptPaused;
    EXPECT_EQ(comp.getDocumentState("document0"), 1);
    doc("document1")->stop();
    EXPECT_NE(doc("document1"), nullptr); // removed by the planned pass, not at once
    queue.process();
    EXPECT_EQ(doc("document1"), nullptr);
    EXPECT_EQ(closing.seen, std::vector<std::string>{"id/document1 DocMgr.document1"});
    doc("document0")->stop();
    queue.process();
    EXPECT_TRUE(alive.empty());
    EXPECT_FALSE(exportEnabled());
}

TEST_F(cDocHubTest, ClosingDestroysAtOnceWithoutAnnouncement) {
    cAnnouncements closing;
    comp.sigDocumentWillClose.connect(closing.slot(), 1);
    create();
    comp.closeDocument("document0");
    EXPECT_TRUE(alive.empty());
    EXPECT_TRUE(closing.seen.empty());
}

// A script's close asks about unsaved changes as the user's close does: kept, the document
// stays and the script is told why.
TEST_F(cDocHubTest, AScriptsCloseAsksFirstAndAKeptDocumentStays) {
    create();
    doc("document0")->allowClose = false;
    EXPECT_EQ(errorText([&] { comp.closeDocument("document0"); }),
              "The document \"document0\" stays open: its unsaved changes were kept.");
    EXPECT_EQ(doc("document0")->closeAsked, 1);
    doc("document0")->allowClose = true;
    comp.closeDocument("document0");
    EXPECT_TRUE(alive.empty());
}

TEST_F(cDocHubTest, TheBusyPollRunsWhileAScriptRuns) {
    kpi::cWork* poll = kovtest::cManualMainQueue::find("DocMgrPollTimeIntensive");
    ASSERT_NE(poll, nullptr);
    EXPECT_FALSE(poll->isStarted());
    create();
    EXPECT_TRUE(poll->isStarted());
    (*poll)();
    EXPECT_TRUE(poll->isStarted());
    doc("document0")->state = kdoc::cAbstractDocument::ScriptPaused;
    (*poll)();
    EXPECT_FALSE(poll->isStarted());
}

TEST_F(cDocHubTest, TheDeviceTreeRequestCreatesADocument) {
    tree.sigNewDocumentByDevice(dir.str("db/dn.CHIP/dev.ksl"));
    EXPECT_NE(doc("document0"), nullptr);
    // Without a connected device tree the root cannot be asked for.
    cDocMgrActionManagerInterface unconnected;
    kdoc::cComponent lonely(app.componentMgr(), frame);
    EXPECT_THROW(lonely.newDocumentByDevice(dir.str("db/dn.CHIP/dev.ksl")),
                 kstd::cAbstractException);
}
