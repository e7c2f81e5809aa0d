// The gang manager: a gang confirmed in the setup dialog becomes a listed programmer device
// of type "Gang" with the chosen members; ids of new gangs are numbers unique in the run;
// a restored gang keeps its stored id.
#include "../demodevice/demotesthelpers.h"
#include "../unitmgr/dialogtesthelpers.h"
#include "lib_progunit/lcprogunitmgm/gang/cedgangmgr.h"
#include "lib_progunit/lcprogunitmgm/gang/cstaticgangcomponent.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"

#include <string>
#include <vector>

namespace {

using kovtest::dialogNode;
using kovtest::keyList;
using kovtest::text;
using tTextView = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

/// The device manager with the gang manager of its own and the installed device script for
/// gangs.
class cGangMgrTest : public kovtest::cUnitMgrDialogTest {
protected:
    cGangMgrTest() { folder.addInstalledScript("Gang"); }

    /// The listed gang devices as "<type>|<id>|<custom>|<member keys joined by ,>|<bound
    /// members>".
    std::vector<std::string> gangs() {
        std::vector<std::string> out;
        for (const kedm::cComponent::cProgUnitItem* item : unitMgr->progUnits()) {
            const cProgUnit* device = item->device();
            if (!device || !device->isGangDevice())
                continue;
            const auto* component = dynamic_cast<const cStaticGangComponent*>(device->component());
            std::string line = text(device->name()) + "|" + text(device->idString()) + "|" +
                               text(device->customString()) + "|";
            unsigned int bound = 0;
            if (component) {
                for (const cGangItem* member : component->members()) {
                    line += text(member->key()) + ",";
                    bound += member->isBound() ? 1 : 0;
                }
            }
            out.push_back(line + "|" + std::to_string(bound));
        }
        return out;
    }
    // A manager of the test's own over the device manager's list, called directly.
    kmva::cDMDataModel ctrl{"Ctrl"};
    cEDGangMgr mgr{ctrl, unitMgr->progUnitNodes()};
};

TEST_F(cGangMgrTest, ConfirmedDialogMakesAGangOfTheChosenDevices) {
    (void)addDevice("Demo", "A");
    (void)addDevice("Demo", "B");
    kmva::cDMDataModel* gangCtrl =
        unitMgr->ctrl().tryFindModel("GangCtrl", kcs::cComponentAddr(0, 0));
    ASSERT_NE(gangCtrl, nullptr);
    app.closing.duringDialog = [&](kmva::cDMDataModel& dialog) {
        dialogNode(dialog, "vAdd").submit();
        dialogNode(dialog, "vAdd").submit();
        tTextView(dialogNode(dialog, "sName")) = kucs::cString("Line-A");
        dialogNode(dialog, "vCreateAndClose").submit();
    };
    openThrough(*gangCtrl, "NewGangInteractive");
    process();
    const std::vector<std::string> listed = gangs();
    ASSERT_EQ(listed.size(), 1u);
    // The id is a number of the run: the first one.
    EXPECT_EQ(listed[0], "Gang|1|Line-A|Demo-A-,Demo-B-,|2");
    EXPECT_EQ(unitMgr->progUnits().size(), 3u);
    EXPECT_TRUE(app.reported.empty());
}

TEST_F(cGangMgrTest, GangOfTwoDemoProcesses) {
    kovtest::loadNetExtension();
    folder.linkPlugins();
    kovtest::cDemoProcess a("A", "x");
    kovtest::cDemoProcess b("B", "y");
    ASSERT_FALSE(a.address.empty());
    ASSERT_FALSE(b.address.empty());
    for (const kovtest::cDemoProcess* process : {&a, &b}) {
        const cByteArray record = kovtest::demoParameters(process->address, 1000);
        ksa::cReferenceFrame frame;
        frame.addRef(record, false, true);
        (void)app.loadComponent("lib/edPlugins/lcUnitDemo", frame, "DemoProgUnit",
                                unitMgr->address());
    }
    ASSERT_TRUE(kovtest::driveUntil([&] { return unitMgr->progUnits().size() == 2; }));
    kmva::cDMDataModel* gangCtrl =
        unitMgr->ctrl().tryFindModel("GangCtrl", kcs::cComponentAddr(0, 0));
    ASSERT_NE(gangCtrl, nullptr);
    app.closing.duringDialog = [&](kmva::cDMDataModel& dialog) {
        dialogNode(dialog, "vAdd").submit();
        dialogNode(dialog, "vAdd").submit();
        tTextView(dialogNode(dialog, "sName")) = kucs::cString("Line-A");
        dialogNode(dialog, "vCreateAndClose").submit();
    };
    openThrough(*gangCtrl, "NewGangInteractive");
    ASSERT_TRUE(kovtest::driveUntil([&] { return gangs().size() == 1; }));
    EXPECT_EQ(gangs(), std::vector<std::string>{"Gang|1|Line-A|Demo-A-x,Demo-B-y,|2"});
    EXPECT_TRUE(app.reported.empty());
}

TEST_F(cGangMgrTest, NewIdsAreUniqueAndSkipStoredAndListedOnes) {
    mgr.setDeployAddress(unitMgr->address());
    mgr.noteGangId("1");
    mgr.createGang("3", "Stored", keyList({"Demo-A-"}));
    process();
    mgr.createGang("", "New", keyList({"Demo-A-"}));
    mgr.createGang("", "Newer", {});
    process();
    EXPECT_EQ(gangs(), (std::vector<std::string>{"Gang|3|Stored|Demo-A-,|0",
                                                 "Gang|2|New|Demo-A-,|0", "Gang|4|Newer||0"}));
}

TEST_F(cGangMgrTest, ListedGangIdsAreNotGivenAgain) {
    mgr.setDeployAddress(unitMgr->address());
    // A gang of another manager (as after a restart) already listed with id 1.
    kmva::cDMDataModel otherCtrl("Ctrl");
    cEDGangMgr other(otherCtrl, unitMgr->progUnitNodes());
    other.setDeployAddress(unitMgr->address());
    other.createGang("1", "Other", {});
    process();
    EXPECT_EQ(text(mgr.newGangId()), "2");
}

} // namespace
