// The FTP upload client through its script binding: uploads to pyftpdlib, the dialogue
// details and failures against scripted peers, and the script built-ins.
#include "../../kov_sl/kslscripttest.h"
#include "ftp/libftp/cftpuploader.h"
#include "ftp/libftpkslbinding/cftpkslbinding.h"
#include "ftptestpeers.h"
#include "kov_core/kce/net++/cnetabstractipaddress.h"
#include "kov_core/std/cruntimeexception.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using ftptest::cStep;

/// A fresh temporary folder with a local and a server sub-folder, removed at the end.
class cFolders {
public:
    cFolders() {
        char pattern[] = "/tmp/kovftpXXXXXX";
        root = ::mkdtemp(pattern);
        fs::create_directory(root / "local");
        fs::create_directory(root / "server");
    }
    ~cFolders() { fs::remove_all(root); }
    cFolders(const cFolders&) = delete;
    cFolders& operator=(const cFolders&) = delete;

    /// Writes a local file; returns its path.
    [[nodiscard]] std::string write(const std::string& name, const std::string& content) const {
        const fs::path path = root / "local" / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    [[nodiscard]] std::string server() const { return (root / "server").string(); }
    [[nodiscard]] static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root;
};

/// The path as a framework string (UTF-8 decoded).
kucs::cString pathOf(const std::string& path) {
    kucs::cString s;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (c == 0xC3 && i + 1 < path.size()) // the tests use only Latin-1 letters
            s.append(static_cast<char16_t>(0xC0 | (static_cast<unsigned char>(path[++i]) & 0x3F)));
        else
            s.append(static_cast<char16_t>(c));
    }
    return s;
}

std::vector<kucs::cString> pathsOf(const std::vector<std::string>& paths) {
    std::vector<kucs::cString> out;
    for (const std::string& p : paths)
        out.push_back(pathOf(p));
    return out;
}

/// Polls binding until it answers 100 or raises; the answers go to percents.
void pollToEnd(cFTPKSLBinding& binding, std::vector<unsigned int>& percents,
               ftptest::cScriptedPeer* peer = nullptr) {
    kucs::cString name;
    ASSERT_TRUE(kovnet::drive([&] {
        if (peer)
            peer->pump();
        if (percents.empty() || percents.back() != 100)
            percents.push_back(binding.ftpProgress(name));
        return percents.back() == 100;
    }));
}

/// The text of the error the next poll raises and of its cause ("" when none is raised).
std::pair<std::string, std::string> failureOf(cFTPKSLBinding& binding,
                                              ftptest::cScriptedPeer& peer) {
    std::pair<std::string, std::string> texts;
    kucs::cString name;
    const bool ended = kovnet::drive([&] {
        peer.pump();
        try {
            return binding.ftpProgress(name) == 100;
        } catch (const kstd::cRuntimeException& e) {
            texts.first = kovtest::exceptionText(e);
            if (e.history())
                texts.second = kovtest::exceptionText(*e.history());
            return true;
        }
    });
    EXPECT_TRUE(ended);
    return texts;
}

TEST(cFTPKSLBindingTest, UploadsFilesToPyftpdlibByteIdentical) {
    cFolders folders;
    ftptest::cPyFtpd server(folders.server(), "kov", "secret");
    if (!server.started())
        GTEST_SKIP() << "pyftpdlib is not installed";
    const std::string big = kovnet::pattern(3 * 1024 * 1024 + 17);
    const std::vector<std::string> files{folders.write("a.bin", big),
                                         folders.write("b.txt", "small\r\nfile\n"),
                                         folders.write("\xC3\xA9t\xC3\xA9.txt", "accent")};
    cFTPKSLBinding binding;
    binding.ftpPut(pathOf(server.host()), "kov", "secret", pathsOf(files));
    std::vector<unsigned int> percents;
    pollToEnd(binding, percents);
    EXPECT_EQ(cFolders::read(fs::path(folders.server()) / "a.bin"), big);
    EXPECT_EQ(cFolders::read(fs::path(folders.server()) / "b.txt"), "small\r\nfile\n");
    // Characters above 0x7F go out as '?'.
    EXPECT_EQ(cFolders::read(fs::path(folders.server()) / "?t?.txt"), "accent");
    // Progress never falls and answers 100 once; then the binding is idle again.
    for (std::size_t i = 1; i < percents.size(); ++i)
        EXPECT_LE(percents[i - 1], percents[i]);
    EXPECT_EQ(std::count(percents.begin(), percents.end(), 100u), 1);
    kucs::cString name("kept");
    EXPECT_EQ(binding.ftpProgress(name), 100u);
    EXPECT_EQ(name, kstd::cAsciiString("kept"));
    // The password never shows in the server's view of the dialogue either way: the log
    // holds the user's name, and a wrong password is refused (530) as a failure.
    binding.ftpPut(pathOf(server.host()), "kov", "wrong", {});
    kucs::cString n;
    std::string failure;
    ASSERT_TRUE(kovnet::drive([&] {
        try {
            return binding.ftpProgress(n) == 100;
        } catch (const kstd::cRuntimeException& e) {
            failure = kovtest::exceptionText(e);
            return true;
        }
    }));
    EXPECT_NE(failure.find("in Authentication... : pass ****.!"), std::string::npos) << failure;
    EXPECT_EQ(failure.find("wrong"), std::string::npos) << failure;
}

