// Test support of the known devices: the headless application with the device manager, the
// cell texts of the known-devices table and "ED" records written by hand.
#pragma once

#include "../unitmgr/unitmgrfixture.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "lib_progunit/lcprogunitmgm/cedknownmanager.h"

#include <string>
#include <vector>

namespace kovtest {

/// One hand-written "ED" record.
struct cKnownRecord {
    const char* name;
    const char* serial;
    const char* connectScript;
    const char* connectAddress;
    bool autoConnect;
};

/// Settings holding "KnownProgUnits" with the records in order.
inline cByteArray knownSettings(const std::vector<cKnownRecord>& records) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("KnownProgUnits");
    ksa::cContext outer(s.newContext(nullptr));
    for (const cKnownRecord& r : records) {
        ksa::cContext record(s.newContext("ED"));
        s.newLabel("Name").store(kstd::cAsciiString(r.name));
        s.newLabel("CustomString").store(kstd::cAsciiString());
        s.newLabel("Serial").store(kstd::cAsciiString(r.serial));
        s.newLabel("Pixmap").storeBlock(nullptr, 0);
        s.newLabel("ConnectScript").store(kucs::cString(r.connectScript));
        s.newLabel("ConnectAddress").store(kstd::cAsciiString(r.connectAddress));
        s.newLabel("AutoConnect").store(r.autoConnect);
        record.release();
    }
    outer.release();
    return s.ownData();
}

/// The application with the device manager added and announced; the work queue runs by hand.
class cKnownTest : public tUnitMgrTest<> {
protected:
    cKnownTest() { start(); }

    /// Adds a device component of type with a pausing device script; announced by process().
    kcs::cComponentAddr addDevice(const char* type, const char* serial) {
        folder.addScript(type, "pause();");
        return tUnitMgrTest::addDevice(type, serial);
    }
    void loadSettings(const cByteArray& settings) {
        ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(settings, 0)};
        unitMgr->loadSettings(in);
    }
    cEDKnownManager& known() { return unitMgr->knownMgr(); }
    /// The item at list position i.
    cEDKnownManager::cKnownItem& item(unsigned int i) {
        cEDKnownManager::cKnownItem* found =
            known().itemByPath(kucs::cString(std::to_string(i).c_str()));
        EXPECT_NE(found, nullptr) << i;
        return *found;
    }
    /// Every row of the table as "cell|cell|cell|cell|cell".
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        const cTreeView::cRow& root = known().knownDevices().object().root();
        for (unsigned int r = 0; r < root.childCount(); ++r) {
            std::string line;
            for (unsigned int c = 0; c < root.child(r).itemCount(); ++c)
                line += (c ? "|" : "") + text(root.child(r).item(c).text());
            out.push_back(line);
        }
        return out;
    }
};

} // namespace kovtest
