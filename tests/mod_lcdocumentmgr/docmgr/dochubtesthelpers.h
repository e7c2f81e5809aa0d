// Test helpers of the document manager: a document double (key, ids, script location and
// state, stopped signal) and a component "DocMgr" in an application with a log model, a
// database root served through the document-manager action interface and a manual queue.
#pragma once

#include "../../kov_core/exceptiontext.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kov_core/manualmainqueue.h"
#include "../../lib_progunit/progunittestapp.h"
#include "lib_dochost/ifdochost/cdocmgractionmanagerinterface.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "mod_lcdocumentmgr/docmgr/cabstractdocument.h"
#include "mod_lcdocumentmgr/docmgr/ccomponent.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kovdoc {

using kovtest::text;

/// The untranslated message of the runtime exception that call throws.
inline std::string errorText(const std::function<void()>& call) {
    try {
        call();
    } catch (const kstd::cRuntimeException& e) {
        return kovtest::exceptionText(e);
    }
    return "no exception";
}

/// A document whose script state the test sets; stop() ends the script as a real one does.
class cTestDocument : public kdoc::cAbstractDocument {
public:
    cTestDocument(const kstd::cAsciiString& key, std::vector<cTestDocument*>& alive)
        : mKey(key), mAlive(alive) {
        mAlive.push_back(this);
    }
    ~cTestDocument() override { mAlive.erase(std::find(mAlive.begin(), mAlive.end(), this)); }

    const kstd::cAsciiString& key() const override { return mKey; }
    kstd::cAsciiString uniqueId() const override {
        kstd::cAsciiString id("id/");
        id += mKey;
        return id;
    }
    kstd::cAsciiString modelPath() const override {
        kstd::cAsciiString path("DocMgr.");
        path += mKey;
        return path;
    }
    void setScriptLocation(const kucs::cString& f, const kucs::cString& file) override {
        folder = text(f);
        scriptFile = text(file);
    }
    void startScript(const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& t,
                     const kucs::cString& f, const kucs::cString& name) override {
        scriptText = text(t);
        startFolder = text(f);
        fileName = text(name);
        state = ScriptRunning;
    }
    bool hasScript() const override { return state != NoScript; }
    std::int64_t scriptState() const override { return state; }
    kucs::cString edPath() const override { return "DemoDevice"; }
    /// Counts the questions; answers allowClose, or throws when failClose.
    bool mayClose() override {
        ++closeAsked;
        if (failClose)
            kstd::cSTDExceptions::throwUnexpectedEndOfInput();
        return allowClose;
    }

    /// The script ends: no script, then the stopped signal.
    void stop() {
        state = NoScript;
        sigScriptStopped();
    }

    std::int64_t state = NoScript;
    int closeAsked = 0;
    bool allowClose = true;
    bool failClose = false;
    std::string folder, scriptFile, scriptText, startFolder, fileName;

private:
    kstd::cAsciiString mKey;
    std::vector<cTestDocument*>& mAlive;
};

/// The component with doubles for documents, a database root "db" holding the device
/// description "db/dn.CHIP/dev.ksl", and the device tree's side of the action interface.
class cDocHubTest : public ::testing::Test {
protected:
    cDocHubTest() {
        log.bind(app);
        std::filesystem::create_directories(dir.path("db/dn.CHIP"));
        std::ofstream(dir.path("db/dn.CHIP/dev.ksl")) << "script text";
        tree.setDBRoot(dir.str("db"));
        tree.connect(comp.actions());
        comp.setDocumentFactory([this](kcs::cModuleMgr&, kdoc::cComponent&, kmva::cDMDataModel&,
                                       const kucs::cString& root, const kstd::cAsciiString& key) {
            roots.push_back(text(root));
            return kstd::tAutoPtr<kdoc::cAbstractDocument>(new cTestDocument(key, alive));
        });
    }

    /// The live double of key, or null.
    cTestDocument* doc(const std::string& key) {
        for (cTestDocument* d : alive)
            if (text(d->key()) == key)
                return d;
        return nullptr;
    }
    /// Whether "exportCurrentDocumentDialog" of "DocMgrUI" is enabled.
    bool exportEnabled() {
        for (kmva::cAbstractNodeUI* node : comp.docMgrModel().lstNodes())
            if (text(node->name()) == "exportCurrentDocumentDialog")
                return node->basicProperties().isEnabled();
        ADD_FAILURE() << "no exportCurrentDocumentDialog";
        return false;
    }
    std::string create() { return text(comp.newDocumentByDevice(dir.str("db/dn.CHIP/dev.ksl"))); }

    kovtest::cManualMainQueue queue;
    kovtest::cTempDir dir;
    kovtest::cProgUnitTestApp app;
    kovtest::cTestLog log;
    ksa::cReferenceFrame frame;
    std::vector<cTestDocument*> alive;
    std::vector<std::string> roots;
    kdoc::cComponent comp{app.componentMgr(), frame};
    cDocMgrActionManagerInterface tree;
};

} // namespace kovdoc
