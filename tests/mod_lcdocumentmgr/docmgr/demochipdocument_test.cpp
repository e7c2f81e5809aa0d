// The demo chip's device description from the chip database, run as a real document against
// the in-process demo device: its buffers, action state node and resources, and the job it
// serves through "Job.sAction": an Intel hex file programmed, verified, read back and saved
// equal (srec_cmp); a corrupted chip byte fails verify with state 3 and a clear message. The
// log, read through lcJournal's interface, shows the action states and the device's reasons.
// On a gang of two demo device processes, a member killed during Program is named as the
// reason of the failure, and the gang stays.
#include "../../kov_core/exceptiontext.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../lib_progunit/demodevice/demotesthelpers.h"
#include "../../support/testpaths.h"
#include "demodevice/plugin/cdemoprogunit.h"
#include "documenttesthelpers.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/cserializebinary.h"
#include "lib_logger/cabstractloggermgr.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangdevice.h"
#include "mod_serialnumberprovider/ccomponent.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangmember.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"
#include "lib_vmmmva/cdmvmmphysical.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kovtest::text;

/// A consumer of the logger interface that keeps the message text of every record.
class cLogRecorder : public cAbstractLoggerMgr {
public:
    piVoid sltLogMessage(const kucs::cString&, const kucs::cString&,
                         const kucs::cLIMessage& message, const kucs::cString&, unsigned int,
                         unsigned int) override {
        kstd::cAsciiString line;
        message.untranslated(line);
        messages.push_back(text(line));
        return {};
    }
    /// Whether some message begins with start.
    [[nodiscard]] bool has(const std::string& start) const {
        for (const std::string& m : messages)
            if (m.rfind(start, 0) == 0)
                return true;
        return false;
    }
    std::vector<std::string> messages;
};

/// The document fixture with the in-process demo device current and the chip database
/// copied below the database root.
class cDemoChipDocumentTest : public kovdoc::cDocumentTest {
protected:
    cDemoChipDocumentTest() {
        // Headless: the description opens no form.
        app.dataViewMgr().setSuppressGUI(true);
        demoUnit->connect(demo);
        demoUnit->setComponent(journal);
        kstd::tAutoPtr<kmva::cDMDataModel> model(new kmva::cDMDataModel("ed1", devices, nullptr));
        model->addNode(*demoNode);
        demoUnit->setModel(model);
        app.globalKMVArgList().setParameter("currentProgUnit", demoUnit->model());
        std::filesystem::copy(KOV_CHIPDB_DIR, dir.path("db"),
                              std::filesystem::copy_options::recursive);
    }
    // The document goes before the demo device (the base's members go after these).
    ~cDemoChipDocumentTest() override {
        if (!mKey.empty())
            comp.closeDocument(kucs::cString(mKey.c_str()));
    }

    std::string open() {
        mKey = text(comp.newDocumentByDevice(dir.str("db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg")));
        return mKey;
    }
    /// open() with log taking the log lines and questions asked (the GUI not suppressed),
    /// once the document's script ran.
    std::string openAsked(cLogRecorder& log) {
        log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
        app.dataViewMgr().setSuppressGUI(false);
        const std::string key = open();
        run();
        return key;
    }
    /// Runs the shell command make (it writes the image "in.hex"), opens the document, lets
    /// its script start and loads "in.hex" into "Buffer.Flash"; the document's key, or ""
    /// after a failure.
    // Opens with an image of two blocks (0x100.. and 0x20000..) and programs it; "low.hex"
    // holds the first block only. Empty when that failed.
    std::string programTwoBlocks() {
        const std::string key = openWithImage(
            "srec_cat -generate 0x100 0x4100 -repeat-string 'Demo chip job ' -generate 0x20000 "
            "0x20400 -constant 0x5A -o '" + dir.path("in.hex") + "' -intel && srec_cat -generate "
            "0x100 0x4100 -repeat-string 'Demo chip job ' -o '" + dir.path("low.hex") + "' -intel");
        if (key.empty())
            return "";
        const std::string state = runAction(key, "program");
        if (state != "done") {
            ADD_FAILURE() << "program: " << state << ": " << stringNode(key, "Job.sMessage");
            return "";
        }
        return key;
    }
    std::string openWithImage(const std::string& make) {
        const kovtest::cProgramRun made = kovtest::runProgram(make);
        if (made.exitCode != 0) {
            ADD_FAILURE() << made.output;
            return "";
        }
        const std::string key = open();
        run();
        if (!app.reported.empty()) {
            ADD_FAILURE() << app.reported.front();
            return "";
        }
        document(key).loadBuffer("Buffer.Flash", kucs::cString(dir.str("in.hex")), 0);
        return key;
    }
    kmva::cAbstractNodeUI& node(const std::string& key, const char* path) {
        return document(key).docData().model().findNode(path, kcs::cComponentAddr(0, 0));
    }
    /// The document manager's "sLastAction".
    std::string lastAction() {
        for (kmva::cAbstractNodeUI* n : comp.docMgrModel().lstNodes())
            if (text(n->name()) == "sLastAction") {
                const kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> view(*n);
                kstd::cAsciiString line;
                view.value().untranslated(line);
                return text(line);
            }
        return "(none)";
    }
    /// The document's own "sLastAction", which the status form shows for the current
    /// document; "(none)" before its first action.
    std::string documentLastAction(const std::string& key) {
        kmva::cAbstractNodeUI* const n =
            document(key).docData().model().tryFindNode("sLastAction", kcs::cComponentAddr(0, 0));
        if (n == nullptr)
            return "(none)";
        const kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> view(*n);
        kstd::cAsciiString line;
        view.value().untranslated(line);
        return text(line);
    }
    /// The host speaks German, its messages too, until the locale is cleared.
    kucs::cLILocale& speakGerman() {
        kucs::cLILocale& locale = app.liLocale();
        for (const char* file : {"/data/gui/lang/de.lng", "/data/gui/lang/de-messages.lng"})
            locale.loadFromFile(
                kucs::cString((std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + file).c_str()));
        return locale;
    }
    /// The message node at path as the form shows it in German.
    std::string german(const std::string& key, const char* path) {
        const kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> shown(
            node(key, path));
        kucs::cLILocale& locale = app.liLocale();
        locale.loadFromFile(kucs::cString(
            (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
        const std::string text = kovtest::utf8(locale.translate(shown.value()));
        locale.clear();
        return text;
    }
    /// Saves "ReadBack" as "out.hex" and compares it with "in.hex" (srec_cmp).
    void expectReadBackEqualsImage(const std::string& key) {
        document(key).saveBuffer("Buffer.ReadBack", kucs::cString(dir.str("out.hex")), 2);
        const kovtest::cProgramRun compared = kovtest::runProgram(
            "srec_cmp '" + dir.path("in.hex") + "' -intel '" + dir.path("out.hex") + "' -intel");
        EXPECT_EQ(compared.exitCode, 0) << compared.output;
    }
    std::string stringNode(const std::string& key, const char* path) {
        const kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> view(node(key, path));
        return text(view.value().ascii('?'));
    }
    /// Clears "Job.sState", writes action into "Job.sAction", calls alongside (what else
    /// happens in that round) and runs the queue until the job state is "done" or
    /// "failed"; returns the state.
    std::string runAction(const std::string& key, const char* action,
                          const std::function<void()>& alongside = {}) {
        kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> state(
            node(key, "Job.sState"));
        state = kucs::cString("");
        kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> view(
            node(key, "Job.sAction"));
        view = kucs::cString("");
        view = kucs::cString(action);
        if (alongside)
            alongside();
        const auto ended = [&] {
            const std::string now = stringNode(key, "Job.sState");
            return now == "done" || now == "failed";
        };
        for (int i = 0; i < 5000 && !ended(); ++i)
            run(1);
        return stringNode(key, "Job.sState");
    }
    /// Runs the queue until done holds, 5000 rounds at most: the script's handlers run in
    /// steps, when their time comes ("Job.sState" is the last node a handler sets).
    static void runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i)
            run(1);
    }
    bool flag(const std::string& key, const char* path) {
        return kmva::tGenericNode<bool, kmva::cBasicModelProperties>(node(key, path)).value();
    }
    /// Inverts the chip byte at address through the device unit (the demo device's IOCTL).
    static std::int64_t corruptByte(cProgUnit& unit, unsigned int address) {
        ksa::cSerializeBinary s;
        s.store(address);
        cByteArray data;
        s.swapData(data);
        return unit.edIOCTL(259, data);
    }
    std::int64_t actionState(const std::string& key) {
        const kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> view(
            node(key, "VortaActionState.iVrkState"));
        return view.value();
    }

    cDemoProgUnit demo{kstd::cAsciiString(), 1000};
    kstd::tSharedObject<cProgUnit> demoUnit{new cProgUnit};
    std::unique_ptr<tProgUnitNode> demoNode = std::make_unique<tProgUnitNode>("progUnit", demoUnit);
    std::string mKey;
};

TEST_F(cDemoChipDocumentTest, CreatesItsBuffersStateNodeAndResources) {
    const std::string key = open();
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    ASSERT_EQ(document(key).scriptState(), 1) << "the script pauses waiting for job commands";
    EXPECT_EQ(actionState(key), 0);
    // The form's heading names the chip of the definition file, not the shared script.
    EXPECT_EQ(stringNode(key, "Job.sChip"), "Demo DemoChip DIP8: 64 MiB, erased to 0xFF.");
    for (const char* buffer : {"Buffer.Flash", "Buffer.ReadBack"}) {
        SCOPED_TRACE(buffer);
        EXPECT_EQ(text(node(key, buffer).typeName()), "cVMMPhysical");
    }
    for (const char* name : {"Flash", "ReadBack", "Settings", "Readme", "DemoChip.bin"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(document(key).docData().resource(kstd::cAsciiString(name)), nullptr);
    }
}

TEST_F(cDemoChipDocumentTest, ProgramsVerifiesReadsBackAndFailsVerifyOnACorruptedByte) {
    cLogRecorder log;
    log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    const std::string key = openWithImage(
        "srec_cat -generate 0x100 0x4100 -repeat-string 'Demo chip job ' -generate 0x20000 "
        "0x20400 -constant 0x5A -o '" + dir.path("in.hex") + "' -intel");
    ASSERT_FALSE(key.empty());

    EXPECT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
    EXPECT_EQ(actionState(key), 2);
    EXPECT_EQ(lastAction(), "Program: passed");
    EXPECT_EQ(documentLastAction(key), "Program: passed"); // what the status form shows
    EXPECT_EQ(runAction(key, "verify"), "done") << stringNode(key, "Job.sMessage");
    EXPECT_EQ(runAction(key, "read"), "done") << stringNode(key, "Job.sMessage");
    expectReadBackEqualsImage(key);

    ASSERT_EQ(corruptByte(*demoUnit, 0x1234), 0);
    EXPECT_EQ(runAction(key, "verify"), "failed");
    EXPECT_EQ(actionState(key), 3);
    EXPECT_EQ(lastAction(), "Verify: failed");
    EXPECT_EQ(documentLastAction(key), "Verify: failed");
    // The device's reason: the first differing address, the byte expected and the one found.
    const std::string why = stringNode(key, "Job.sMessage");
    EXPECT_EQ(why.rfind("Verify failed at 0x00001234: expected 0x", 0), 0u) << why;
    EXPECT_NE(why.find(", found 0x"), std::string::npos) << why;

    // The log shows every action state the description saw, and why verify failed.
    for (const char* entry :
         {"Demo DemoChip DIP8: \"program\" started", "Demo DemoChip DIP8: \"program\" passed",
          "Demo DemoChip DIP8: \"verify\" passed", "Demo DemoChip DIP8: \"read\" passed",
          "Demo DemoChip DIP8: Verify failed at 0x00001234: expected 0x",
          "Demo DemoChip DIP8: \"verify\" failed"}) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(log.has(entry));
    }
}

// Two documents of the same chip get distinct titles, also where questions and log lines name
// them; a number freed by a closed document is given again.
TEST_F(cDemoChipDocumentTest, DocumentsOfTheSameChipHaveDistinctTitles) {
    const std::string first = open();
    run();
    const kucs::cString chip(dir.str("db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg"));
    const std::string second = text(comp.newDocumentByDevice(chip));
    run();
    EXPECT_EQ(text(document(first).title()), "Demo DemoChip DIP8");
    EXPECT_EQ(text(document(second).title()), "Demo DemoChip DIP8 (2)");
    comp.closeDocument(kucs::cString(second.c_str()));
    run();
    const std::string third = text(comp.newDocumentByDevice(chip));
    run();
    EXPECT_EQ(text(document(third).title()), "Demo DemoChip DIP8 (2)");
    comp.closeDocument(kucs::cString(third.c_str()));
    run();
}

TEST_F(cDemoChipDocumentTest, ActionsTheScriptRefusesShowAsFailedLastActions) {
    // The script ends these before the device hears of them: the status form's last action
    // says failed, not what the action before ended with; data outside the chip is named by
    // its first address. The image, when not empty, is
    // loaded into "Flash" first (the empty ones come first).
    struct cCase {
        const char* image;
        const char* action;
        const char* why;
    };
    const cCase cases[] = {
        {"", "program", "Flash holds no data."},
        {"", "verify", "Flash holds no data."},
        {":020000040800F2\n:1001F00001010101010101010101010101010101EF\n:00000001FF\n", "program",
         "Flash holds data at 0x080001F0, outside the chip (0x00000000 .. 0x03FFFFFF)."},
        {":020000040800F2\n:1001F00001010101010101010101010101010101EF\n:00000001FF\n", "verify",
         "Flash holds data at 0x080001F0, outside the chip (0x00000000 .. 0x03FFFFFF)."},
    };
    cLogRecorder log;
    log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    const std::string key = open();
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::string(c.action) + ": " + c.why);
        if (*c.image != '\0') {
            kovtest::writeFile(dir.path("far.hex"), c.image);
            document(key).loadBuffer("Buffer.Flash", kucs::cString(dir.str("far.hex")), 0);
            // The load itself tells where the data outside the chip starts and how much it is.
            run();
            EXPECT_TRUE(log.has("Demo DemoChip DIP8: Flash holds 16 bytes outside the chip, from "
                                "0x080001F0 on (the chip ends at 0x03FFFFFF)."));
        }
        ASSERT_EQ(runAction(key, "read"), "done") << stringNode(key, "Job.sMessage");
        ASSERT_EQ(documentLastAction(key), "Read: passed");
        EXPECT_EQ(runAction(key, c.action), "failed");
        EXPECT_EQ(stringNode(key, "Job.sMessage"), c.why);
        const std::string failed = std::string(1, char(c.action[0] - 'a' + 'A')) +
                                   (c.action + 1) + ": failed";
        EXPECT_EQ(lastAction(), failed);
        EXPECT_EQ(documentLastAction(key), failed);
    }
}