TEST(cFTPKSLBindingTest, ServerAddressDefaultsToPort21) {
    const struct {
        const char* host;
        unsigned int port;
    } cases[] = {
        {"127.0.0.1", 21},       // no port given
        {"127.0.0.1:0", 21},     // port 0 counts as none
        {"127.0.0.1:2121", 2121} // an explicit port stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        const kstd::tAutoPtr<kce::cNetAbstractAddress> address =
            cFTPUploader::serverAddress(c.host);
        EXPECT_EQ(address->ipAddress().port(), c.port);
    }
}

/// The greeting, a login with password and one upload of "data" as the script of a peer;
/// reply is what the peer answers to "STOR" once the data has arrived.
std::vector<cStep> uploadSteps(const std::string& reply) {
    return {{"", "220 hello\r\n"},
            {"user u", "331 password please\r\n"},
            {"pass p", "230 in\r\n"},
            {"TYPE I", "200 binary\r\n"},
            {"EPSV ", "229 Entering Extended Passive Mode (|||%PORT%|)\r\n"},
            {"STOR data", reply, true}};
}

TEST(cFTPKSLBindingTest, DialogueDetailsAgainstScriptedPeers) {
    const struct {
        const char* what;
        std::vector<cStep> steps;
        std::vector<std::string> lines; // what the client sent
        std::string data;               // what arrived on the data connection
    } cases[] = {
        {"150 and 226 in one block finish the upload",
         uploadSteps("150 go\r\n226 done\r\n"),
         {"user u", "pass p", "TYPE I", "EPSV ", "STOR data"},
         "0123456789"},
        {"a login on the user name alone gets no pass",
         {{"", "220 hello\r\n"},
          {"user u", "230 in without password\r\n"},
          {"TYPE I", "200 binary\r\n"}},
         {"user u", "TYPE I"},
         ""},
        {"a multi-line greeting is one reply",
         {{"", "220-Welcome\r\n220-to the\r\n   server\r\n220 ready\r\n"},
          {"user u", "230-logged\r\n230 in\r\n"},
          {"TYPE I", "200 binary\r\n"}},
         {"user u", "TYPE I"},
         ""},
    };
    cFolders folders;
    const std::string file = folders.write("data", "0123456789");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ftptest::cScriptedPeer peer(c.steps);
        cFTPKSLBinding binding;
        binding.ftpPut(pathOf(peer.host()), "u", "p",
                       c.data.empty() ? std::vector<kucs::cString>{} : pathsOf({file}));
        std::vector<unsigned int> percents;
        pollToEnd(binding, percents, &peer);
        EXPECT_TRUE(peer.done());
        // The client sends nothing after the last reply.
        kovnet::driveFor(50);
        peer.pump();
        EXPECT_EQ(peer.lines, c.lines);
        EXPECT_EQ(peer.data, c.data);
    }
}

TEST(cFTPKSLBindingTest, FailuresAreRaisedOnceByThePoll) {
    const struct {
        const char* what;
        std::vector<cStep> steps;
        std::string message; // the error the poll raises
        std::string cause;   // its cause
    } cases[] = {
        {"a 229 with another delimiter",
         {{"", "220 hello\r\n"},
          {"user u", "230 in\r\n"},
          {"TYPE I", "200 binary\r\n"},
          {"EPSV ", "229 Entering Extended Passive Mode (!!!1234!)\r\n"}},
         "FTP communication error (229 Entering Extended Passive Mode (!!!1234!)) in Sending "
         "file... : EPSV .!",
         "Invalid server response!"},
        {"a refused login names the step and the reply",
         {{"", "220 hello\r\n"}, {"user u", "530 go away\r\n"}},
         "FTP communication error (530 go away) in Authentication... : user u.!",
         "Not logged in."},
        {"the password is masked",
         {{"", "220 hello\r\n"}, {"user u", "331 pw\r\n"}, {"pass p", "530 wrong\r\n"}},
         "FTP communication error (530 wrong) in Authentication... : pass ****.!",
         "Not logged in."},
        {"a reply without a code",
         {{"", "hello there\r\n"}},
         "FTP communication error (hello there) in Waiting for ftp server... : .!",
         "Invalid server response!"},
        {"an unknown code",
         {{"", "220 hello\r\n"}, {"user u", "999 what\r\n"}},
         "FTP communication error (999 what) in Authentication... : user u.!",
         "Unknown ftp code (Code 999)!"},
        {"the server closes early",
         {{"", "220 hello\r\n"}, {"user u", "", false, true}},
         "FTP communication error (220 hello) in Authentication... : user u.!",
         "FTP server has unexpectedly closed the connection!"},
        {"silence",
         {},
         "FTP communication error () in Waiting for ftp server... : .!",
         "No reply from FTP server within 300 milliseconds!"},
        {"an error reply while the data is sent",
         uploadSteps("451 disk on fire\r\n"),
         "FTP communication error (451 disk on fire) in Sending file... : STOR data.!",
         "Requested action aborted: local error in processing."},
    };
    cFolders folders;
    const std::string file = folders.write("data", "0123456789");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ftptest::cScriptedPeer peer(c.steps);
        cFTPKSLBinding binding;
        binding.setReplyTimeout(300);
        binding.ftpPut(pathOf(peer.host()), "u", "p", pathsOf({file}));
        const auto [message, cause] = failureOf(binding, peer);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(cause, c.cause);
        // The job is forgotten: the next poll is 100, and a new job is accepted.
        kucs::cString name;
        EXPECT_EQ(binding.ftpProgress(name), 100u);
        EXPECT_NO_THROW(binding.ftpPut(pathOf(peer.host()), "u", "p", {}));
    }
}

