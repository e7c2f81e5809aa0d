// The component "FTPClient": its public slots, polling, the one-job rule and the
// reachability test, against scripted peers on the loopback interface.
#include "ftp/kcftpclient/ccomponent.h"
#include "ftptestpeers.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cruntimeexception.h"

#include <filesystem>
#include <fstream>

namespace {

class cFTPComponentTest : public testing::Test {
protected:
    kcs::cModuleMgr mgr{kpi::system().coreExtensionMgr};
    ksa::cReferenceFrame frame;
    cComponent component{mgr, frame};
};

TEST_F(cFTPComponentTest, PublishesItsSlots) {
    std::vector<std::pair<std::string, std::string>> slots;
    for (const krmi::cPublicSlot* record : *component.hasPublicSlots())
        slots.emplace_back(kovnet::textOf(record->name()), kovnet::textOf(record->description()));
    const std::vector<std::pair<std::string, std::string>> expected{
        {"putFiles", "Adds a list of files to transfer."},
        {"isFinished", "Returns true when transfers are finished."},
        {"progress", "Returns the over all percentual progress."},
        {"currentFileName", "Returns the name of current file."},
        {"isServiceAvailable", ""}};
    EXPECT_EQ(slots, expected);
    EXPECT_EQ(kovnet::textOf(component.info().name()), "FTPClient");
}

TEST_F(cFTPComponentTest, PollsOneUploadAtATime) {
    EXPECT_EQ(component.progress(), 100);
    EXPECT_TRUE(component.isFinished());
    EXPECT_EQ(component.currentFileName(), kucs::cString());

    char pattern[] = "/tmp/kovftpcXXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    const std::string path = dir + "/data";
    std::ofstream(path) << "0123456789";
    ftptest::cScriptedPeer peer({{"", "220 hello\r\n"},
                                 {"user u", "230 in\r\n"},
                                 {"TYPE I", "200 binary\r\n"},
                                 {"EPSV ", "229 (|||%PORT%|)\r\n"},
                                 {"STOR data", "150 go\r\n"}});
    kstd::tVector<kucs::cString> files;
    files.append(kucs::cString(path.c_str()));
    component.putFiles(peer.host().c_str(), "u", "p", files);
    EXPECT_THROW(component.putFiles(peer.host().c_str(), "u", "p", files), kstd::cRuntimeException);
    // The file being sent is named while the upload waits for the server's 226.
    ASSERT_TRUE(kovnet::drive([&] {
        peer.pump();
        return peer.done() && peer.data.size() == 10;
    }));
    EXPECT_EQ(component.currentFileName(), kucs::cString("data"));
    EXPECT_FALSE(component.isFinished());
    kovnet::driveFor(20);
    peer.pump();
    peer.send("226 done\r\n");
    ASSERT_TRUE(kovnet::drive([&] { return component.progress() == 100; }));
    EXPECT_EQ(peer.data, "0123456789");
    // The finished upload is gone: a new one is accepted.
    EXPECT_NO_THROW(component.putFiles(peer.host().c_str(), "u", "p", {}));
    std::filesystem::remove_all(dir);
}

TEST_F(cFTPComponentTest, TellsWhetherAServerIsReachable) {
    ftptest::cScriptedPeer listening({});
    EXPECT_TRUE(component.isServiceAvailable(listening.host().c_str()));
    kovnet::cReservedPort closed;
    EXPECT_FALSE(component.isServiceAvailable(closed.text().c_str()));
    EXPECT_FALSE(component.isServiceAvailable("not an address"));
}

} // namespace