// A binary larger than the chip (70 MB into its 64 MiB): the load tells at once, on the Flash
// line ("Job.mFlashOutside") and in the log, from which address and how many bytes lie outside
// the chip; Program names the first address outside.
TEST_F(cDemoChipDocumentTest, ABinaryLargerThanTheChipIsToldAtTheLoadAndRefusedByProgram) {
    constexpr std::uint32_t cFileSize = 70000000;
    {
        std::string block(1u << 20, '\0');
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 7 + (i >> 12));
        std::ofstream big(dir.path("big.bin"), std::ios::binary);
        for (std::uint32_t done = 0; done < cFileSize;) {
            const std::uint32_t n = std::min<std::uint32_t>(cFileSize - done, block.size());
            big.write(block.data(), n);
            done += n;
        }
        ASSERT_TRUE(big.good());
    }
    cLogRecorder log;
    log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    const std::string key = open();
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    document(key).loadBuffer("Buffer.Flash", kucs::cString(dir.str("big.bin")), 0);
    run();
    const std::string outside = "Flash holds 2891136 bytes outside the chip, from 0x04000000 on "
                                "(the chip ends at 0x03FFFFFF).";
    const kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> line(
        node(key, "Job.mFlashOutside"));
    kstd::cAsciiString shown;
    line.value().untranslated(shown);
    EXPECT_EQ(text(shown), outside);
    EXPECT_TRUE(log.has("Demo DemoChip DIP8: " + outside));
    EXPECT_EQ(runAction(key, "program"), "failed");
    EXPECT_EQ(stringNode(key, "Job.sMessage"),
              "Flash holds data at 0x04000000, outside the chip (0x00000000 .. 0x03FFFFFF).");
}

TEST_F(cDemoChipDocumentTest, TheFormShowsTheJobTextsInTheLanguageOfTheMoment) {
    // The job's text nodes stay English; the form's message nodes beside them translate
    // through the locale, English while it has no entry.
    struct cCase {
        const char* action;
        const char* messageNode;
        const char* textNode;
        const char* english;
        const char* german;
    };
    const cCase cases[] = {
        {"", "Job.mChip", "Job.sChip", "Demo DemoChip DIP8: 64 MiB, erased to 0xFF.",
         "Demo DemoChip DIP8: 64 MiB, gel\u00f6scht auf 0xFF."},
        // The in-process device has no custom name: no empty quotes.
        {"", "Job.mDevice", "Job.sDevice", "Device: Demo, serial 0",
         "Ger\u00e4t: Demo, Seriennummer 0"},
        {"program", "Job.mMessage", "Job.sMessage", "Flash holds no data.",
         "Flash enth\u00e4lt keine Daten."},
        {"erase", "Job.mMessage", "Job.sMessage", "Unknown action \"erase\".",
         "Unbekannte Aktion \"erase\"."},
    };
    const std::string key = open();
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.english);
        if (*c.action != '\0') {
            EXPECT_EQ(runAction(key, c.action), "failed");
        }
        EXPECT_EQ(stringNode(key, c.textNode), c.english);
        const kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> shown(
            node(key, c.messageNode));
        kucs::cLILocale& locale = app.liLocale();
        locale.clear();
        EXPECT_EQ(kovtest::utf8(locale.translate(shown.value())), c.english);
        locale.loadFromFile(kucs::cString(
            (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
        EXPECT_EQ(kovtest::utf8(locale.translate(shown.value())), c.german);
    }
}

TEST_F(cDemoChipDocumentTest, AVerifyComparesOnlyWhatTheHostSentForIt) {
    // The device reuses the memory of its verify copy: a later verify compares the chip with
    // what the host sent for it, not with what an earlier one received.
    const std::string key = programTwoBlocks();
    ASSERT_FALSE(key.empty());
    ASSERT_EQ(runAction(key, "verify"), "done") << stringNode(key, "Job.sMessage");

    // Without its second block the image no longer matches the chip there.
    document(key).loadBuffer("Buffer.Flash", kucs::cString(dir.str("low.hex")), 0);
    EXPECT_EQ(runAction(key, "verify"), "failed");
    EXPECT_EQ(stringNode(key, "Job.sMessage"),
              "Verify failed at 0x00020000: expected 0xFF, found 0x5A.");
}

// The device words why an action failed as a message: the form shows it in the language of
// the moment, the job's text node keeps it English.
TEST_F(cDemoChipDocumentTest, TheDevicesReasonsAreShownInTheLanguageOfTheMoment) {
    const std::string key = programTwoBlocks();
    ASSERT_FALSE(key.empty());
    struct cCase {
        const char* action;
        std::function<void()> before;
        const char* english;
        const char* german;
    };
    const cCase cases[] = {
        {"verify",
         [&] { document(key).loadBuffer("Buffer.Flash", kucs::cString(dir.str("low.hex")), 0); },
         "Verify failed at 0x00020000: expected 0xFF, found 0x5A.",
         "Pr\u00fcfen fehlgeschlagen bei 0x00020000: erwartet 0xFF, gefunden 0x5A."},
        {"read",
         [&] {
             cByteArray none;
             ASSERT_EQ(demoUnit->edIOCTL(256, none), 0); // the next action fails
         },
         "The demo device failed the action.",
         "Die Aktion ist im Demoger\u00e4t fehlgeschlagen."},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.english);
        c.before();
        EXPECT_EQ(runAction(key, c.action), "failed");
        EXPECT_EQ(stringNode(key, "Job.sMessage"), c.english);
        EXPECT_EQ(german(key, "Job.mMessage"), c.german);
    }
}

TEST_F(cDemoChipDocumentTest, StatesOfAnEndedActionNeverEndTheNextOne) {
    // The script's state handler runs on the node as it is then: two states in one round
    // give two calls on the last one, and states may come while the document runs no
    // action. No such call may end the next action, least of all with another one's result.
    const std::string key = openWithImage(
        "srec_cat -generate 0x100 0x4100 -repeat-string 'Demo chip job ' -o '" +
        dir.path("in.hex") + "' -intel");
    ASSERT_FALSE(key.empty());
    ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
    const kstd::cAsciiString id = document(key).uniqueId();
    const auto reportStates = [&](std::uint64_t first, std::uint64_t last) {
        demoUnit->edHandleReceiveActionState(id, first);
        demoUnit->edHandleReceiveActionState(id, last);
    };

    // A final state once more; the job, seeing "done", gives its next command at once: a
    // verify of the chip with a changed byte must fail with the device's reason.
    ksa::cSerializeBinary s;
    s.store(0x1234u);
    cByteArray data;
    s.swapData(data);
    ASSERT_EQ(demoUnit->edIOCTL(259, data), 0);
    reportStates(1, 2);
    for (int i = 0; i < 100 && stringNode(key, "Job.sState") != "done"; ++i)
        run(1);
    EXPECT_EQ(runAction(key, "verify"), "failed");
    const std::string why = stringNode(key, "Job.sMessage");
    EXPECT_EQ(why.rfind("Verify failed at 0x00001234: expected 0x", 0), 0u) << why;
    // The same with the states in the round of the command.
    EXPECT_EQ(runAction(key, "verify", [&] { reportStates(1, 2); }), "failed");

    // States while the document runs no action leave its job state alone.
    for (const std::uint64_t last : {2u, 3u}) {
        SCOPED_TRACE(last);
        kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> state(
            node(key, "Job.sState"));
        state = kucs::cString("");
        reportStates(1, last);
        run(100);
        EXPECT_EQ(stringNode(key, "Job.sState"), "");
    }
    // The next action ends with its own result.
    ASSERT_EQ(demoUnit->edIOCTL(259, data), 0); // the byte as it was
    EXPECT_EQ(runAction(key, "verify"), "done") << stringNode(key, "Job.sMessage");
}

