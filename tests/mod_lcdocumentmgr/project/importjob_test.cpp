// Project import through the document manager: the job a project file gives, importProject
// with its key and state, failures reported once and their keys freed, the import command
// of the node "importDocument", the script kept below the database root, script objects and
// the load call-back, the default lock, and a document script that never answers.
#include "../docmgr/documenttesthelpers.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../jobctrl/jobctrltesthelpers.h"
#include "importtesthelpers.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/ckslvmmload.h"
#include "mod_lcdocumentmgr/project/cprjimporttask.h"
#include "mod_lcdocumentmgr/project/cprjmultistep.h"
#include "mod_lcdocumentmgr/project/import/cimportdialog.h"
#include "mod_lcdocumentmgr/project/import/cprjimportapplysettings.h"
#include "mod_lcdocumentmgr/project/import/cprjimportbuffer.h"
#include "mod_lcdocumentmgr/project/import/cprjimportcreatedocument.h"
#include "mod_lcdocumentmgr/project/import/cprjimportkslobject.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using kovdoc::errorText;
using kovprj::cProjectWriter;
using kovtest::text;

using kovprj::cImportScript;

constexpr const char* cScriptPath = "db/Test/dn.Test/test.ksl";

class cImportJobTest : public kovdoc::cDocumentTest {
protected:
    cImportJobTest() {
        app.dataViewMgr().setSuppressGUI(true);
        writeScript(cScriptPath, cImportScript);
    }
    ~cImportJobTest() override {
        for (const std::string& key : mKeys)
            if (comp.findDocument(kstd::cAsciiString(key.c_str())))
                comp.closeDocument(kucs::cString(key.c_str()));
    }

    void writeScript(const std::string& path, const std::string& script) {
        std::filesystem::create_directories(std::filesystem::path(dir.path(path)).parent_path());
        std::ofstream(dir.path(path)) << script;
    }
    /// A project of the test script, as exported on another machine, with what records
    /// writes after the DocumentInfo record; returns its path.
    std::string project(const std::function<void(cProjectWriter&)>& records, bool lock = false,
                        const char* script = "/other/install/db/Test/dn.Test/test.ksl") {
        cProjectWriter w;
        w.info("DSF", script, lock);
        records(w);
        const std::string path = dir.path("p" + std::to_string(++mProjects) + ".qnb");
        w.save(path);
        return path;
    }
    std::string import(const std::string& file) {
        mKeys.push_back(text(comp.importProject(kucs::cString(file.c_str()), cByteArray())));
        return mKeys.back();
    }
    /// Runs the queue until importState of key answers false; returns the rounds needed.
    int finish(const std::string& key) {
        std::int64_t progress = -1;
        kucs::cString message;
        int rounds = 0;
        while (comp.importState(kucs::cString(key.c_str()), progress, message) && rounds < 2000) {
            run(1);
            ++rounds;
        }
        EXPECT_EQ(progress, 100);
        return rounds;
    }
    cAbstractVM& buffer(const std::string& key, const char* name) {
        return bufferOfNode(
            document(key).docData().model().findNode(name, kcs::cComponentAddr(0, 0)));
    }
    std::string global(const std::string& key, const char* name) {
        ksl::cInterpreter* script = document(key).interpreter();
        const kstd::cAsciiString n(name);
        return text(script->globalScope()
                        .tryFindObject(kstd::tConstArrayRef<char>(n, 0, n.length()), 0)
                        .get()
                        ->toString());
    }
    /// The failure that leaves the queue while it runs rounds times, with its causes after
    /// " / ", or "none".
    std::string queueFailure(int rounds) {
        for (int i = 0; i < rounds; ++i) {
            try {
                run(1);
            } catch (const kstd::cAbstractException& e) {
                std::string chain = kovtest::exceptionText(e);
                for (const kstd::cAbstractException* c = e.history(); c; c = c->history())
                    chain += " / " + kovtest::exceptionText(*c);
                return chain;
            }
        }
        return "none";
    }

