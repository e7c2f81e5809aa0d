// Test helpers of documents: the component "DocMgr" with its real documents, the logger
// component, a database root and a current programmer device whose device side records
// what it is asked and answers IOCTLs with a reply the test sets.
#pragma once

#include "../../kov_core/rmi/signaltesthelpers.h"
#include "../../support/recordingviewmgr.h"
#include "../../src/mod_logger/ccomponent.h"
#include "dochubtesthelpers.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_sl/objects/cabstractobject.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mod_lcdocumentmgr/docmgr/cdocdata.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"
#include "mod_lcdocumentmgr/docmgr/ckslresourcedata.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace kovdoc {

/// The test application with a locale and a data-view manager that records the forms the
/// document scripts deploy.
class cDocumentTestApp : public kovtest::cProgUnitTestApp {
public:
    kucs::cLILocale& liLocale() override { return mLocale; }
    kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return views; }

    kovtest::cRecordingViewMgr views{componentMgr()};

private:
    kucs::cLILocale mLocale{"test"};
};

/// The logger as the application loads it: found by its module context "lcJournal".
class cTestJournal : public kjournal::cComponent {
public:
    cTestJournal(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame) : cComponent(mgr, frame) {
        moduleInfo().setContext("lcJournal");
    }
};

/// Counts the emissions of a signal without arguments.
class cEmitCounter : public krmi::cConnectable {
public:
    explicit cEmitCounter(krmi::localSignal0<piVoid>& signal) {
        signal.connect(krmi::slotCall(*this, &cEmitCounter::slt), 1);
    }
    int count = 0;

private:
    piVoid slt() {
        ++count;
        return {};
    }
};

/// A device side that answers IOCTLs with reply (left unchanged when empty).
class cIoctlDevice : public kovtest::cRecordingDevice {
public:
    void edHandleResourceIOCTL(const kstd::cAsciiString& sDocId,
                               const kstd::cAsciiString& sResourceName, cByteArray& ba) override {
        calls.push_back("ioctl " + text(sDocId) + " " + text(sResourceName));
        request = ba;
        if (reply.length() != 0)
            ba = reply;
    }
    cByteArray request;
    cByteArray reply;
};

/// The component with real documents, the logger, and a device "Demo" made current unless
/// a test clears "currentProgUnit".
class cDocumentTest : public ::testing::Test {
protected:
    cDocumentTest() {
        app.componentMgr().addComponent(journal, kcs::cComponentAddr(1, 1));
        app.globalKMVArgList().setParameter("log", journal.model());
        device.type = "Demo";
        unit->connect(device);
        unit->setComponent(journal);
        kstd::tAutoPtr<kmva::cDMDataModel> model(new kmva::cDMDataModel("ed0", devices, nullptr));
        model->addNode(*node);
        unit->setModel(model);
        app.globalKMVArgList().setParameter("currentProgUnit", unit->model());
        tree.setDBRoot(dir.str("db"));
        tree.connect(comp.actions());
    }
    /// Writes script as the description file path (below the temporary folder) and makes a
    /// document for it through the component; returns its key.
    std::string create(const std::string& path, const std::string& script) {
        std::filesystem::create_directories(std::filesystem::path(dir.path(path)).parent_path());
        std::ofstream(dir.path(path)) << script;
        return text(comp.newDocumentByDevice(dir.str(path)));
    }
    kdoc::cDocument& document(const std::string& key) {
        return dynamic_cast<kdoc::cDocument&>(*comp.findDocument(kstd::cAsciiString(key.c_str())));
    }
    /// Runs the main queue rounds times.
    static void run(int rounds = 20) {
        for (int i = 0; i < rounds; ++i)
            kovtest::cManualMainQueue::process();
    }
    /// The registered script object of resource name of document key.
    ksl::cAbstractObject& resource(const std::string& key, const char* name) {
        return *document(key).docData().resource(kstd::cAsciiString(name))->object();
    }
    std::string resourceText(const std::string& key, const char* name) {
        return text(resource(key, name).toString());
    }

    kovtest::cManualMainQueue queue;
    kovtest::cTempDir dir;
    cDocumentTestApp app;
    ksa::cReferenceFrame frame;
    cTestJournal journal{app.componentMgr(), frame};
    kmva::cDMDataModel devices{app.componentMgr(), "ProgUnits", kmva::cDMDataModel::RegisterAtRoot};
    cIoctlDevice device;
    kstd::tSharedObject<cProgUnit> unit{new cProgUnit};
    std::unique_ptr<tProgUnitNode> node = std::make_unique<tProgUnitNode>("progUnit", unit);
    // Declared after the device: the component and its documents go first.
    kdoc::cComponent comp{app.componentMgr(), frame};
    cDocMgrActionManagerInterface tree;
};

} // namespace kovdoc