/// The document of the demo chip as a serial-number provider prepares it: its configuration
/// "externData.serialConfig.CSVConfig" with the file ("CSVFileName") and why the provider
/// refuses it ("mProblem"), made before the document's script runs; an image in "Flash", and
/// in "serialDataBuffer" what the provider puts there for the device: 01 23 AB CD at 0x1000.
/// The log is recorded.
class cDemoChipSerialTest : public cDemoChipDocumentTest {
protected:
    cDemoChipSerialTest() {
        log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    }

    using tText = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tMessage = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;

    /// Opens the document with the configuration and loads the image (hex, default 4 bytes at
    /// 0); its key.
    std::string openConfigured(const std::string& image = ":0400000001020304F2\n:00000001FF\n") {
        const std::string key = open();
        kmva::cDMDataModel& cfg = document(key).docData().model().codModel(
            "externData.serialConfig.CSVConfig", kmva::cDMDataModel::CodReuse);
        mpFile = &cfg.codNode<tText>("CSVFileName", kmva::cDMDataModel::CodReuse);
        mpProblem = &cfg.codNode<tMessage>("mProblem", kmva::cDMDataModel::CodReuse);
        run();
        if (!app.reported.empty()) {
            ADD_FAILURE() << app.reported.front();
            return "";
        }
        kovtest::writeFile(dir.path("in.hex"), image);
        document(key).loadBuffer("Buffer.Flash", kucs::cString(dir.str("in.hex")), 0);
        kovtest::writeFile(dir.path("serial.hex"), ":041000000123ABCD50\n:00000001FF\n");
        document(key).loadBuffer("Buffer.serialDataBuffer", kucs::cString(dir.str("serial.hex")),
                                 0);
        return key;
    }
    int count(const std::string& start) const {
        int n = 0;
        for (const std::string& m : log.messages)
            n += m.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }

    cLogRecorder log;
    tText* mpFile = nullptr;
    tMessage* mpProblem = nullptr;
};

TEST_F(cDemoChipSerialTest, WithAFileSetEachProgramWritesTheChipsSerialNumberInTheSameAction) {
    const std::string key = openConfigured();
    ASSERT_FALSE(key.empty());
    const std::string programmed = "Demo DemoChip DIP8: \"program\" passed";
    *mpFile = kucs::cString("serial.csv");
    EXPECT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
    EXPECT_EQ(stringNode(key, "Job.sMessage"),
              "Programmed. Serial number at 0x00001000: 01 23 AB CD");
    EXPECT_EQ(german(key, "Job.mMessage"),
              "Programmiert. Seriennummer bei 0x00001000: 01 23 AB CD");
    EXPECT_EQ(stringNode(key, "Job.sSerial"), "Serial number at 0x00001000: 01 23 AB CD");
    EXPECT_TRUE(log.has("Demo DemoChip DIP8: chip programmed. Serial number at 0x00001000: "
                        "01 23 AB CD"));
    EXPECT_EQ(count(programmed), 1);
    // No action of its own fetches the number.
    EXPECT_EQ(count("Demo DemoChip DIP8: \"serial\""), 0);
    // The next chip its own number.
    EXPECT_EQ(runAction(key, "program"), "done");
    EXPECT_EQ(count(programmed), 2);
    // "serial" alone writes the number into the chip as it is.
    EXPECT_EQ(runAction(key, "serial"), "done");
    EXPECT_EQ(stringNode(key, "Job.sMessage"), "Serial number at 0x00001000: 01 23 AB CD");
    EXPECT_EQ(german(key, "Job.mMessage"), "Seriennummer bei 0x00001000: 01 23 AB CD");
    EXPECT_EQ(stringNode(key, "Job.sSerial"), "Serial number at 0x00001000: 01 23 AB CD");
    // Without a file, programming is as before, and the chip holds no serial number.
    *mpFile = kucs::cString();
    EXPECT_EQ(runAction(key, "program"), "done");
    EXPECT_EQ(stringNode(key, "Job.sMessage"), "");
    EXPECT_EQ(stringNode(key, "Job.sSerial"), "");
    EXPECT_EQ(count(programmed), 3);
}

// A load, a Program with its serial number fetched into "serialDataBuffer" and a Verify are no
// changes of the user's; data read from the chip is one.
TEST_F(cDemoChipSerialTest, OnlyDataReadFromTheChipCountsAsUnsaved) {
    const std::string key = openConfigured();
    ASSERT_FALSE(key.empty());
    *mpFile = kucs::cString("serial.csv");
    kdoc::cDocBuffers& buffers = document(key).docData().buffers();
    for (const char* action : {"program", "verify"}) {
        SCOPED_TRACE(action);
        ASSERT_EQ(runAction(key, action), "done") << stringNode(key, "Job.sMessage");
        EXPECT_FALSE(buffers.hasUnsavedChanges());
    }
    ASSERT_EQ(runAction(key, "read"), "done") << stringNode(key, "Job.sMessage");
    runUntil([&] { return buffers.hasUnsavedChanges(); });
    EXPECT_TRUE(buffers.hasUnsavedChanges());
}