    std::vector<std::string> mKeys;
    int mProjects = 0;
};

TEST_F(cImportJobTest, BuildsOneStepPerBufferAndObjectRecordInFileOrder) {
    struct cCase {
        bool lock;
        std::vector<const char*> steps;
    } const cases[] = {
        {false, {"create", "buffer", "buffer", "object", "apply"}},
        {true, {"create", "buffer", "buffer", "object", "apply", "lock"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.lock);
        const std::string file = project(
            [](cProjectWriter& w) {
                w.record("Buffer", [&] { w.bufferHead("Flash", "reference"); });
                w.record("Buffer", [&] { w.bufferHead("Eeprom", "reference"); });
                w.record("ResourceFile",
                         [&] { w.s.newLabel("FileName").store(kucs::cString("readme.txt")); });
                w.record(
                    "KSLObject", [&] { w.s.newLabel("Settings").store(1u); }, "");
            },
            c.lock);
        kstd::tAutoPtr<kdoc::cPrjImportTask> task =
            kdoc::cImportDialog::createImportJob(comp, kucs::cString(file.c_str()));
        std::vector<std::string> steps;
        for (std::size_t i = 0; i < task->job().stepCount(); ++i) {
            kdoc::cAbstractIEStep& s = task->job().step(i);
            steps.push_back(dynamic_cast<kdoc::cPrjImportCreateDocument*>(&s)  ? "create"
                            : dynamic_cast<kdoc::cPrjImportBuffer*>(&s)        ? "buffer"
                            : dynamic_cast<kdoc::cPrjImportKSLObject*>(&s)     ? "object"
                            : dynamic_cast<kdoc::cPrjImportApplySettings*>(&s) ? "apply"
                            : dynamic_cast<kdoc::cPrjImportLockDocument*>(&s)  ? "lock"
                                                                               : "other");
        }
        EXPECT_EQ(steps, std::vector<std::string>(c.steps.begin(), c.steps.end()));
    }
}

TEST_F(cImportJobTest, ImportProjectAnswersAtOnceAndRegistersTheRestoredDocument) {
    const std::uint32_t size = cVMMPhysical(static_cast<char>(0xFF)).pageSize();
    const std::string file = project([&](cProjectWriter& w) {
        w.record("Buffer", [&] {
            w.bufferHead("Flash", "WholePage");
            for (std::uint32_t page = 0; page < 30; ++page)
                w.page(std::uint64_t{page} * size, size, size, static_cast<char>('a' + page % 26));
        });
    });
    const std::string key = import(file);
    EXPECT_EQ(key, "document0");
    EXPECT_EQ(comp.findDocument(kstd::cAsciiString("document0")), nullptr);
    EXPECT_EQ(text(comp.createDocumentKey()), "document1") << "the import holds its key";
    std::int64_t progress = -1;
    kucs::cString message;
    EXPECT_TRUE(comp.importState(kucs::cString(key.c_str()), progress, message));
    EXPECT_GE(progress, 0);
    EXPECT_LT(progress, 100);
    EXPECT_GT(finish(key), 3) << "the job runs in rounds of the queue";
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    EXPECT_EQ(comp.importCount(), 0u);
    EXPECT_EQ(buffer(key, "Buffer.Flash").getByte(29 * size + size - 1), 'a' + 29 % 26);
    EXPECT_EQ(global(key, "loaded"), "1") << "onProjectLoad ran once";
    EXPECT_EQ(text(document(key).docData().projectFile().ascii('?')), file);
    EXPECT_EQ(text(document(key).docData().scriptFile().ascii('?')),
              std::filesystem::canonical(dir.path(cScriptPath)).string());
    EXPECT_NE(
        comp.docMgrModel().tryFindModel(kstd::cAsciiString("document0"), kcs::cComponentAddr(0, 0)),
        nullptr);
    progress = 5;
    EXPECT_FALSE(comp.importState(kucs::cString(key.c_str()), progress, message));
    EXPECT_EQ(progress, 100);
    progress = 5;
    EXPECT_FALSE(comp.importState(kucs::cString("document9"), progress, message));
    EXPECT_EQ(progress, 5) << "an unknown key leaves progress as it was";
}

TEST_F(cImportJobTest, RestoresScriptObjectsAndSkipsOnesTheScriptLacks) {
    std::string changed = cImportScript;
    changed.replace(changed.find("\"factory\""), 9, "\"restored\"");
    const std::string source = create("db/Src/dn.Src/src.ksl", changed);
    mKeys.push_back(source);
    run();
    ksl::cInterpreter* script = document(source).interpreter();
    ASSERT_NE(script, nullptr);
    const kstd::cAsciiString name("Settings");
    const kstd::tSharedObject<ksl::cAbstractObject> settings =
        script->globalScope().tryFindObject(kstd::tConstArrayRef<char>(name, 0, name.length()), 0);
    const std::string file = project([&](cProjectWriter& w) {
        w.record(
            "KSLObject", [&] { w.s.newLabel("Gone").store(1u); }, "");
        w.record(
            "KSLObject", [&] { settings.get()->serialize(w.s, 0x45, 0); }, "");
    });
    const std::string key = import(file);
    finish(key);
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    EXPECT_EQ(global(key, "Settings"), "restored");
}

TEST_F(cImportJobTest, AFailedImportRaisesOnceAndFreesItsKey) {
    const std::string file = project([](cProjectWriter& w) {
        w.record("Buffer", [&] { w.bufferHead("Missing", "WholePage"); });
    });
    const std::string key = import(file);
    std::int64_t progress = 0;
    kucs::cString message;
    int rounds = 0;
    std::string error = "none";
    while (error == "none" && rounds++ < 2000) {
        run(1);
        error = errorText([&] {
            static_cast<void>(comp.importState(kucs::cString(key.c_str()), progress, message));
        });
        if (error == "no exception")
            error = "none";
    }
    EXPECT_EQ(error, "Project import failed! (Buffer object \"Missing\" does not exist in "
                     "document!!)");
    run(2);
    EXPECT_FALSE(comp.importState(kucs::cString(key.c_str()), progress, message));
    EXPECT_EQ(comp.importCount(), 0u);
    EXPECT_EQ(text(comp.createDocumentKey()), key);
    EXPECT_EQ(comp.documentCount(), 0u) << "no document is registered for a failed import";
}

TEST_F(cImportJobTest, TheImportNodeReportsAFailureAtOnceThroughTheDelayedWork) {
    comp.setImportScriptTimeout(0);
    writeScript("db/Test/dn.Test/ends.ksl", "int x = 1;\n");
    const std::string file = project([](cProjectWriter&) {}, false, "db/Test/dn.Test/ends.ksl");
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> importDocument(
        comp.docMgrModel().findNode("importDocument", kcs::cComponentAddr(0, 0)));
    importDocument = kucs::cString(file.c_str());
    EXPECT_EQ(comp.importCount(), 1u);
    const std::string failure = queueFailure(200);
    EXPECT_EQ(failure.rfind("Unable to load project!", 0), 0u) << failure;
    EXPECT_NE(failure.find("did not answer within 0 ms (waiting for the document script to "
                           "pause)"),
              std::string::npos)
        << failure;
    run(2);
    EXPECT_EQ(comp.importCount(), 0u);
    EXPECT_EQ(comp.documentCount(), 0u);
}

TEST_F(cImportJobTest, RefusesArchivesBufferFilesAndScriptsOutsideTheDatabase) {
    const std::string archive = project([](cProjectWriter& w) { w.record("Archive", [] {}); });
    EXPECT_EQ(errorText([&] { import(archive); }), "Archived projects not supported yet!");
    EXPECT_EQ(comp.importCount(), 0u);


    std::filesystem::create_directories(dir.path("elsewhere"));
    std::ofstream(dir.path("elsewhere/evil.ksl")) << cImportScript;
    const std::string outside =
        project([](cProjectWriter&) {}, false, (dir.path("elsewhere/evil.ksl")).c_str());
    const std::string error = errorText([&] { import(outside); });
    EXPECT_NE(error.find("resolves to \"" +
                         std::filesystem::canonical(dir.path("elsewhere/evil.ksl")).string() +
                         "\""),
              std::string::npos)
        << error;
    EXPECT_EQ(comp.importCount(), 0u);
}

TEST_F(cImportJobTest, DamagedProjectFilesNameTheFileAndReachTheMessageView) {
    kovjob::cLogConsumer consumer;
    consumer.connect(journal.logger());
    const std::uint32_t size = cVMMPhysical(static_cast<char>(0xFF)).pageSize();
    const std::string whole = kovtest::readFile(project([&](cProjectWriter& w) {
        w.record("Buffer", [&] {
            w.bufferHead("Flash", "WholePage");
            for (std::uint32_t page = 0; page < 3; ++page)
                w.page(std::uint64_t{page} * size, size, size, 'p');
        });
    }));
    // The length of the first page's data block, made larger than any file.
    std::string huge = whole;
    const std::size_t dataAt = huge.find("Data");
    ASSERT_NE(dataAt, std::string::npos);
    const std::string length(reinterpret_cast<const char*>(&size), 4);
    const std::size_t field = huge.find(length, dataAt);
    ASSERT_LT(field, dataAt + 16);
    huge.replace(field, 4, "\xF0\xFF\xFF\x7F");
    const std::size_t info = whole.find("Buffer"); // where the document information ends
    // Whole records whose inner structure is wrong: each the Flash buffer of three pages with
    // one fault.
    const auto flash = [&](const char* mode, const std::function<void(cProjectWriter&)>& pages,
                           const char* nameLabel = "Name") {
        return kovtest::readFile(project([&](cProjectWriter& w) {
            w.record("Buffer", [&] {
                w.s.newLabel("BufferMode").store(kstd::cAsciiString(mode));
                w.s.newLabel(nameLabel).store(kstd::cAsciiString("Flash"));
                w.s.newLabel("Type").store(kstd::cAsciiString("physical"));
                pages(w);
            });
        }));
    };
    const auto pages = [&](std::uint64_t secondAddress, unsigned int secondData,
                           unsigned int secondMap) {
        return [=](cProjectWriter& w) {
            w.page(0, size, size, 'p');
            w.record("Page", [&] {
                const std::string data(secondData, 'q');
                const std::string map(secondMap, '\xFF');
                w.s.newLabel("Address").store(secondAddress);
                w.s.newLabel("Data").storeBlock(data.data(), secondData);
                w.s.newLabel("Map").storeBlock(map.data(), secondMap);
            });
            w.page(2 * std::uint64_t{size}, size, size, 'r');
        };
    };
    const auto damaged = [](const std::string& what) { return " is damaged (" + what + ")!"; };
    struct cCase {
        const char* name;
        std::string bytes;
        std::string says;    // after the quoted file name
        bool later = false;  // found by the import's job, once it reads the record
    };
    const auto early = [](std::size_t n) {
        return " is damaged (it ends early at byte " + std::to_string(n) + ")!";
    };
    const cCase cases[] = {
        {"truncated in the document information", whole.substr(0, 30), early(30)},
        {"truncated before the buffer", whole.substr(0, info), early(info)},
        {"truncated in a page", whole.substr(0, whole.size() / 2), early(whole.size() / 2)},
        {"truncated by one byte", whole.substr(0, whole.size() - 1), early(whole.size() - 1)},
        {"text", "this is a text file, not a project\n", " is not a project file!"},
        {"empty", "", " is not a project file!"},
        {"Intel hex", ":0400000001020304F2\n:00000001FF\n", " is not a project file!"},
        {"PNG", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16), " is not a project file!"},
        {"a huge length field", huge, early(huge.size()), true},
        {"a wrong element name", flash("WholePage", pages(size, size, size / 8), "Nmae"),
         damaged("Unable to deserialize - label (\"Name\") not found in current context!")},
        {"an unknown buffer mode", flash("WholeSide", pages(size, size, size / 8)),
         damaged("Unknown or unsupported buffer type (\"WholeSide\") in project!"), true},
        {"a page of the wrong size", flash("WholePage", pages(size, 100, size / 8)),
         damaged("Odd size information for buffer Flash / page 1 in project file!"), true},
        {"a page map of the wrong size", flash("WholePage", pages(size, size, 3)),
         damaged("Odd size information for page bitmap in buffer Flash / page 1 in project "
                 "file!"),
         true},
        {"a page address inside a page", flash("WholePage", pages(size + 5, size, size / 8)),
         damaged("Odd address information for buffer Flash / page 1 in project file!"), true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.path(std::string(c.name) + ".qnb");
        kovtest::writeFile(file, c.bytes);
        const std::string expected = "\"" + file + "\"" + c.says;
        consumer.entries.clear();
        app.reported.clear();
        kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> importDocument(
            comp.docMgrModel().findNode("importDocument", kcs::cComponentAddr(0, 0)));
        if (!c.later) {
            // The script's import refuses it at once.
            EXPECT_EQ(errorText([&] { import(file); }), expected);
            // The project menu's import: the message view and the error box say it as it is.
            EXPECT_NO_THROW(importDocument = kucs::cString(file.c_str()));
            ASSERT_EQ(app.reported.size(), 1u);
            EXPECT_EQ(app.reported.front(), expected);
        } else {
            const std::string key = import(file);
            std::int64_t progress = 0;
            kucs::cString message;
            std::string error = "no exception";
            for (int i = 0; i < 2000 && error == "no exception"; ++i) {
                run(1);
                error = errorText([&] {
                    (void)comp.importState(kucs::cString(key.c_str()), progress, message);
                });
            }
            EXPECT_EQ(error, "Project import failed! (" + expected + "!)");
            run(2);
            EXPECT_NO_THROW(importDocument = kucs::cString(file.c_str()));
            EXPECT_EQ(queueFailure(2000), "Unable to load project! / " + expected);
        }
        EXPECT_EQ(consumer.entries, std::vector<std::string>{"error|" + expected});
        run(2);
        EXPECT_EQ(comp.importCount(), 0u);
        EXPECT_EQ(comp.documentCount(), 0u);
    }
}

TEST_F(cImportJobTest, TheDefaultLockDisablesTheDataButNotReadOrTopLevelNodes) {
    const std::string file = project([](cProjectWriter&) {}, true);
    const std::string key = import(file);
    finish(key);
    ASSERT_TRUE(app.reported.empty()) << app.reported.front();
    kmva::cDMDataModel& model = document(key).docData().model();
    const auto enabled = [&](const char* path) {
        return model.findNode(path, kcs::cComponentAddr(0, 0)).basicProperties().isEnabled();
    };
    EXPECT_FALSE(enabled("Config.iLevel"));
    EXPECT_FALSE(enabled("Buffer.Flash"));
    EXPECT_FALSE(enabled("StartActions.saRead"));
    EXPECT_TRUE(enabled("StartActions.saProgram"));
    EXPECT_TRUE(enabled("sDescription"));
}

TEST_F(cImportJobTest, AScriptThatNeverPausesFailsAfterTheTimeOut) {
    comp.setImportScriptTimeout(0);
    writeScript("db/Test/dn.Test/busy.ksl", "int i = 0;\nwhile (true)\n    i = i + 1;\n");
    const std::string file = project([](cProjectWriter&) {}, false, "db/Test/dn.Test/busy.ksl");
    const std::string key = import(file);
    std::int64_t progress = 0;
    kucs::cString message;
    std::string error = "no exception";
    for (int i = 0; i < 200 && error == "no exception"; ++i) {
        run(1);
        error = errorText([&] {
            static_cast<void>(comp.importState(kucs::cString(key.c_str()), progress, message));
        });
    }
    EXPECT_NE(error.find("did not answer within 0 ms"), std::string::npos) << error;
}

} // namespace
