// The component library KCTelnetClient, loaded with dlopen: its module entries, the public
// slots "cmd" and "isFinished" called by name through reference frames, against scripted
// peers and busybox's telnetd.
#include "../../support/testpaths.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/sa/creferenceframe.h"
#include "telnettesthelpers.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace kovtelnet;

namespace {

using tInit = void (*)(kcs::cAbstractComponent**, kcs::cModuleMgr&, ksa::cReferenceFrame&);
using tVersion = void (*)(unsigned int&, unsigned int&);

/// The component made by the library's moduleInitComponent; destroyed before the library
/// is closed.
class cTelnetComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpLibrary = ::dlopen(KOV_TELNET_COMPONENT, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mpLibrary, nullptr) << ::dlerror();
        const auto init = reinterpret_cast<tInit>(::dlsym(mpLibrary, "moduleInitComponent"));
        ASSERT_NE(init, nullptr);
        kcs::cAbstractComponent* made = nullptr;
        init(&made, mgr, frame);
        component.reset(made);
    }
    void TearDown() override {
        component.reset();
        if (mpLibrary != nullptr)
            ::dlclose(mpLibrary);
    }

    std::int64_t cmd(const kucs::cString& address, const kucs::cString& user,
                     const kucs::cString& password, const kucs::cString& prompt,
                     const kucs::cString& command) {
        std::int64_t result = -1;
        ksa::cReferenceFrame call;
        call.addRef(address, false, true)
            .addRef(user, false, true)
            .addRef(password, false, true)
            .addRef(prompt, false, true)
            .addRef(command, false, true)
            .addRef(result, true, false);
        component->invokeIndirectSlot("cmd", call);
        return result;
    }
    bool isFinished() {
        bool result = false;
        ksa::cReferenceFrame call;
        call.addRef(status, true, true).addRef(output, true, true).addRef(result, true, false);
        component->invokeIndirectSlot("isFinished", call);
        return result;
    }
    /// Polls "isFinished" until it returns true (the predicate is asked again at the end,
    /// so the answer is kept).
    bool pollUntilFinished() {
        bool finished = false;
        return drive([&] { return finished || (finished = isFinished()); },
                     std::chrono::seconds(20));
    }
    std::string outputText() const { return textOf(output.ascii('?')); }

    kcs::cModuleMgr mgr{kpi::system().coreExtensionMgr};
    ksa::cReferenceFrame frame;
    std::unique_ptr<kcs::cAbstractComponent> component;
    std::int64_t status = -1;
    kucs::cString output{"x"};

private:
    void* mpLibrary = nullptr;
};

} // namespace

TEST_F(cTelnetComponentTest, LibraryEntriesAndPublicSlots) {
    EXPECT_EQ(textOf(component->info().name()), "TelnetClient");
    EXPECT_EQ(textOf(component->info().description()), "Telnet client implementation.");
    unsigned int major = 0;
    unsigned int minor = 0;
    reinterpret_cast<tVersion>(::dlsym(::dlopen(KOV_TELNET_COMPONENT, RTLD_NOW | RTLD_NOLOAD),
                                       "moduleVersion"))(major, minor);
    EXPECT_EQ(major * 10 + minor, 1u);
    const krmi::cPublicSlot& cmdSlot = component->findPublicSlot("cmd");
    EXPECT_EQ(textOf(cmdSlot.paramTypeNames()),
              "const cString&,const cString&,const cString&,const cString&,const cString&");
    EXPECT_EQ(textOf(cmdSlot.returnTypeName()), "piInt64");
    EXPECT_EQ(textOf(cmdSlot.description()), "Starts a telnet command at given address.");
    const krmi::cPublicSlot& finishedSlot = component->findPublicSlot("isFinished");
    EXPECT_EQ(textOf(finishedSlot.paramTypeNames()), "piInt64&,cString&");
    EXPECT_EQ(textOf(finishedSlot.returnTypeName()), "piBool");
}

TEST_F(cTelnetComponentTest, PollingWithoutACommandGivesTrueZeroAndEmptyText) {
    EXPECT_TRUE(isFinished());
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(output.empty());
}

TEST_F(cTelnetComponentTest, ASecondCommandAbandonsTheFirstAndNonAsciiGoesOutAsQuestionMarks) {
    cServer server;
    EXPECT_EQ(cmd(kucs::cString(server.text().c_str()), "", "", "$ ", "ls"), 0);
    ASSERT_TRUE(drive([&] { return server.peers.size() == 1; }));
    kucs::cString command("echo ");
    command.append(0xE9u);
    EXPECT_EQ(cmd(kucs::cString(server.text().c_str()), kucs::cString("us"), "", "$ ", command), 0);
    // The first connection is dropped, the second one carries the new command.
    ASSERT_TRUE(drive([&] { return server.peers.size() == 2 && server.peers[0]->invalidated; }));
    EXPECT_FALSE(isFinished());
    server.peers[1]->send("login: ");
    ASSERT_TRUE(drive([&] { return server.peers[1]->received == "us\n"; }));
    server.peers[1]->send("$ ");
    ASSERT_TRUE(drive(
        [&] { return server.peers[1]->received == "us\necho ?;A=$?; echo; echo $A; exit;\n"; }));
    EXPECT_TRUE(server.peers[0]->received.empty());
}

TEST_F(cTelnetComponentTest, AddressWithoutPortUsesPort23) {
    // Nothing listens on port 23 here: the attempt fails there and reports so.
    EXPECT_EQ(cmd("127.0.0.1", "", "", "", "ls"), 0);
    std::string error;
    ASSERT_TRUE(drive([&] {
        if (error.empty() || error == "(none)")
            error = runtimeErrorOf([&] { (void)isFinished(); });
        return error != "(none)";
    }));
    EXPECT_NE(error.find("127.0.0.1:23"), std::string::npos) << error;
    EXPECT_TRUE(isFinished());
}

TEST_F(cTelnetComponentTest, CommandOnBusyboxTelnetd) {
    const std::string busybox = findBusybox();
    if (busybox.empty())
        GTEST_SKIP() << "busybox is not installed; the real telnet peer is skipped";
    const cTelnetd telnetd(busybox);
    ASSERT_TRUE(telnetd.ready());
    const kucs::cString address(telnetd.address().c_str());
    EXPECT_EQ(cmd(address, "tester", "secret", "~ # ", "echo hello; echo world"), 0);
    ASSERT_TRUE(pollUntilFinished());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(outputText(), "hello\r\nworld\r");
    EXPECT_TRUE(isFinished()); // the results are handed over once
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(output.empty());

    // "é" goes out as "?", which the quotes keep from the shell's globbing.
    kucs::cString command("echo '");
    command.append(0xE9u);
    command += kucs::cString("'; sh -c 'exit 4'");
    EXPECT_EQ(cmd(address, "tester", "secret", "~ # ", command), 0);
    ASSERT_TRUE(pollUntilFinished());
    EXPECT_EQ(status, 4);
    EXPECT_EQ(outputText(), "?\r");
}