TEST_F(cDemoChipSerialTest, TheChipHoldsTheImageWithTheSerialNumberOverItAndVerifyChecksBoth) {
    // The serial number at 0x1000 where the image has bytes of its own, and where it has none.
    struct cCase {
        const char* name;
        const char* make;
    };
    const cCase cases[] = {
        {"image over the serial address",
         "srec_cat -generate 0x100 0x4100 -repeat-string 'Demo chip job ' -o in.hex -intel"},
        {"image elsewhere",
         "srec_cat -generate 0x40000 0x40100 -repeat-string 'Demo chip job ' -o in.hex -intel"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const kovtest::cProgramRun made = kovtest::runProgram(
            "cd '" + dir.root() + "' && " + c.make + " && for n in CD CE; do srec_cat in.hex "
            "-intel -exclude 0x1000 0x1004 -generate 0x1000 0x1004 -repeat-data 0x01 0x23 0xAB "
            "0x$n -o expected$n.hex -intel; done");
        ASSERT_EQ(made.exitCode, 0) << made.output;
        const std::string key = openConfigured(kovtest::readFile(dir.path("in.hex")));
        ASSERT_FALSE(key.empty());
        *mpFile = kucs::cString("serial.csv");
        ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
        EXPECT_EQ(runAction(key, "verify"), "done") << stringNode(key, "Job.sMessage");
        ASSERT_EQ(runAction(key, "read"), "done") << stringNode(key, "Job.sMessage");
        document(key).saveBuffer("Buffer.ReadBack", kucs::cString(dir.str("out.hex")), 2);
        const kovtest::cProgramRun compared = kovtest::runProgram(
            "srec_cmp '" + dir.path("expectedCD.hex") + "' -intel '" + dir.path("out.hex") +
            "' -intel");
        EXPECT_EQ(compared.exitCode, 0) << compared.output;
        // The next chip, read back into the same buffer, holds its own number.
        kovtest::writeFile(dir.path("serial2.hex"), ":041000000123ABCE4F\n:00000001FF\n");
        document(key).loadBuffer("Buffer.serialDataBuffer",
                                 kucs::cString(dir.str("serial2.hex")), 0);
        ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
        EXPECT_EQ(stringNode(key, "Job.sMessage"),
                  "Programmed. Serial number at 0x00001000: 01 23 AB CE");
        ASSERT_EQ(runAction(key, "read"), "done") << stringNode(key, "Job.sMessage");
        document(key).saveBuffer("Buffer.ReadBack", kucs::cString(dir.str("out.hex")), 2);
        const kovtest::cProgramRun next = kovtest::runProgram(
            "srec_cmp '" + dir.path("expectedCE.hex") + "' -intel '" + dir.path("out.hex") +
            "' -intel");
        EXPECT_EQ(next.exitCode, 0) << next.output;

        // A serial byte the chip lost is named as one.
        ksa::cSerializeBinary s;
        s.store(0x1001u);
        cByteArray data;
        s.swapData(data);
        ASSERT_EQ(demoUnit->edIOCTL(259, data), 0);
        EXPECT_EQ(runAction(key, "verify"), "failed");
        EXPECT_EQ(stringNode(key, "Job.sMessage"),
                  "Verify failed at 0x00001001 in the serial number: expected 0x23, found "
                  "0xDC.");
        EXPECT_EQ(german(key, "Job.mMessage"), "Pr\u00fcfen fehlgeschlagen bei 0x00001001 in der "
                                               "Seriennummer: erwartet 0x23, gefunden 0xDC.");
        // Programmed without a serial number, the chip holds the image alone again.
        *mpFile = kucs::cString();
        ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
        EXPECT_EQ(runAction(key, "verify"), "done") << stringNode(key, "Job.sMessage");
        ASSERT_EQ(runAction(key, "read"), "done") << stringNode(key, "Job.sMessage");
        document(key).saveBuffer("Buffer.ReadBack", kucs::cString(dir.str("out.hex")), 2);
        const kovtest::cProgramRun plain = kovtest::runProgram(
            "srec_cmp '" + dir.path("in.hex") + "' -intel '" + dir.path("out.hex") + "' -intel");
        EXPECT_EQ(plain.exitCode, 0) << plain.output;
        comp.closeDocument(kucs::cString(key.c_str()));
        mKey.clear();
        run();
    }
}

TEST_F(cDemoChipSerialTest, ASerialNumberAtTheEndOfTheAddressSpaceReachesTheDevice) {
    // The device asks for the whole 32-bit space: a serial number that ends at 0xFFFFFFFF
    // reaches it, and it refuses it as lying outside the chip.
    struct cCase {
        const char* name;
        const char* hex;
    };
    const cCase cases[] = {
        {"0xFFFFFFFC .. 0xFFFFFFFF", ":02000004FFFFFC\n:04FFFC000123ABCD65\n:00000001FF\n"},
        {"0xFFFFFFFF alone", ":02000004FFFFFC\n:01FFFF005AA7\n:00000001FF\n"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A document of its own: nothing of the case before is left in its buffer.
        if (!mKey.empty())
            comp.closeDocument(kucs::cString(mKey.c_str()));
        const std::string key = openConfigured();
        ASSERT_FALSE(key.empty());
        *mpFile = kucs::cString("serial.csv");
        kovtest::writeFile(dir.path("far.hex"), c.hex);
        document(key).loadBuffer("Buffer.serialDataBuffer", kucs::cString(dir.str("far.hex")), 0);
        log.messages.clear();
        // The log keeps the device's word: the loads' handlers may take the document's
        // outcome away when they run after the action.
        runAction(key, "program");
        const std::string refusal = "Demo DemoChip DIP8: The serial number reaches 0xFFFFFFFF, "
                                    "outside the chip (0x00000000 .. 0x03FFFFFF).";
        EXPECT_TRUE(log.has(refusal)) << ::testing::PrintToString(log.messages);
        EXPECT_EQ(german(key, "Job.mMessage"),
                  "Die Seriennummer reicht bis 0xFFFFFFFF, au\u00dferhalb des Bausteins "
                  "(0x00000000 .. 0x03FFFFFF).");
    }
}

TEST_F(cDemoChipSerialTest, ARefusedFileClearsTheLastOutcomeAndRefusesProgram) {
    const std::string key = openConfigured();
    ASSERT_FALSE(key.empty());
    *mpFile = kucs::cString("serial.csv");
    ASSERT_EQ(runAction(key, "program"), "done");
    ASSERT_TRUE(flag(key, "Job.bPassed"));
    const char* const why = "bad.csv, line 2, field 1: \"this\" is no decimal number.";
    *mpFile = kucs::cString("bad.csv");
    *mpProblem = kucs::cLIMessage() << (std::string("$KNTR$") + why).c_str();
    runUntil([&] { return stringNode(key, "Job.sState") == "idle"; });
    EXPECT_FALSE(flag(key, "Job.bPassed"));
    EXPECT_FALSE(flag(key, "Job.bFailed"));
    EXPECT_EQ(stringNode(key, "Job.sState"), "idle");
    EXPECT_EQ(stringNode(key, "Job.sMessage"), "");
    // The status form shows the document's outcome: none.
    EXPECT_EQ(documentLastAction(key), "");
    EXPECT_EQ(runAction(key, "program"), "failed");
    EXPECT_EQ(stringNode(key, "Job.sMessage"), why);
    // The refused program never reached the device.
    EXPECT_EQ(count("Demo DemoChip DIP8: \"program\" started"), 1);
    // The provider takes another file: the refusal goes, and programming goes on.
    *mpFile = kucs::cString("serial.csv");
    *mpProblem = kucs::cLIMessage();
    runUntil([&] { return stringNode(key, "Job.sState") == "idle"; });
    EXPECT_EQ(stringNode(key, "Job.sMessage"), "");
    EXPECT_FALSE(flag(key, "Job.bFailed"));
    EXPECT_EQ(runAction(key, "program"), "done");
}

TEST_F(cDemoChipDocumentTest, AnActionTheHostCannotServeFailsWithItsReasonUnderTheTitle) {
    cLogRecorder log;
    log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    const std::string key = openWithImage("srec_cat -generate 0x100 0x4100 -repeat-string 'Demo "
                                          "chip ' -o '" +
                                          dir.path("in.hex") + "' -intel");
    ASSERT_FALSE(key.empty());
    const kstd::cAsciiString id = document(key).uniqueId();
    // While "program" runs, the device asks for a resource the document does not have.
    const auto programUnserved = [&] {
        runAction(key, "program", [&] {
            runUntil([&] { return actionState(key) == 1; });
            ksa::cSerializeBinary s;
            s.store(id);
            s.store(kstd::cAsciiString("ResourceParam"));
            s.store(kstd::cAsciiString("missing"));
            s.store(7u);
            cByteArray data;
            s.swapData(data);
            ASSERT_EQ(demoUnit->edIOCTL(258, data), 0);
        });
    };
    programUnserved();
    // The log names the document by its title, with the reason, and never by its id.
    EXPECT_TRUE(log.has("Demo DemoChip DIP8: \"program\" failed: The host could not serve "
                        "\"program\": Resource \"missing\" not found."))
        << ::testing::PrintToString(log.messages);
    for (const std::string& m : log.messages)
        EXPECT_EQ(m.find(text(id)), std::string::npos) << m;
    // The device ended the action too: the next one runs.
    EXPECT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
    {
        // The action is named as the user sees it.
        SCOPED_TRACE("German");
        kucs::cLILocale& locale = speakGerman();
        programUnserved();
        locale.clear();
        EXPECT_EQ(german(key, "Job.mMessage"),
                  "Der Host konnte \"Programmieren\" nicht ausf\u00fchren: Die Ressource "
                  "\"missing\" wurde nicht gefunden.");
    }
}

TEST_F(cDemoChipDocumentTest, ALoadAfterAFailedActionTakesItsMessageAway) {
    const std::string key = open();
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    ASSERT_EQ(runAction(key, "program"), "failed");
    ASSERT_EQ(stringNode(key, "Job.sMessage"), "Flash holds no data.");
    kovtest::writeFile(dir.path("in.hex"), ":0400000001020304F2\n:00000001FF\n");
    document(key).loadBuffer("Buffer.Flash", kucs::cString(dir.str("in.hex")), 0);
    runUntil([&] { return stringNode(key, "Job.sState") == "idle"; });
    EXPECT_EQ(stringNode(key, "Job.sMessage"), "");
    EXPECT_EQ(stringNode(key, "Job.sState"), "idle");
    const kmva::tGenericNode<bool, kmva::cBasicModelProperties> failed(node(key, "Job.bFailed"));
    EXPECT_FALSE(failed.value());
}

// A script loads "Flash" and starts an action at once: the load's change handler runs after
// the action has failed (the handler called last runs first), and the failure stays. A
// change made after the failure (an edit) takes it away.
TEST_F(cDemoChipDocumentTest, AChangeOfFlashBeforeAFailedActionLeavesItsOutcome) {
    cLogRecorder log;
    log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    const std::string key = open();
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    // One byte just behind the chip: "program" refuses it at its start.
    kovtest::writeFile(dir.path("far.hex"), ":020000040400F6\n:0100000001FE\n:00000001FF\n");
    document(key).loadBuffer("Buffer.Flash", kucs::cString(dir.str("far.hex")), 0);
    runAction(key, "program");
    // Until the load's handler has shown the data outside and the script waits again.
    const kpi::cWork* const step = kovtest::cManualMainQueue::find("ksl script (Document Script)");
    ASSERT_NE(step, nullptr);
    const std::string outside = "Demo DemoChip DIP8: Flash holds 1 bytes outside the chip";
    runUntil([&] { return log.has(outside) && !step->isStarted(); });
    ASSERT_TRUE(log.has(outside)) << ::testing::PrintToString(log.messages);
    EXPECT_EQ(stringNode(key, "Job.sState"), "failed");
    EXPECT_EQ(stringNode(key, "Job.sMessage"),
              "Flash holds data at 0x04000000, outside the chip (0x00000000 .. 0x03FFFFFF).");
    EXPECT_TRUE(flag(key, "Job.bFailed"));

    kmva::cDMVMMPhysical flash(node(key, "Buffer.Flash"));
    flash.object().setByte(0x04000000, 0x12);
    runUntil([&] { return stringNode(key, "Job.sState") == "idle"; });
    EXPECT_EQ(stringNode(key, "Job.sMessage"), "");
    EXPECT_FALSE(flag(key, "Job.bFailed"));
}

// A Read over an edit the user typed into ReadBack asks first: Cancel reads nothing (the log
// says so) and the edit stays; Discard reads the chip over it.
TEST_F(cDemoChipDocumentTest, AReadOverAnEditOfTheReadBackAsksFirst) {
    cLogRecorder log;
    log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    // Questions are asked: a GUI whose forms the recording manager answers.
    app.dataViewMgr().setSuppressGUI(false);
    const std::string key = openWithImage("srec_cat -generate 0 0x100 -repeat-string 'Read me ' -o '" +
                                          dir.path("in.hex") + "' -intel");
    ASSERT_FALSE(key.empty());
    ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
    kmva::cDMVMMPhysical readBackNode(node(key, "Buffer.ReadBack"));
    cAbstractVM& readBack = readBackNode.object();
    readBack.setByte(0, 0x12);
    readBack.hasUIData()->markEdited();
    const std::string question = "DocMgr/askSaveBuffers.xui";
    app.views.answer(question, 0);
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> action(node(key, "Job.sAction"));
    action = kucs::cString("read");
    const std::string kept = "Demo DemoChip DIP8: not read, ReadBack keeps its unsaved changes.";
    runUntil([&] { return log.has(kept); });
    EXPECT_TRUE(log.has(kept));
    EXPECT_EQ(app.views.runFiles(), std::vector<std::string>{question});
    EXPECT_EQ(readBack.getByte(0), char(0x12));
    EXPECT_EQ(stringNode(key, "Job.sState"), "done") << "the program's outcome stays";

    app.views.answer(question, 2);
    EXPECT_EQ(runAction(key, "read"), "done") << stringNode(key, "Job.sMessage");
    EXPECT_EQ(app.views.runFiles().size(), 2u);
    EXPECT_EQ(readBack.getByte(0), 'R');
    const auto* ui = dynamic_cast<const cVMUIData*>(readBack.hasUIData());
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->isEdited());
    EXPECT_TRUE(ui->isReadFromDevice());
    // The read data is asked about when the document closes; the test's close asks nobody.
    app.dataViewMgr().setSuppressGUI(true);
}

// Load, save, save-as and reload through the buffer's control model, and an automatic reload
// of the watched file, each write a log line under the document's title that names the file;
// a document with unsaved changes shows "*"
// in its window's title until they are saved.
TEST_F(cDemoChipDocumentTest, FileActionsAreLoggedAndUnsavedChangesMarkTheTitle) {
    cLogRecorder log;
    const std::string key = openAsked(log);
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    const auto form = std::find_if(app.views.deployed.begin(), app.views.deployed.end(),
                                   [&](const kovtest::cDeployment& d) {
                                       return d.file == dir.path("db/shared/DemoChip.xui");
                                   });
    ASSERT_NE(form, app.views.deployed.end());
    const auto title = [&] {
        kstd::cAsciiString line;
        form->form->title().untranslated(line);
        return text(line);
    };
    // The script looks at the changes every half second: waited for, 20 s at most.
    const auto titleBecomes = [&](const std::string& expected) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (title() != expected && std::chrono::steady_clock::now() < end)
            run(1);
        return title();
    };
    EXPECT_EQ(title(), "Demo DemoChip DIP8");
    kovtest::writeFile(dir.path("in.hex"), ":0400000001020304F2\n:00000001FF\n");
    const std::string in = dir.path("in.hex");
    const std::string out = dir.path("out.hex");
    const std::string doc = "Demo DemoChip DIP8: ";
    struct cStep {
        const char* node;
        std::string file; // written into the node; empty: the node is pressed
        std::string line;
    };
    const cStep steps[] = {
        {"loadFromFile", in, doc + "Flash loaded from \"" + in + "\"."},
        {"saveAs", out, doc + "Flash saved to \"" + out + "\"."},
        {"reload", "", doc + "Flash reloaded from \"" + out + "\"."},
        {"save", "", doc + "Flash saved to \"" + out + "\"."},
    };
    kmva::cDMVMMPhysical flashNode(node(key, "Buffer.Flash"));
    // Reload over the edit: the user answers its question with Reload.
    app.views.answer("askReloadOverChanges.xui", 1);
    for (const cStep& step : steps) {
        SCOPED_TRACE(step.node);
        // An edit first: the title shows it.
        flashNode.object().setByte(0, 0x55);
        flashNode.object().hasUIData()->markEdited();
        EXPECT_EQ(titleBecomes("Demo DemoChip DIP8 *"), "Demo DemoChip DIP8 *");
        log.messages.clear();
        const std::string path = std::string("Buffer.FlashCtrl.") + step.node;
        if (step.file.empty()) {
            node(key, path.c_str()).submit();
        } else {
            kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> target(
                node(key, path.c_str()));
            target = kucs::cString(step.file.c_str());
        }
        EXPECT_EQ(log.messages, std::vector<std::string>{step.line});
        EXPECT_EQ(titleBecomes("Demo DemoChip DIP8"), "Demo DemoChip DIP8");
    }
    // An automatic reload of the watched file is logged too; a file that no longer loads
    // (a wrong checksum) is reported and keeps the buffer.
    kmva::tGenericNode<bool, kmva::cBasicModelProperties>(
        node(key, "Buffer.FlashCtrl.autoReloadWatchedFile")) = true;
    const auto rewrite = [&](const std::string& content, const std::function<bool()>& seen) {
        kovtest::writeFile(out, content);
        std::filesystem::last_write_time(
            out, std::filesystem::last_write_time(out) + std::chrono::seconds(10));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!seen() && std::chrono::steady_clock::now() < end)
            run(1);
    };
    const char before = flashNode.object().getByte(0);
    app.reported.clear();
    rewrite(":0400000005060708D6\n:00000001FF\n", [&] { return !app.reported.empty(); });
    ASSERT_EQ(app.reported.size(), 1u);
    EXPECT_NE(app.reported.front().find("line 1: checksum 0xE2 computed, 0xD6 in the file"),
              std::string::npos)
        << app.reported.front();
    EXPECT_EQ(flashNode.object().getByte(0), before);
    log.messages.clear();
    const std::string automatic =
        doc + "Flash reloaded from \"" + out + "\", which changed on disk (always reload).";
    rewrite(":0400000005060708E2\n:00000001FF\n", [&] { return log.has(automatic); });
    EXPECT_EQ(log.messages, std::vector<std::string>{automatic});
    EXPECT_EQ(flashNode.object().getByte(0), char(5));
    app.dataViewMgr().setSuppressGUI(true);
}