TEST(cFTPKSLBindingTest, RefusesLineBreaksAndASecondJob) {
    ftptest::cScriptedPeer peer(
        {{"", "220 hello\r\n"}, {"user u", "230 in\r\n"}, {"TYPE I", "200 binary\r\n"}});
    cFolders folders;
    const struct {
        std::string user, password, file;
        const char* message;
    } cases[] = {
        {"u\r\nDELE x", "p", "", "FTP user must not contain a line break!"},
        {"u", "p\nDELE x", "", "FTP password must not contain a line break!"},
        {"u", "p", folders.write("a\r\nDELE x", "1"), "FTP file name must not contain a line break!"},
    };
    cFTPKSLBinding binding;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            binding.ftpPut(pathOf(peer.host()), pathOf(c.user), pathOf(c.password),
                           c.file.empty() ? std::vector<kucs::cString>{} : pathsOf({c.file}));
            ADD_FAILURE() << "accepted";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.message);
        }
    }
    // Nothing was sent, and no job is held.
    kovnet::driveFor(50);
    peer.pump();
    EXPECT_TRUE(peer.lines.empty());
    binding.ftpPut(pathOf(peer.host()), "u", "p", {});
    try {
        binding.ftpPut(pathOf(peer.host()), "u", "p", {});
        ADD_FAILURE() << "second job accepted";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Only one ftp transfer can be started at once within one script!");
    }
    std::vector<unsigned int> percents;
    pollToEnd(binding, percents, &peer);
    EXPECT_EQ(peer.lines, (std::vector<std::string>{"user u", "TYPE I"}));
}

class cFTPScriptTest : public ksltest::cScriptTest {
protected:
    void SetUp() override { binding.bind(interpreter); }
    cFTPKSLBinding binding;
};

TEST_F(cFTPScriptTest, BuiltInsTakeArraysOrOnePathAndReportTheFile) {
    cFolders folders;
    const std::string a = folders.write("a.txt", "aaa");
    const std::string b = folders.write("b.txt", "bbb");
    run("int before = ftpProgress();");
    EXPECT_EQ(global("before"), "100");

    ftptest::cScriptedPeer peer(
        {{"", "220 hello\r\n"},
         {"user u", "230 in\r\n"},
         {"TYPE I", "200 binary\r\n"},
         {"EPSV ", "229 (|||%PORT%|)\r\n"},
         {"STOR a.txt", "150 go\r\n"},
         {"", "226 done\r\n", true},
         {"EPSV ", "229 (|||%PORT%|)\r\n"},
         {"STOR b.txt", "150 go\r\n"}});
    run("string[] f; f.append(\"" + a + "\"); f.append(\"" + b + "\"); ftpPut(\"" + peer.host() +
        "\", \"u\", \"p\", f);");
    // A second job is refused into the script.
    EXPECT_ANY_THROW(run("ftpPut(\"" + peer.host() + "\", \"u\", \"p\", \"" + a + "\");"));
    // The peer never answers the second STOR: the second file stays the current one.
    ASSERT_TRUE(kovnet::drive([&] {
        peer.pump();
        return peer.done();
    }));
    kovnet::driveFor(50);
    run("string n = \"none\"; int p = ftpProgress(n);");
    EXPECT_EQ(global("n"), "b.txt");
    EXPECT_LT(std::stoi(global("p")), 100);
    binding.unbind();
    run("int after = ftpProgress();");
    EXPECT_EQ(global("after"), "100");
}

} // namespace
