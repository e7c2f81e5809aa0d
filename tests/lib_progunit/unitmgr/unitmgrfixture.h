// The fixture the device manager tests share (component, search, known devices, dialogs and
// gangs): the device manager added to a headless test application and announced, on a main
// queue run by hand, with the device additions and node look-ups they all use.
#pragma once

#include "kov_core/pi/cwork.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "unitmgrtesthelpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kovtest {

/// Folder (a cScriptFolder), the manual main queue and App (a cUnitMgrTestApp), built in this
/// order and ended in reverse, so that every component goes before the queue and the folder.
/// start() adds the device manager; a fixture calls it once its own preparations are done.
template <class App = cUnitMgrTestApp, class Folder = cScriptFolder>
class tUnitMgrTest : public ::testing::Test {
protected:
    /// Adds a new device manager to the application and lets it announce itself.
    void start() {
        ksa::cReferenceFrame frame;
        kstd::tAutoPtr<kcs::cAbstractComponent> component(
            new kedm::cComponent(app.componentMgr(), frame));
        unitMgr = &static_cast<kedm::cComponent&>(
            app.componentMgr().addComponent(component, kcs::cComponentAddr(1, 1)));
        process();
    }
    /// Passes of the main queue, enough for announcements, script steps and removals.
    static void process(unsigned int passes = 20) {
        for (unsigned int i = 0; i < passes; ++i)
            cManualMainQueue::process();
    }
    /// Starts the single task name now, so that the next pass runs it.
    static void due(const char* name) {
        kpi::cWork* work = cManualMainQueue::find(name);
        ASSERT_NE(work, nullptr) << name;
        work->start(0, kpi::cWork::SingleTask);
    }
    /// Adds a device component of type with serial, and custom as its custom string when
    /// given; announced at the next pass. Returns its address.
    kcs::cComponentAddr addDevice(const char* type, const char* serial = "1",
                                  const char* custom = nullptr) {
        auto* device = new cTestDeviceComponent(app.componentMgr(), type, serial);
        kstd::tAutoPtr<kcs::cAbstractComponent> owned(device);
        if (custom)
            device->device.custom = custom;
        return app.componentMgr().addComponent(owned, kcs::cComponentAddr(1, 1)).address();
    }
    /// The node of the device manager's model "Ctrl" by name; a missing one fails the test.
    kmva::cAbstractNodeUI& ctrlNode(const char* name) {
        kmva::cAbstractNodeUI* node = unitMgr->ctrl().tryFindNode(name, kcs::cComponentAddr(0, 0));
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }
    /// The display names of the device list "ProgUnitList".
    std::vector<std::string> listed() {
        using tListView = kmva::tGenericNode<cByteArray, kmva::cIndexModelProperties>;
        return listNames(tListView(ctrlNode("ProgUnitList")).value());
    }

    Folder folder;
    cManualMainQueue queue;
    App app;
    kedm::cComponent* unitMgr = nullptr;
};

} // namespace kovtest