// A file without its end record loads with a warning in the log and beside the buffer, both
// naming the file; a save of ReadBack onto the file loaded into Flash asks first (Cancel
// keeps the image); a failed Save writes its failure into the log as well.
TEST_F(cDemoChipDocumentTest, AMissingEndRecordASaveOntoTheImageAndAFailedSaveAreTold) {
    cLogRecorder log;
    const std::string key = openAsked(log);
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    std::filesystem::create_directory(dir.path("sub"));
    const std::string cut = dir.path("sub/cut.hex");
    const std::string image = ":0400000001020304F2\n:0400040005060708DE\n";
    kovtest::writeFile(cut, image);
    const std::string doc = "Demo DemoChip DIP8: ";
    log.messages.clear();
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>(
        node(key, "Buffer.FlashCtrl.loadFromFile")) = kucs::cString(cut.c_str());
    const std::string warning =
        ", line 2: end of file expected! The end record is missing: the file may be cut short.";
    EXPECT_EQ(log.messages, (std::vector<std::string>{doc + "Flash loaded from \"" + cut + "\".",
                                                      doc + "Flash: " + cut + warning}));
    const auto state = [&] {
        kstd::cAsciiString line;
        kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>(
            node(key, "Buffer.FlashCtrl.fileState"))
            .value()
            .untranslated(line);
        return text(line);
    };
    EXPECT_EQ(state(), "cut.hex" + warning);

    // ReadBack saved onto the image: asked, Cancel keeps the image; Replace writes it.
    kmva::cDMVMMPhysical readBack(node(key, "Buffer.ReadBack"));
    readBack.object().setByte(0, 0x55);
    app.views.answer("DocMgr/askReplaceLoadedFile.xui", 0);
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> saveAs(
        node(key, "Buffer.ReadBackCtrl.saveAs"));
    saveAs = kucs::cString(cut.c_str());
    EXPECT_EQ(app.views.runFiles(), std::vector<std::string>{"DocMgr/askReplaceLoadedFile.xui"});
    EXPECT_EQ(kovtest::readFile(cut), image);
    app.views.answer("DocMgr/askReplaceLoadedFile.xui", 1);
    saveAs = kucs::cString(dir.path("sub/./cut.hex").c_str());
    EXPECT_NE(kovtest::readFile(cut), image);
    // Saved, ReadBack holds the file: Flash's note stays until Flash is saved itself.
    EXPECT_EQ(state(), "cut.hex" + warning);

    // Save (Ctrl+S) into a folder that is gone: the failure reaches the log too.
    std::filesystem::remove_all(dir.path("sub"));
    log.messages.clear();
    EXPECT_THROW(node(key, "Buffer.FlashCtrl.save").submit(), kstd::cAbstractException);
    ASSERT_GE(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0], "Unable to save Flash into \"" + cut + "\"!");
    // Then its causes, once.
    for (std::size_t i = 1; i < log.messages.size(); ++i)
        EXPECT_TRUE(log.messages[i].starts_with("    because: ")) << log.messages[i];
    app.dataViewMgr().setSuppressGUI(true);
}

/// The fixture with the device list the device manager publishes ("ProgUnitMgr.ProgUnitList"),
/// which lists the demo device, and devices that connect later.
class cDemoChipDeviceBackTest : public cDemoChipDocumentTest {
protected:
    cDemoChipDeviceBackTest() {
        app.globalKMVArgList().setParameter("ProgUnitMgr", manager);
        list.addNode(*demoNode);
    }
    // The document goes before the devices that connected later.
    ~cDemoChipDeviceBackTest() override {
        if (!mKey.empty())
            comp.closeDocument(kucs::cString(mKey.c_str()));
        mKey.clear();
    }

    /// A device that connects: a device object of side (given, else a new one), in a model of
    /// its own with its node "progUnit", listed (as the device manager lists an accepted
    /// device) when listed is true.
    tProgUnitNode& connect(cProgUnitProviderInterface& side, bool listed,
                           cProgUnit* given = nullptr) {
        kstd::tSharedObject<cProgUnit> added(given != nullptr ? given : new cProgUnit);
        added->connect(side);
        added->setComponent(journal);
        mNodes.push_back(std::make_unique<tProgUnitNode>("progUnit", added));
        kstd::tAutoPtr<kmva::cDMDataModel> model(new kmva::cDMDataModel(
            kstd::cAsciiString("ed") + std::to_string(mNodes.size() + 1).c_str(), devices,
            nullptr));
        model->addNode(*mNodes.back());
        added->setModel(model);
        if (listed)
            list.addNode(*mNodes.back());
        return *mNodes.back();
    }
    /// The demo device is lost: the device manager tells its documents, then lets it go.
    void loseDemo() {
        demoUnit->markLost();
        demoNode.reset();
        run();
    }
    /// What the status form shows as the document's device.
    std::string deviceState(const std::string& key) {
        const kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> view(
            node(key, "sDeviceState"));
        kstd::cAsciiString line;
        view.value().untranslated(line);
        return text(line);
    }
    /// Writes the device line's button into "Job.sTakeDevice" and lets the script act.
    void takeCurrentDevice(const std::string& key) {
        kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> take(
            node(key, "Job.sTakeDevice"));
        take = kucs::cString("current");
        runUntil([&] { return stringNode(key, "Job.sTakeDevice").empty(); });
        run();
    }

    kmva::cDMDataModel manager{app.componentMgr(), "EDMgrTest",
                               kmva::cDMDataModel::RegisterAtRoot};
    kmva::cDMDataModel list{"ProgUnitList", manager, nullptr};
    std::vector<std::unique_ptr<tProgUnitNode>> mNodes;
};

// The device a document lost connects again (the same type and serial): the document takes
// it again without being reopened, says so, and its Program reaches the new connection's
// chip; a device of another serial is not taken. The loss is the document's device state,
// never its last action.
TEST_F(cDemoChipDeviceBackTest, TheSameDeviceConnectedAgainIsTakenAgainAndProgramsItsChip) {
    cLogRecorder log;
    log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    const std::string key = openWithImage(
        "srec_cat -generate 0x40 0x2040 -repeat-string 'Taken again ' -o '" +
        dir.path("in.hex") + "' -intel");
    ASSERT_FALSE(key.empty());
    ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
    EXPECT_EQ(deviceState(key), "Demo: connected");

    loseDemo();
    EXPECT_EQ(stringNode(key, "Job.sDevice"), "Device: none (Demo was lost)");
    EXPECT_EQ(deviceState(key), "Demo: lost");
    EXPECT_EQ(documentLastAction(key), "Program: passed");
    {
        // The host's words on the loss in the language of the moment.
        SCOPED_TRACE("German");
        kucs::cLILocale& locale = app.liLocale();
        locale.loadFromFile(kucs::cString(
            (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
        EXPECT_EQ(runAction(key, "program"), "failed");
        locale.clear();
        EXPECT_EQ(german(key, "Job.mMessage"),
                  "Das Ger\u00e4t Demo ging verloren: Das Ger\u00e4t ist nicht mehr verbunden.");
    }
    EXPECT_EQ(documentLastAction(key), "Program: failed");

    kovtest::cRecordingDevice other;
    other.type = "Demo";
    other.serial = "N9";
    (void)connect(other, true);
    run();
    EXPECT_EQ(stringNode(key, "Job.sDevice"), "Device: none (Demo was lost)");

    cDemoProgUnit back{kstd::cAsciiString(), 1000};
    (void)connect(back, true);
    runUntil([&] { return stringNode(key, "Job.sDevice") == "Device: Demo, serial 0"; });
    EXPECT_EQ(stringNode(key, "Job.sDevice"), "Device: Demo, serial 0");
    EXPECT_TRUE(log.has("The document Demo DemoChip DIP8 took the device Demo again."));
    EXPECT_EQ(deviceState(key), "Demo: connected");
    // The failure the loss caused no longer shows, in the status form neither.
    EXPECT_EQ(stringNode(key, "Job.sMessage"), "");
    EXPECT_EQ(documentLastAction(key), "");

    ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
    ASSERT_EQ(runAction(key, "read"), "done") << stringNode(key, "Job.sMessage");
    // The chip of the new connection started erased: it holds what the document programmed.
    expectReadBackEqualsImage(key);
}

// The user disconnects the document's device: the device line, the status form and the
// failure of the next action say so at once, in both languages; the log too.
TEST_F(cDemoChipDeviceBackTest, ADisconnectedDeviceIsShownAsDisconnectedNotLost) {
    cLogRecorder log;
    log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    const std::string key = openWithImage(
        "srec_cat -generate 0x40 0x2040 -repeat-string 'Disconnected ' -o '" +
        dir.path("in.hex") + "' -intel");
    ASSERT_FALSE(key.empty());
    ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");

    demoUnit->markDisconnected();
    run();
    EXPECT_EQ(stringNode(key, "Job.sDevice"), "Device: none (Demo was disconnected)");
    EXPECT_TRUE(log.has("Demo DemoChip DIP8: now without device (Demo was disconnected)"))
        << ::testing::PrintToString(log.messages);
    // The device manager lets it go: the document still knows how it went.
    demoNode.reset();
    run();
    EXPECT_EQ(runAction(key, "program"), "failed");
    const struct {
        const char* node;
        const char* english;
        const char* german;
    } cases[] = {
        {"Job.mDevice", "Device: none (Demo was disconnected)",
         "Ger\u00e4t: keines (Demo wurde getrennt)"},
        {"Job.mMessage", "The device Demo was disconnected.",
         "Das Ger\u00e4t Demo wurde getrennt."},
        {"sDeviceState", "Demo: disconnected", "Demo: getrennt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        const kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> shown(
            node(key, c.node));
        kstd::cAsciiString line;
        shown.value().untranslated(line);
        EXPECT_EQ(text(line), c.english);
        EXPECT_EQ(german(key, c.node), c.german);
    }
}

// The device line's button takes the current device once the document's device is gone;
// what it cannot take stays, and the script says why in the message line.
TEST_F(cDemoChipDeviceBackTest, TheCurrentDeviceIsTakenOnlyWhenItCanServeTheChip) {
    cLogRecorder log;
    log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    const std::string key = open();
    run();
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();

    takeCurrentDevice(key);
    EXPECT_EQ(stringNode(key, "Job.sMessage"),
              "Demo DemoChip DIP8 still has its device Demo.");
    loseDemo();

    struct cCase {
        const char* type; // of the current device; nullptr: none
        const char* message;
    };
    const cCase cases[] = {
        {nullptr, "There is no current device to take."},
        {"Kestrel", "The current device Bench (Kestrel) cannot program Demo DemoChip DIP8: it "
                    "takes devices of the types Demo, Gang."},
    };
    std::vector<std::unique_ptr<kovtest::cRecordingDevice>> sides;
    app.globalKMVArgList().removeParameter("currentProgUnit");
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.type) {
            sides.push_back(std::make_unique<kovtest::cRecordingDevice>());
            sides.back()->type = c.type;
            sides.back()->serial = "B1";
            sides.back()->custom = "Bench";
            app.globalKMVArgList().setParameter("currentProgUnit",
                                                (*connect(*sides.back(), false).value()).model());
        }
        takeCurrentDevice(key);
        EXPECT_EQ(stringNode(key, "Job.sMessage"), c.message);
        EXPECT_EQ(stringNode(key, "Job.sDevice"), "Device: none (Demo was lost)");
        EXPECT_TRUE(log.has(std::string("Demo DemoChip DIP8: the current device was not taken: ") +
                            c.message));
    }

    // Another demo device is current: taken in place of the one lost, and named.
    kovtest::cRecordingDevice bench;
    bench.type = "Demo";
    bench.serial = "B2";
    bench.custom = "Bench";
    app.globalKMVArgList().setParameter("currentProgUnit",
                                        (*connect(bench, false).value()).model());
    takeCurrentDevice(key);
    EXPECT_EQ(stringNode(key, "Job.sDevice"), "Device: Demo \"Bench\", serial B2");
    EXPECT_EQ(deviceState(key), "Bench (Demo): connected");
    EXPECT_TRUE(log.has("The document Demo DemoChip DIP8 took the device Bench (Demo)."));
    // The device the document has now is current: nothing more to take.
    takeCurrentDevice(key);
    EXPECT_EQ(stringNode(key, "Job.sMessage"),
              "Demo DemoChip DIP8 still has its device Bench (Demo).");
}

/// A demo device of a process that runs test code once its action start has returned.
class cHookedDemoProgUnit : public cDemoProgUnit {
public:
    using cDemoProgUnit::cDemoProgUnit;
    void edHandleActionStart(const kstd::cAsciiString& sDocId,
                             const kstd::cAsciiString& sProviderModuleName,
                             std::uint64_t iProviderCheckSum, const kstd::cAsciiString& sActionName,
                             const cByteArray& baActionParams) override {
        if (beforeStart)
            std::exchange(beforeStart, nullptr)();
        cDemoProgUnit::edHandleActionStart(sDocId, sProviderModuleName, iProviderCheckSum,
                                           sActionName, baActionParams);
        if (afterStart)
            afterStart();
    }
    std::function<void()> beforeStart;
    std::function<void()> afterStart;
};

/// The members and the gang device, owned and wired as the gang component does.
class cGangOwner {
public:
    cGangOwner() { members.setGuardMode(kstd::tPtrVector<cGangItem>::DeleteObject); }
    ~cGangOwner() { members.clear(); }
    /// A member of the device key, bound when its device is listed.
    void add(const char* key) {
        auto* member = new cGangItem(key, members.size(), gang);
        members.append(member);
        gang.adopt(*member);
        member->tryBind();
    }

    kstd::tPtrVector<cGangItem> members;
    cGangProgUnit gang{members};
};

// A gang of two demo device processes programs the chip; the second process is killed while
// the action runs. The action fails naming the member that was lost and why, the red lamp
// lights, and the gang, which is still there, is not called lost.
TEST_F(cDemoChipDeviceBackTest, AGangMemberKilledDuringProgramIsNamedAndTheGangStays) {
    cLogRecorder log;
    log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    kovtest::loadNetExtension();
    kovtest::cDemoProcess lab("1", "Lab");
    kovtest::cDemoProcess bench("2", "Bench");
    ASSERT_FALSE(lab.address.empty());
    ASSERT_FALSE(bench.address.empty());
    cDemoProgUnit labSide(kstd::cAsciiString(lab.address.c_str()), 5000);
    cHookedDemoProgUnit benchSide(kstd::cAsciiString(bench.address.c_str()), 5000);
    // The device manager lets a device go whose connection ended unasked.
    tProgUnitNode& labNode = connect(labSide, true);
    tProgUnitNode& benchNode = connect(benchSide, true);
    kstd::tSharedObject<cProgUnit> benchUnit = benchNode.value();
    benchSide.setLostHandler([benchUnit]() mutable { benchUnit->markLost(); });
    cGangOwner owner;
    owner.gang.setIdentity("G1", "Line");
    owner.add("Demo-1-Lab");
    owner.add("Demo-2-Bench");
    ASSERT_TRUE(owner.members[0]->isBound() && owner.members[1]->isBound());
    app.globalKMVArgList().setParameter("currentProgUnit",
                                        (*connect(owner.gang, false).value()).model());
    const std::string key =
        openWithImage("srec_cat -generate 0x100 0x4100 -repeat-string 'Gang job ' -o '" +
                      dir.path("in.hex") + "' -intel");
    ASSERT_FALSE(key.empty());
    ASSERT_EQ(stringNode(key, "Job.sDevice"), "Device: Gang \"Line\", serial G1");
    // Both members program their chips (the document has taken its load meanwhile).
    ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");

    benchSide.afterStart = [&] {
        benchSide.afterStart = nullptr;
        bench.kill();
    };
    EXPECT_EQ(runAction(key, "program"), "failed");
    const std::string why = stringNode(key, "Job.sMessage");
    // The loss shows on the way (a part the member could not take) or in the gang's state,
    // whichever comes first.
    EXPECT_NE(why.find("Gang member Bench (Demo)"), std::string::npos) << why;
    EXPECT_EQ(why.find("The device Line was lost"), std::string::npos) << why;
    EXPECT_NE(why.find("Connection to demo device at " + bench.address + " is lost!"),
              std::string::npos)
        << why;
    const kmva::tGenericNode<bool, kmva::cBasicModelProperties> failed(node(key, "Job.bFailed"));
    EXPECT_TRUE(failed.value());
    EXPECT_EQ(documentLastAction(key), "Program: failed");
    EXPECT_EQ(stringNode(key, "Job.sDevice"), "Device: Gang \"Line\", serial G1");
    // The log names the member under the document's title: in the failure's line, or in the
    // line of the member's loss when the gang's state ended the action first (no part of the
    // host's was on its way to the member: each part goes to the member that asked for it).
    bool named = false;
    for (const std::string& m : log.messages)
        named = named || (m.rfind("Demo DemoChip DIP8: ", 0) == 0 &&
                          m.find("Gang member Bench (Demo)") != std::string::npos);
    EXPECT_TRUE(named) << ::testing::PrintToString(log.messages);
    for (const std::string& m : log.messages)
        EXPECT_EQ(m.find("was lost: Gang member"), std::string::npos) << m;
    // The member that is still there ended the action too.
    EXPECT_NE(labNode.value()->edGetActionState(document(key).uniqueId()), 1u);
    // The next Program names the member that is gone (the log keeps it: a late handler of
    // the transfer's changes may take the document's outcome away).
    runAction(key, "program");
    EXPECT_TRUE(log.has("Demo DemoChip DIP8: \"program\" failed: The device Line refused "
                        "\"program\": Gang member Bench (Demo) was lost!"))
        << ::testing::PrintToString(log.messages);
    comp.closeDocument(kucs::cString(key.c_str()));
    mKey.clear();
    run();
}

/// Reaches the module information of a component, which the application's configuration
/// fills (the module context by which the serial-number provider finds the document manager).
class cModuleInfoAccess : public kdoc::cComponent {
public:
    using kcs::cAbstractModule::moduleInfo;
};

/// The four bytes of buffer at address as "01 23 AB CD".
std::string bytesAt(cAbstractVM& buffer, std::uint32_t address) {
    char held[4];
    buffer.getBlock(address, held, 4);
    char shown[16];
    std::snprintf(shown, sizeof shown, "%02X %02X %02X %02X", held[0] & 0xFF, held[1] & 0xFF,
                  held[2] & 0xFF, held[3] & 0xFF);
    return shown;
}

// A gang of two demo device processes programs with a serial-number file of five rows: each
// member's chip gets a number of its own, the file marks exactly those two used, and the log
// names each member with its number. Verify through the gang passes; each chip, read back
// through its own device, holds its number over the image.
TEST_F(cDemoChipDeviceBackTest, AGangProgramsEachMembersChipWithANumberOfItsOwn) {
    cLogRecorder log;
    log.connect(journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()));
    kovtest::loadNetExtension();
    kovtest::cDemoProcess lab("1", "Lab");
    kovtest::cDemoProcess bench("2", "Bench");
    ASSERT_FALSE(lab.address.empty());
    ASSERT_FALSE(bench.address.empty());
    cDemoProgUnit labSide(kstd::cAsciiString(lab.address.c_str()), 5000);
    cDemoProgUnit benchSide(kstd::cAsciiString(bench.address.c_str()), 5000);
    tProgUnitNode& labNode = connect(labSide, true);
    tProgUnitNode& benchNode = connect(benchSide, true);
    // The serial-number provider, loaded as the application loads it.
    (comp.*&cModuleInfoAccess::moduleInfo)().setContext("DocumentManager");
    app.componentMgr().addComponent(comp, kcs::cComponentAddr(1, 1));
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
        kpi::cPlatform::createClassLoader(kucs::cString(KOV_TEST_PATH("KOV_LCSERIALNOSOURCE_MODULE")));
    kpi::cAbstractClassLoader& provider = *loader;
    app.componentMgr().registerClassLoader(loader);
    kcs::cAbstractComponent* serials = provider.instance(frame, app.componentMgr());
    serials->setClassLoader(&provider, "Main");
    app.componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(serials),
                                    kcs::cComponentAddr(1, 1));
    cGangOwner owner;
    owner.gang.setIdentity("G1", "Line");
    owner.add("Demo-1-Lab");
    owner.add("Demo-2-Bench");
    ASSERT_TRUE(owner.members[0]->isBound() && owner.members[1]->isBound());
    app.globalKMVArgList().setParameter("currentProgUnit",
                                        (*connect(owner.gang, false).value()).model());
    const std::string key = openWithImage(
        "srec_cat -generate 0x800 0x1800 -repeat-data 0x03 0x0A 0x11 0x18 -o '" +
        dir.path("in.hex") + "' -intel");
    ASSERT_FALSE(key.empty());
    std::string rows;
    for (int row = 1; row <= 5; ++row)
        rows += std::to_string(row) + ", 000000" + std::to_string(20 + row) + ", 1000, 4, R\n";
    kovtest::writeFile(dir.path("serial.csv"), rows);
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>(
        node(key, "externData.serialConfig.CSVConfig.CSVFileName")) =
        kucs::cString(dir.str("serial.csv"));
    run();

    ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
    // Each member's number, named with the member, once.
    for (const char* said : {"Lab (Demo): Serial number at 0x00001000: 00 00 00 21",
                             "Bench (Demo): Serial number at 0x00001000: 00 00 00 22"}) {
        int seen = 0;
        for (const std::string& m : log.messages)
            seen += m.find(said) != std::string::npos ? 1 : 0;
        EXPECT_EQ(seen, 1) << said << "\n" << ::testing::PrintToString(log.messages);
    }
    // The document claims no single number for two chips.
    EXPECT_TRUE(log.has("Demo DemoChip DIP8: chips programmed, each with a serial number of its "
                        "own."));
    EXPECT_FALSE(log.has("Demo DemoChip DIP8: chip programmed."));
    EXPECT_EQ(stringNode(key, "Job.sMessage"),
              "Programmed. Each chip holds a serial number of its own.");
    EXPECT_EQ(stringNode(key, "Job.sSerial"), "");
    EXPECT_EQ(kovtest::readFile(dir.path("serial.csv")),
              "1, 00000021, 1000, 4, R, pu \n"
              "2, 00000022, 1000, 4, R, pu \n"
              "3, 00000023, 1000, 4, R \n"
              "4, 00000024, 1000, 4, R \n"
              "5, 00000025, 1000, 4, R \n");
    EXPECT_EQ(runAction(key, "verify"), "done") << stringNode(key, "Job.sMessage");
    // A serial byte that the first member's chip lost fails Verify with its reason (the second
    // member's passed), and the log names the member.
    const auto invertLabsByte = [&] {
        ksa::cSerializeBinary s;
        s.store(0x1001u);
        cByteArray data;
        s.swapData(data);
        return labNode.value()->edIOCTL(259, data);
    };
    ASSERT_EQ(invertLabsByte(), 0);
    EXPECT_EQ(runAction(key, "verify"), "failed");
    const std::string lost = "Verify failed at 0x00001001 in the serial number: expected 0x00, "
                             "found 0xFF.";
    EXPECT_EQ(stringNode(key, "Job.sMessage"), lost);
    EXPECT_TRUE(log.has("Demo DemoChip DIP8: Lab (Demo): " + lost))
        << ::testing::PrintToString(log.messages);
    // The chip gets its number back for the read below.
    ASSERT_EQ(invertLabsByte(), 0);
    // One buffer cannot show two chips: Read is refused and names the way that works.
    EXPECT_EQ(runAction(key, "read"), "failed");
    EXPECT_EQ(stringNode(key, "Job.sMessage"), "A gang reads no chip into one buffer: read each "
                                               "chip in a document of its own device.");

    // Each chip read back through a document of its own device.
    const struct {
        tProgUnitNode& device;
        const char* number;
    } chips[] = {{labNode, "00 00 00 21"}, {benchNode, "00 00 00 22"}};
    for (const auto& chip : chips) {
        SCOPED_TRACE(chip.number);
        app.globalKMVArgList().setParameter("currentProgUnit", chip.device.value()->model());
        const std::string own = text(comp.newDocumentByDevice(
            dir.str("db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg")));
        run();
        ASSERT_EQ(runAction(own, "read"), "done") << stringNode(own, "Job.sMessage");
        kmva::cDMVMMPhysical readBack(node(own, "Buffer.ReadBack"));
        EXPECT_EQ(bytesAt(readBack.object(), 0x1000), chip.number);
        EXPECT_EQ(bytesAt(readBack.object(), 0xFFC), "03 0A 11 18");
        EXPECT_EQ(bytesAt(readBack.object(), 0x1004), "03 0A 11 18");
        comp.closeDocument(kucs::cString(own.c_str()));
        run();
    }
    comp.closeDocument(kucs::cString(key.c_str()));
    mKey.clear();
    run();
    app.componentMgr().removeComponent(serials->address());
    app.componentMgr().removeComponent(comp.address());
    run();
}

/// A host device object that runs test code in place of the device's next resource request
/// (before it, with passOn).
class cRequestHookUnit : public cProgUnit {
public:
    void edHandleResourceRequest(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override {
        if (!atRequest) {
            cProgUnit::edHandleResourceRequest(sDocId, sResourceName, ba);
            return;
        }
        const std::function<void()> hook = std::move(atRequest);
        atRequest = nullptr;
        hook();
        if (passOn)
            cProgUnit::edHandleResourceRequest(sDocId, sResourceName, ba);
    }
    std::function<void()> atRequest;
    /// The request goes on to the host after the hook.
    bool passOn = false;
};

// The device process is killed while Program runs, when no transfer of the host is under way
// (its request for the image never came): nothing fails on the host's side and the device never
// ends the action. The device manager's word on the loss ends it as failed with the
// connection's reason, in the language of the moment.
TEST_F(cDemoChipDeviceBackTest, ADeviceKilledBetweenTransfersEndsTheActionWithTheLoss) {
    kovtest::loadNetExtension();
    for (const bool inGerman : {false, true}) {
        SCOPED_TRACE(inGerman ? "German" : "English");
        kovtest::cDemoProcess lab("1", "Lab");
        ASSERT_FALSE(lab.address.empty());
        cDemoProgUnit labSide(kstd::cAsciiString(lab.address.c_str()), 5000);
        auto* const hooked = new cRequestHookUnit;
        tProgUnitNode& labNode = connect(labSide, true, hooked);
        kstd::tSharedObject<cProgUnit> labUnit = labNode.value();
        labSide.setLostHandler([labUnit]() mutable { labUnit->markLost(); });
        app.globalKMVArgList().setParameter("currentProgUnit", labUnit->model());
        const std::string key = openWithImage(
            "srec_cat -generate 0 0x4000 -repeat-string 'Killed on the way ' -o '" +
            dir.path("in.hex") + "' -intel");
        ASSERT_FALSE(key.empty());
        ASSERT_EQ(stringNode(key, "Job.sDevice"), "Device: Demo \"Lab\", serial 1");
        hooked->atRequest = [&] { lab.kill(); };
        kucs::cLILocale& locale = inGerman ? speakGerman() : app.liLocale();
        EXPECT_EQ(runAction(key, "program"), "failed");
        locale.clear();
        if (inGerman)
            EXPECT_EQ(german(key, "Job.mMessage"),
                      "Das Ger\u00e4t Lab ging verloren: Die Verbindung zum Demoger\u00e4t bei " +
                          lab.address + " ist verloren!");
        else
            EXPECT_EQ(stringNode(key, "Job.sMessage"),
                      "The device Lab was lost: Connection to demo device at " + lab.address +
                          " is lost!");
        EXPECT_TRUE(flag(key, "Job.bFailed"));
        EXPECT_EQ(documentLastAction(key), "Program: failed");
        EXPECT_EQ(stringNode(key, "Job.sDevice"), "Device: none (Lab was lost)");
        comp.closeDocument(kucs::cString(key.c_str()));
        mKey.clear();
        run();
    }
}

/// A host device object that runs test code once, at the device's request of a resource or
/// at its final state of an action (before the state is handled).
class cStepHookUnit : public cProgUnit {
public:
    void edHandleResourceRequest(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override {
        cProgUnit::edHandleResourceRequest(sDocId, sResourceName, ba);
        if (atRequest && sResourceName == kstd::cAsciiString(resource.c_str()))
            std::exchange(atRequest, nullptr)();
    }
    void edHandleReceiveActionState(const kstd::cAsciiString& sDocId,
                                    const std::uint64_t& iState) override {
        if (atPassed && iState == 2)
            std::exchange(atPassed, nullptr)();
        cProgUnit::edHandleReceiveActionState(sDocId, iState);
    }
    std::string resource;
    std::function<void()> atRequest;
    std::function<void()> atPassed;
};

/// The device-back fixture with the serial-number provider of the application: it prepares
/// each new document's serial configuration, fills "serialDataBuffer" when the device asks
/// and marks the file; the demo device is a process ("Lab", serial 1) that the tests kill,
/// freeze and start again.
class cDemoChipSerialFileTest : public cDemoChipDeviceBackTest {
protected:
    cDemoChipSerialFileTest() {
        kovtest::loadNetExtension();
        comp.setClassLoader(nullptr, "DocumentManager"); // found by its context, as loaded
        app.componentMgr().addComponent(comp, kcs::cComponentAddr(1, 1));
        mpProvider = std::make_unique<ksnp::cComponent>(app.componentMgr(), frame);
        app.componentMgr().addComponent(*mpProvider, kcs::cComponentAddr(1, 1));
        run();
    }
    ~cDemoChipSerialFileTest() override {
        if (!mKey.empty())
            comp.closeDocument(kucs::cString(mKey.c_str()));
        mKey.clear();
        run();
        app.componentMgr().removeComponent(mpProvider->address());
        app.componentMgr().removeComponent(comp.address());
        run();
    }

    /// Starts a demo device process (or, with keep, connects again to the one there) and
    /// connects it as the current device; false when it did not start.
    bool startDevice(bool keep = false) {
        if (!keep)
            mpProcess = std::make_unique<kovtest::cDemoProcess>("1", "Lab");
        if (mpProcess->address.empty())
            return false;
        mSides.push_back(std::make_unique<cHookedDemoProgUnit>(
            kstd::cAsciiString(mpProcess->address.c_str()), 5000));
        mpHooks = new cStepHookUnit;
        kstd::tSharedObject<cProgUnit> taken = connect(*mSides.back(), true, mpHooks).value();
        mSides.back()->setLostHandler([taken]() mutable { taken->markLost(); });
        mpUnit = taken.get();
        app.globalKMVArgList().setParameter("currentProgUnit", taken->model());
        return true;
    }
    /// The current device is lost: the device starts again (kill) or is connected again
    /// (freeze), and the document takes it.
    void deviceBack(const std::string& key, bool killed) {
        if (!killed) {
            // The device that ran again ends the action the host gave up on; its last words
            // on it go to the hosts connected then, so the new connection comes after them.
            // On a busy machine the process may not answer the probe in time: a probe that
            // failed is made anew.
            std::unique_ptr<cDemoProgUnit> probe;
            std::string failure;
            ASSERT_TRUE(waitFor([&] {
                if (!probe)
                    probe = std::make_unique<cDemoProgUnit>(
                        kstd::cAsciiString(mpProcess->address.c_str()), 5000);
                std::uint64_t flags = 1;
                kucs::cLIMessage state;
                std::uint32_t progress = 0;
                try {
                    probe->edHandleReturnDeviceState(flags, state, progress);
                } catch (const kstd::cAbstractException& e) {
                    failure = kovtest::exceptionText(e);
                    probe.reset();
                    return false;
                }
                return flags == 0;
            })) << failure;
        }
        ASSERT_TRUE(startDevice(!killed));
        waitFor([&] { return stringNode(key, "Job.sDevice") == "Device: Demo \"Lab\", serial 1"; });
        ASSERT_EQ(stringNode(key, "Job.sDevice"), "Device: Demo \"Lab\", serial 1");
    }
    /// Runs the queue until done holds, 60 s at most (a frozen device is given up after
    /// seconds).
    static bool waitFor(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < end)
            run(1);
        return done();
    }
    /// The 4 bytes of buffer at 0x1000, as hex digits.
    std::string serialIn(const std::string& key, const char* buffer) {
        kmva::cDMVMMPhysical view(node(key, buffer));
        std::string hex;
        for (std::uint32_t a = 0x1000; a < 0x1004; ++a) {
            char byte[3];
            std::snprintf(byte, sizeof byte, "%02X",
                          static_cast<unsigned char>(view.object().getByte(a)));
            hex += byte;
        }
        return hex;
    }
    /// Reads the chip back, notes the number it holds (when it holds one of the file) and
    /// puts a new chip in the socket: the old number's first byte is changed, so that a
    /// number only shows when an action writes it. ReadBack is emptied first: the read
    /// brings every byte, not only the pages that changed since the last one.
    void takeChipOut(const std::string& key, const std::set<std::string>& numbers) {
        kmva::cDMVMMPhysical(node(key, "Buffer.ReadBack")).object().unmapAll();
        ASSERT_EQ(runAction(key, "read"), "done") << stringNode(key, "Job.sMessage");
        const std::string held = serialIn(key, "Buffer.ReadBack");
        if (numbers.count(held) != 0)
            chips.push_back(held);
        ASSERT_EQ(corruptByte(*mpUnit, 0x1000), 0);
    }

    std::unique_ptr<ksnp::cComponent> mpProvider;
    std::unique_ptr<kovtest::cDemoProcess> mpProcess;
    std::vector<std::unique_ptr<cHookedDemoProgUnit>> mSides;
    cStepHookUnit* mpHooks = nullptr;
    cProgUnit* mpUnit = nullptr;
    /// The numbers the chips hold, one entry per chip.
    std::vector<std::string> chips;
};

// Kills (kill -9) and freezes (SIGSTOP, SIGCONT once the host has given up) of the demo device
// process at each step of a Program with a serial number; then the device comes back, the
// document takes it, and Programs, a Verify that fails and a Verify that passes follow. The
// file is checked against the chips read back: no number is in two chips, every number a chip
// holds is marked used, and every used row is in a chip.
TEST_F(cDemoChipSerialFileTest, KillsAndFreezesAtEachStepOfAProgramKeepTheFileTrue) {
    enum class eStep { Start, NumberAsked, ImageAsked, Passed };
    const struct {
        const char* name;
        eStep step;
        bool kill;
    } cases[] = {
        {"kill before the number is asked", eStep::Start, true},
        {"kill after the number was handed out", eStep::NumberAsked, true},
        {"kill after the number reached the device", eStep::ImageAsked, true},
        {"kill after image and number were written", eStep::Passed, true},
        {"freeze before the number is asked", eStep::Start, false},
        {"freeze after the number was handed out", eStep::NumberAsked, false},
        {"freeze after the number reached the device", eStep::ImageAsked, false},
        {"freeze after image and number were written", eStep::Passed, false},
    };
    int caseNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chips.clear();
        ++caseNumber;
        ASSERT_TRUE(startDevice());
        const std::string key = openWithImage(
            "srec_cat -generate 0xF00 0x1100 -repeat-string 'Faults ' -o '" + dir.path("in.hex") +
            "' -intel");
        ASSERT_FALSE(key.empty());
        std::string csv;
        std::set<std::string> numbers;
        for (int row = 1; row <= 6; ++row) {
            const std::string number = "0123AB" + std::to_string(10 + row);
            numbers.insert(number);
            csv += std::to_string(row) + ", " + number + ", 1000, 4, R\n";
        }
        const std::string file = dir.path("serial" + std::to_string(caseNumber) + ".csv");
        kovtest::writeFile(file, csv);
        kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>(
            node(key, "externData.serialConfig.CSVConfig.CSVRequestStrategy")) = 1;
        kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>(
            node(key, "externData.serialConfig.CSVConfig.CSVFileName")) =
            kucs::cString(file.c_str());

        ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
        takeChipOut(key, numbers);

        // The fault; a chip lost with its process holds what the device said it wrote.
        kovtest::cDemoProcess& process = *mpProcess;
        const auto fault = [&] {
            if (c.kill) {
                process.kill();
                if (c.step == eStep::Passed)
                    chips.push_back(serialIn(key, "Buffer.serialDataBuffer"));
            } else {
                process.signal(SIGSTOP);
            }
        };
        mpHooks->resource = c.step == eStep::NumberAsked ? "serialDataBuffer" : "Flash";
        if (c.step == eStep::Start)
            mSides.back()->beforeStart = fault;
        else if (c.step == eStep::Passed)
            mpHooks->atPassed = fault;
        else
            mpHooks->atRequest = fault;
        cProgUnit* const faulted = mpUnit;
        runAction(key, "program");
        // Until the host has given the device up (a frozen one answers nothing), the action
        // has ended and the document shows the loss.
        ASSERT_TRUE(waitFor([&] {
            const std::string state = stringNode(key, "Job.sState");
            return faulted->isLost() && (state == "done" || state == "failed") &&
                   stringNode(key, "Job.sDevice") == "Device: none (Lab was lost)";
        })) << stringNode(key, "Job.sDevice");
        // A device that passed the Program before it went: the chip holds the number, the
        // document says what it can.
        if (c.step == eStep::Passed) {
            EXPECT_EQ(stringNode(key, "Job.sState"), "done");
            const std::string said = stringNode(key, "Job.sMessage");
            EXPECT_EQ(said.rfind("Programmed, but the device did not name the serial number it "
                                 "wrote: The device Lab was lost: ",
                                 0),
                      0u)
                << said;
        }
        if (!c.kill)
            process.signal(SIGCONT);
        deviceBack(key, c.kill);
        if (!c.kill)
            takeChipOut(key, numbers);

        ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
        EXPECT_EQ(runAction(key, "verify"), "done") << stringNode(key, "Job.sMessage");
        ASSERT_EQ(corruptByte(*mpUnit, 0x1FFE), 0);
        EXPECT_EQ(runAction(key, "verify"), "failed");
        takeChipOut(key, numbers);
        ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
        takeChipOut(key, numbers);

        // The file against the chips.
        std::map<std::string, int> inChips;
        for (const std::string& chip : chips)
            ++inChips[chip];
        std::set<std::string> used;
        std::istringstream rows(kovtest::readFile(file));
        for (std::string line; std::getline(rows, line);) {
            const std::string number = line.substr(line.find(", ") + 2, 8);
            const std::string state = line.size() > 26 ? line.substr(25) : "";
            if (!state.empty() && state[state.find_last_not_of(' ')] == 'u')
                used.insert(number);
        }
        for (const auto& [number, count] : inChips) {
            EXPECT_EQ(count, 1) << number << " is in " << count << " chips";
            EXPECT_EQ(used.count(number), 1u) << number << " is in a chip, not marked used";
        }
        for (const std::string& number : used)
            EXPECT_EQ(inChips.count(number), 1u)
                << number << " is marked used, in no chip: " << ::testing::PrintToString(chips)
                << "\n" << kovtest::readFile(file);
        EXPECT_EQ(chips.size(), c.step == eStep::Passed ? 4u : 3u)
            << kovtest::readFile(file);
        comp.closeDocument(kucs::cString(key.c_str()));
        mKey.clear();
        run();
    }
}

// A Program refused for want of a number leaves the chip as it was: Verify still compares
// with what the last passing Program wrote, its serial number included.
TEST_F(cDemoChipSerialFileTest, AVerifyAfterARefusedProgramPassesOnTheRightChip) {
    ASSERT_TRUE(startDevice());
    const std::string key = openWithImage(
        "srec_cat -generate 0xF00 0x1100 -constant 0x03 -o '" + dir.path("in.hex") + "' -intel");
    ASSERT_FALSE(key.empty());
    const std::string file = dir.path("serial.csv");
    kovtest::writeFile(file, "1, 0123ABCD, 1000, 4, R\n");
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>(
        node(key, "externData.serialConfig.CSVConfig.CSVFileName")) = kucs::cString(file.c_str());
    ASSERT_EQ(runAction(key, "program"), "done") << stringNode(key, "Job.sMessage");
    ASSERT_EQ(runAction(key, "verify"), "done") << stringNode(key, "Job.sMessage");
    ASSERT_EQ(runAction(key, "program"), "failed");
    EXPECT_EQ(stringNode(key, "Job.sMessage"),
              "The host could not serve \"program\": No serial number left in " + file + ".");
    EXPECT_EQ(runAction(key, "verify"), "done") << stringNode(key, "Job.sMessage");
    EXPECT_EQ(kovtest::readFile(file), "1, 0123ABCD, 1000, 4, R, pu \n");
}

/// The document fixture with a wait for the end of an action that does not count rounds.
class cDemoChipFrozenTest : public cDemoChipDeviceBackTest {
protected:
    /// runAction, then the main queue until the action has ended, within a minute: a process
    /// held up takes its time to come back.
    std::string act(const std::string& key, const char* action) {
        std::string state = runAction(key, action);
        (void)kovtest::driveUntil(
            [&] {
                state = stringNode(key, "Job.sState");
                return state == "done" || state == "failed";
            },
            std::chrono::seconds(60));
        return state;
    }
};

// The device process freezes (SIGSTOP) when it asks for the image of Program: the host's
// parts wait for an answer that does not come. Program fails within the keep-alive limit (the
// call's time-out is far longer), saying that the device gave no answer, never that it
// refused; the document and its device line say that the device was lost. Continued
// (SIGCONT), the process has dropped the action of the host it lost: connected again, the
// document takes it again and the next Program and Read run.
TEST_F(cDemoChipFrozenTest, AFrozenDeviceIsLostAndRunsTheNextActionWhenBack) {
    kovtest::loadNetExtension();
    kovtest::cDemoProcess lab("1", "Lab");
    ASSERT_FALSE(lab.address.empty());
    cDemoProgUnit labSide(kstd::cAsciiString(lab.address.c_str()), 30000);
    auto* const hooked = new cRequestHookUnit;
    kstd::tSharedObject<cProgUnit> labUnit = connect(labSide, true, hooked).value();
    labSide.setLostHandler([labUnit]() mutable { labUnit->markLost(); });
    app.globalKMVArgList().setParameter("currentProgUnit", labUnit->model());
    const std::string key = openWithImage(
        "srec_cat -generate 0 0x30000 -repeat-string 'Frozen on the way ' -o '" +
        dir.path("in.hex") + "' -intel");
    ASSERT_FALSE(key.empty());
    ASSERT_EQ(stringNode(key, "Job.sDevice"), "Device: Demo \"Lab\", serial 1");
    hooked->atRequest = [&] { lab.signal(SIGSTOP); };
    hooked->passOn = true;
    EXPECT_EQ(act(key, "program"), "failed");
    EXPECT_EQ(stringNode(key, "Job.sMessage"), "The device Lab was lost: Demo device at " +
                                                   lab.address + " gave no answer within 2 s!");
    EXPECT_EQ(stringNode(key, "Job.sDevice"), "Device: none (Lab was lost)");
    EXPECT_EQ(deviceState(key), "Lab (Demo): lost");
    EXPECT_TRUE(labUnit->isLost());
    lab.signal(SIGCONT);

    cDemoProgUnit back(kstd::cAsciiString(lab.address.c_str()), 30000);
    (void)connect(back, true);
    (void)kovtest::driveUntil(
        [&] { return stringNode(key, "Job.sDevice") == "Device: Demo \"Lab\", serial 1"; },
        std::chrono::seconds(30));
    ASSERT_EQ(stringNode(key, "Job.sDevice"), "Device: Demo \"Lab\", serial 1");
    EXPECT_EQ(deviceState(key), "Lab (Demo): connected");
    ASSERT_EQ(act(key, "program"), "done") << stringNode(key, "Job.sMessage");
    ASSERT_EQ(act(key, "read"), "done") << stringNode(key, "Job.sMessage");
    expectReadBackEqualsImage(key);
    comp.closeDocument(kucs::cString(key.c_str()));
    mKey.clear();
    run();
}

} // namespace
