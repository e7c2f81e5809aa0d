// The programming job from the headless host: kovhost runs job.ksl on job/app.xml against a
// demo device process on loopback, which the device search finds by its network answers.
// The hex file read back equals the one programmed with the serial number of the block the
// device wrote laid over it (srec_cmp), the host exits 0 and that block is marked used in
// its file; a chip byte corrupted
// behind the host's back makes verify end in state 3 and the job fail naming the address and
// both bytes. An image in another format is programmed as its content says; an image without
// data on the chip, or a job that skipped its connect step, fails with "Job failed: ...".
// Jobs run at once on one serial-number file never hand out the same block twice.
#include "../kov_core/io/iotesthelpers.h"
#include "../lib_progunit/demodevice/demotesthelpers.h"
#include "../support/remotescriptstop.h"
#include "../support/testpaths.h"
#include "../support/textorder.h"
#include "demodevice/plugin/cdemoprogunit.h"
#include "kov_core/sa/cserializebinary.h"

#include <arpa/inet.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using cRun = kovtest::cProgramRun;

/// The demo chip's description below the program folder.
std::string demoChip() {
    return std::string(KOV_PROGRAM_DIR) +
           "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg";
}

/// A port of the loopback interface (UDP or TCP) that was free a moment ago, 0 when none
/// was given.
unsigned int freePort(int type) {
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    unsigned int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

using kovtest::inOrder;

/// A demo device process that answers the network scan as the Vorta5-P "Lab" and serves its
/// chip on a port of its own, which the job's configuration gives the network connect
/// script; a temporary folder with the job, its configuration, its settings and the input
/// file.
class cJobHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(bcpAddress.empty()) << "the demo device answers no discovery";
        ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
        for (const char* script : {"job.ksl", "connect.ksl"})
            kovtest::writeFile(dir.path(script),
                               kovtest::readFile(std::string(KOV_JOB_DIR) + "/" + script));
        // Two blocks with a gap, at 0x100 and 0x20000.
        const cRun made = kovtest::runProgram(
            "srec_cat -generate 0x100 0x4100 -repeat-string 'Demo chip job ' -generate 0x20000 "
            "0x20400 -constant 0x5A -o '" + dir.path("in.hex") + "' -intel");
        ASSERT_EQ(made.exitCode, 0) << made.output;
        // The job's configuration with the device's port for the connect script.
        std::string config = kovtest::readFile(std::string(KOV_JOB_DIR) + "/app.xml");
        const std::string port = "<sPort Type=\"UCString\"></sPort>";
        ASSERT_NE(config.find(port), std::string::npos);
        config.replace(config.find(port), port.size(),
                       "<sPort Type=\"UCString\">" +
                           device.address.substr(device.address.find(':') + 1) + "</sPort>");
        kovtest::writeFile(dir.path("app.xml"), config);
    }

    /// Runs the job with the actions given in the temporary folder (the host finds its
    /// installation from its program folder), the scan's datagrams going to the demo process
    /// only.
    cRun runJob(bool program, bool verify, bool read, const std::string& serialFile = "",
                const std::string& script = "job.ksl", const std::string& config = "",
                const std::string& image = "in.hex", const std::string& output = "out.hex",
                const std::string& environment = "env") {
        return kovtest::runProgram(jobCommand(dir.root(), program, verify, read, serialFile,
                                              script, config, image, output, environment));
    }

    /// Writes the job's settings into folder (the temporary folder or one inside it, which
    /// holds the job's scripts) and gives the command line that runs script from there;
    /// image and output are below the temporary folder, environment ("env ...") is the
    /// host's.
    std::string jobCommand(const std::string& folder, bool program, bool verify, bool read,
                           const std::string& serialFile, const std::string& script,
                           const std::string& config, const std::string& image,
                           const std::string& output = "out.hex",
                           const std::string& environment = "env") {
        const auto flag = [](bool on) { return on ? "true" : "false"; };
        kovtest::writeFile(folder + "/jobsettings.ksl",
                           "string deviceRow = \"Lab (Vorta5-P)\";\n"
                           "string deviceSerial = \"N1\";\n"
                           "string chipDescription = \"" + demoChip() + "\";\n"
                           "string hexIn = \"" + dir.path(image) + "\";\n"
                           "string hexOut = \"" + dir.path(output) + "\";\n"
                           "bool doProgram = " + flag(program) + "; bool doVerify = " +
                               flag(verify) + "; bool doRead = " + flag(read) + ";\n"
                           "string serialFile = \"" + serialFile + "\";\n");
        return "cd '" + dir.root() + "' && " + environment + " KOV_UDPB_DESTINATION=" + bcpAddress +
               " KOV_UDPB_PORTS=9000=0,9001=0 '" + std::string(KOV_HOST) + "' --script '" +
               folder + "/" + script + "' '" + (config.empty() ? dir.path("app.xml") : config) +
               "'";
    }

    kovtest::cDemoProcess device{"N1",
                                 "Lab",
                                 {"--bcp-port", "0", "--net-type", "vorta5p", "--mac",
                                  "02:4B:7E:F0:00:01", "--firmware", "4.10"}};
    /// Where the demo device answers the scans; the scan's datagrams go there only.
    const std::string bcpAddress = device.discovery;
    kovtest::cTempDir dir;
};

TEST_F(cJobHostTest, FindsTheDeviceProgramsVerifiesReadsBackAndUsesASerialNumber) {
    kovtest::writeFile(dir.path("serial.csv"), "1, 0123ABCD, 1000, 4, R\n"
                                               "2, 0123ABCE, 1000, 4, R\n");
    const cRun run = runJob(true, true, true, dir.path("serial.csv"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(inOrder(run.output,
                        {"[100%] started", "[job] searching for programmer devices",
                         "[job] found \"Lab (Vorta5-P)\" at 127.0.0.1", "[job] device connected.",
                         "[job] device: Demo \"Lab\", serial N1, at 127.0.0.1",
                         "[job] document document0 opened", "[job] load done: 17408 bytes in ",
                         "[job] program done: 17408 bytes in ",
                         "[job] Serial number at 0x00001000: 01 23 AB CD\n",
                         "[job] verify done: 17408 bytes in ", "[job] read done: 17408 bytes in ",
                         "[job] save done: 17408 bytes in ", "[job] saved ",
                         "[job] finished: device Demo \"Lab\", serial N1, at 127.0.0.1; image ",
                         ", 17408 bytes, checksum 0x",
                         "; Serial number at 0x00001000: 01 23 AB CD.", "job.ksl ended"}));
    EXPECT_EQ(run.output.find("[job] serial"), std::string::npos) << run.output;
    // The chip holds the image with the serial number over the image's bytes at 0x1000.
    const cRun compared = kovtest::runProgram(
        "srec_cat '" + dir.path("in.hex") + "' -intel -exclude 0x1000 0x1004 -generate 0x1000 "
        "0x1004 -repeat-data 0x01 0x23 0xAB 0xCD -o '" + dir.path("expected.hex") + "' -intel && "
        "srec_cmp '" + dir.path("expected.hex") + "' -intel '" + dir.path("out.hex") + "' -intel");
    EXPECT_EQ(compared.exitCode, 0) << compared.output;
    // The block the device wrote is used; the next one is only written back.
    EXPECT_EQ(kovtest::readFile(dir.path("serial.csv")),
              "1, 0123ABCD, 1000, 4, R, pu \n"
              "2, 0123ABCE, 1000, 4, R \n");
}

// Three chips, one job each, with a three-row file: each chip read back holds its own number
// at 0x1000 and the image everywhere else, whether the image has bytes there or not.
TEST_F(cJobHostTest, ThreeJobsOnAThreeRowFileLeaveEachChipWithItsOwnNumber) {
    struct cCase {
        const char* name;
        const char* image; // srec_cat's generator of the image
    };
    const cCase cases[] = {
        {"image over the serial address", "-generate 0x100 0x4100 -repeat-string 'Demo chip '"},
        {"image elsewhere", "-generate 0x2000 0x2100 -repeat-string 'Demo chip '"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cRun made = kovtest::runProgram("srec_cat " + std::string(c.image) + " -o '" +
                                              dir.path("chip.hex") + "' -intel");
        ASSERT_EQ(made.exitCode, 0) << made.output;
        kovtest::writeFile(dir.path("three.csv"), "1, 0123ABCD, 1000, 4, R\n"
                                                  "2, 0123ABCE, 1000, 4, R\n"
                                                  "3, 0123ABCF, 1000, 4, R\n");
        for (const char* last : {"CD", "CE", "CF"}) {
            SCOPED_TRACE(last);
            const std::string held = std::string("Serial number at 0x00001000: 01 23 AB ") + last;
            const cRun run =
                runJob(true, true, true, dir.path("three.csv"), "job.ksl", "", "chip.hex");
            ASSERT_EQ(run.exitCode, 0) << run.output;
            EXPECT_TRUE(inOrder(run.output,
                                {"[job] " + held + "\n", "[job] verify done: ", "; " + held + "."}))
                << run.output;
            const cRun compared = kovtest::runProgram(
                "srec_cat '" + dir.path("chip.hex") +
                "' -intel -exclude 0x1000 0x1004 -generate "
                "0x1000 0x1004 -repeat-data 0x01 0x23 0xAB 0x" +
                last + " -o '" + dir.path("expected.hex") + "' -intel && srec_cmp '" +
                dir.path("expected.hex") + "' -intel '" + dir.path("out.hex") + "' -intel");
            EXPECT_EQ(compared.exitCode, 0) << compared.output;
        }
        EXPECT_EQ(kovtest::readFile(dir.path("three.csv")), "1, 0123ABCD, 1000, 4, R, pu \n"
                                                            "2, 0123ABCE, 1000, 4, R, pu \n"
                                                            "3, 0123ABCF, 1000, 4, R, pu \n");
    }
}

TEST_F(cJobHostTest, ProgramWithNoNumberLeftFailsNamingTheFile) {
    const std::string used = "1, 0123ABCD, 1000, 4, R, pu \n";
    kovtest::writeFile(dir.path("serial.csv"), used);
    const cRun run = runJob(true, false, false, dir.path("serial.csv"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Job failed: program failed: The host could not serve \"program\": "
                              "No serial number left in " +
                              dir.path("serial.csv") + "."),
              std::string::npos)
        << run.output;
    EXPECT_EQ(kovtest::readFile(dir.path("serial.csv")), used);
}

TEST_F(cJobHostTest, ACorruptedChipByteFailsVerifyWithAClearMessage) {
    const cRun programmed = runJob(true, false, false);
    ASSERT_EQ(programmed.exitCode, 0) << programmed.output;
    {
        // Behind the host's back: invert the byte at 0x1234 of the programmed chip.
        kovtest::loadNetExtension();
        cDemoProgUnit link(kstd::cAsciiString(device.address.c_str()), 5000);
        ksa::cSerializeBinary s;
        s.store(0x1234u);
        cByteArray data;
        s.swapData(data);
        ASSERT_EQ(link.edHandleIOCTL(259, data), 0);
    }
    const cRun run = runJob(false, true, false);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(inOrder(run.output, {"[job] verify ...",
                                     "Job failed: verify failed: Verify failed at 0x00001234: "
                                     "expected 0x"}));
    EXPECT_NE(run.output.find(", found 0x"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Runtime Error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[job] finished"), std::string::npos) << run.output;
}

TEST_F(cJobHostTest, AnImageInAnotherFormatIsProgrammedAsItsFormatSays) {
    // The same image as S-records, in a file whose name names no format.
    const cRun made = kovtest::runProgram("srec_cat '" + dir.path("in.hex") + "' -intel -o '" +
                                          dir.path("image.data") + "' -motorola");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // Read back into a new file whose name names the format by an alias.
    const cRun run = runJob(true, true, true, "", "job.ksl", "", "image.data", "out.s19");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[job] load done: 17408 bytes"), std::string::npos) << run.output;
    EXPECT_TRUE(kovtest::readFile(dir.path("out.s19")).starts_with("S0")) << run.output;
    const cRun compared = kovtest::runProgram("srec_cmp '" + dir.path("in.hex") + "' -intel '" +
                                              dir.path("out.s19") + "' -motorola");
    EXPECT_EQ(compared.exitCode, 0) << compared.output;
}

// The image and the file read back in a folder whose name is not ASCII, in every locale a
// user may have.
TEST_F(cJobHostTest, ImageAndOutputInAFolderWithANonAsciiNameInEveryLocale) {
    const std::string folder = kovtest::cNonAsciiFolder;
    std::filesystem::create_directory(dir.path(folder));
    std::filesystem::copy_file(dir.path("in.hex"), dir.path(folder + "/bild.hex"));
    for (const char* locale : kovtest::cUserLocales) {
        SCOPED_TRACE(locale);
        std::filesystem::remove(dir.path(folder + "/aus.hex"));
        const cRun run = runJob(true, true, true, "", "job.ksl", "", folder + "/bild.hex",
                                folder + "/aus.hex", locale);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(inOrder(run.output, {"[job] load done: 17408 bytes", "[job] saved ",
                                         dir.path(folder + "/aus.hex"), "job.ksl ended"}))
            << run.output;
        const cRun compared = kovtest::runProgram("srec_cmp '" + dir.path(folder + "/bild.hex") +
                                                  "' -intel '" + dir.path(folder + "/aus.hex") +
                                                  "' -intel");
        EXPECT_EQ(compared.exitCode, 0) << compared.output;
    }
}

// An image the job cannot program fails it with the reason; one cut short is programmed
// with a warning.
TEST_F(cJobHostTest, AnImageWithoutDataOnTheChipFailsTheJobNamingTheCause) {
    const cRun high = kovtest::runProgram("srec_cat '" + dir.path("in.hex") +
                                          "' -intel -offset 0x08000000 -o '" +
                                          dir.path("high.hex") + "' -intel");
    ASSERT_EQ(high.exitCode, 0) << high.output;
    kovtest::writeFile(dir.path("empty.hex"), "");
    kovtest::writeFile(dir.path("notes.hex"), "No buffer file, only a note.\n");
    // 5000 bytes that no format's probe takes, in a file whose name names no format.
    std::string garbage;
    for (int i = 0; i < 5000; ++i)
        garbage += static_cast<char>(0x80 + (i * 37) % 0x80);
    kovtest::writeFile(dir.path("garbage.dat"), garbage);
    // The image cut at a line boundary, without its end record: loaded and programmed, with
    // a warning that names the file and the last line.
    std::string cut = kovtest::readFile(dir.path("in.hex"));
    cut.erase(cut.rfind(":00000001FF"));
    kovtest::writeFile(dir.path("cut.hex"), cut);
    const auto lines = std::count(cut.begin(), cut.end(), '\n');
    // A record of a type the reader does not know (09, checksum right) and a wrong checksum.
    kovtest::writeFile(dir.path("badtype.hex"),
                       ":0100000041BE\r\n:0100010042BC\r\n:0100000941B5\r\n:00000001FF\r\n");
    kovtest::writeFile(dir.path("checksum.hex"), ":0100000041BE\r\n:0100010042BC\r\n"
                                                  ":0100020043B0\r\n:00000001FF\r\n");
    const auto unable = [&](const char* image) {
        return "Job failed: load " + dir.path(image) + ": Unable to load file!\n    because: " +
               "Read problems on file " + dir.path(image) + "!\n    because: ";
    };
    const struct {
        const char* image;
        std::string failure;
        int exitCode = 1;
    } cases[] = {
        {"high.hex", "Job failed: " + dir.path("high.hex") +
                         " holds data at 0x08000100, outside the chip (0x00000000 .. "
                         "0x03FFFFFF)."},
        // The reader's reason, not only "holds no data".
        {"empty.hex", unable("empty.hex") + "the file is empty\n"},
        {"notes.hex", unable("notes.hex") + dir.path("notes.hex") +
                          ", line 1: this is no Intel hex record: \"No buffer file, only a "
                          "note.\"\n"},
        // The rule of kovbufconv: no known kind is refused, not programmed as binary.
        {"garbage.dat", "Job failed: load " + dir.path("garbage.dat") + ": " +
                            dir.path("garbage.dat") +
                            " is no buffer file of a known kind: name its format by its "
                            "extension (.bin, .hex, .ihex, .mhx, .s19, "},
        {"cut.hex",
         "kovhost: warning: " + dir.path("cut.hex") + ", line " + std::to_string(lines) +
             ": end of file expected! The end record is missing: the file may be cut short.\n",
         0},
        {"badtype.hex", "Job failed: load " + dir.path("badtype.hex") +
                            ": Unable to load file!\n    because: Read problems on file " +
                            dir.path("badtype.hex") + "!\n    because: " + dir.path("badtype.hex") +
                            ", line 3: record type 09 is not an Intel hex record type (00 to "
                            "05).\n"},
        {"checksum.hex", "because: " + dir.path("checksum.hex") +
                             ", line 3: checksum 0xBA computed, 0xB0 in the file\n"},
        {"missing.hex", "Job failed: load " + dir.path("missing.hex") +
                            ": Unable to load file!\n    because: Read problems on file " +
                            dir.path("missing.hex") + "!\n    because: Unable to open file"},
    };
    // The jobs that fail before Program run side by side (most of a job is its device search
    // waiting for answers), each from a folder of its own with its own settings; a job that
    // programs runs after them: the documents of jobs started in one second share their id,
    // and the one device would take their requests for one document's.
    std::vector<std::string> commands;
    for (const auto& c : cases) {
        const std::string folder = dir.path(std::string(c.image) + ".job");
        std::filesystem::create_directories(folder);
        for (const char* script : {"job.ksl", "connect.ksl"})
            kovtest::writeFile(folder + "/" + script, kovtest::readFile(dir.path(script)));
        commands.push_back(jobCommand(folder, true, false, false, "", "job.ksl", "", c.image));
    }
    std::vector<cRun> runs(commands.size(), cRun{-1, {}});
    std::vector<std::thread> threads;
    for (std::size_t j = 0; j < commands.size(); ++j) {
        if (cases[j].exitCode != 0)
            threads.emplace_back([&, j] { runs[j] = kovtest::runProgram(commands[j]); });
    }
    for (std::thread& t : threads)
        t.join();
    for (std::size_t j = 0; j < commands.size(); ++j) {
        if (cases[j].exitCode == 0)
            runs[j] = kovtest::runProgram(commands[j]);
    }
    for (std::size_t j = 0; j < commands.size(); ++j) {
        const auto& c = cases[j];
        const cRun& run = runs[j];
        SCOPED_TRACE(c.image);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.failure), std::string::npos) << run.output;
        if (c.exitCode != 0) {
            EXPECT_EQ(run.output.find("[job] program"), std::string::npos) << run.output;
        }
        EXPECT_EQ(run.output.find("Runtime Error"), std::string::npos) << run.output;
    }
}

TEST_F(cJobHostTest, AJobWithoutItsConnectStepRefusesTheDeviceThatHappensToBeCurrent) {
    std::string job = kovtest::readFile(dir.path("job.ksl"));
    const std::string connect = "#include \"connect.ksl\"\n";
    ASSERT_NE(job.find(connect), std::string::npos);
    kovtest::writeFile(dir.path("noconnect.ksl"), job.erase(job.find(connect), connect.size()));
    const cRun run = runJob(true, false, false, "", "noconnect.ksl");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(inOrder(run.output, {"[job] device: Demo \"\"", "Job failed: the current device is Demo",
                                     "not the device with serial N1 the job is for."}));
    EXPECT_EQ(run.output.find("[job] program"), std::string::npos) << run.output;
}

/// The job's serial step, three times in one document: each device fetches three blocks.
const char* const cSerialJob =
    "#include \"jobsettings.ksl\"\n"
    "KovInterface docs(\"DocumentManager\");\n"
    "string key = \"\";\n"
    "void fail(string why) {\n"
    "    if (key != \"\") docs.closeDocument(key);\n"
    "    exit(1, \"Job failed: \" + why);\n"
    "}\n"
    "string foundAt = \"\";\n"
    "#include \"connect.ksl\"\n"
    "key = docs.newDocumentByDevice(chipDescription);\n"
    "bool documentReady() {\n"
    "    Model made(\"DocMgr.\" + key + \".Job\");\n"
    "    if (!made.isModel()) return false;\n"
    "    return made.isModel(\"iChipSize\");\n"
    "}\n"
    "waitSteps = 0;\n"
    "while (!documentReady() && waitSteps < 1200) { pause(50); waitSteps = waitSteps + 1; }\n"
    "if (!documentReady()) fail(\"the document script did not start.\");\n"
    "Model job(\"DocMgr.\" + key + \".Job\");\n"
    "Model serialConfig(\"DocMgr.\" + key + \".externData.serialConfig.CSVConfig\");\n"
    "serialConfig.CSVFileName = serialFile;\n"
    "void serial() {\n"
    "    job.sState = \"\";\n"
    "    job.sAction = \"serial\";\n"
    "    waitSteps = 0;\n"
    "    string state = job.sState;\n"
    "    while (state != \"done\" && state != \"failed\" && waitSteps < 2400) {\n"
    "        pause(50); waitSteps = waitSteps + 1; state = job.sState;\n"
    "    }\n"
    "    string said = job.sMessage;\n"
    "    if (state != \"done\") fail(\"serial: \" + said);\n"
    "    print(\"[serial] \", said);\n"
    "}\n"
    "serial(); serial(); serial();\n"
    "docs.closeDocument(key);\n";

/// Runs jobs jobs at once, each a host with a demo device of its own, on one serial-number
/// file of 3 * jobs + 2 blocks; every block handed out must go to one device only and be
/// marked used in the file.
void runSerialJobsAtOnce(int jobs) {
    constexpr int cPerJob = 3;
    kovtest::cTempDir dir;
    std::string csv;
    const int blocks = jobs * cPerJob + 2;
    for (int b = 1; b <= blocks; ++b) {
        char line[64];
        std::snprintf(line, sizeof line, "%d, 0123AB%02X, 1000, 4, R\n", b, b);
        csv += line;
    }
    kovtest::writeFile(dir.path("serial.csv"), csv);
    std::vector<std::unique_ptr<kovtest::cDemoProcess>> devices;
    std::vector<std::string> commands;
    for (int j = 0; j < jobs; ++j) {
        const std::string serial = "N" + std::to_string(j + 1);
        devices.push_back(std::make_unique<kovtest::cDemoProcess>(
            serial, "Lab",
            std::vector<std::string>{"--bcp-port", "0", "--net-type", "vorta5p", "--mac",
                                     "02:4B:7E:F0:00:0" + std::to_string(j + 1), "--firmware",
                                     "4.10"}));
        const kovtest::cDemoProcess& device = *devices.back();
        ASSERT_FALSE(device.address.empty() || device.discovery.empty()) << serial;
        const std::string folder = "job" + std::to_string(j);
        const std::string own = dir.path(folder);
        std::filesystem::create_directories(own);
        kovtest::writeFile(own + "/connect.ksl",
                           kovtest::readFile(std::string(KOV_JOB_DIR) + "/connect.ksl"));
        kovtest::writeFile(own + "/serialjob.ksl", cSerialJob);
        std::string config = kovtest::readFile(std::string(KOV_JOB_DIR) + "/app.xml");
        const std::string port = "<sPort Type=\"UCString\"></sPort>";
        config.replace(config.find(port), port.size(),
                       "<sPort Type=\"UCString\">" +
                           device.address.substr(device.address.find(':') + 1) + "</sPort>");
        kovtest::writeFile(own + "/app.xml", config);
        kovtest::writeFile(own + "/jobsettings.ksl",
                           "string deviceRow = \"Lab (Vorta5-P)\";\n"
                           "string chipDescription = \"" + demoChip() + "\";\n"
                           "string serialFile = \"" + dir.path("serial.csv") + "\";\n");
        commands.push_back("cd '" + own + "' && KOV_UDPB_DESTINATION=" + device.discovery +
                           " KOV_UDPB_PORTS=9000=0,9001=0 '" + std::string(KOV_HOST) +
                           "' --script '" + own + "/serialjob.ksl' '" + own + "/app.xml'");
    }
    std::vector<cRun> runs(static_cast<std::size_t>(jobs), cRun{-1, {}});
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back([&, j] { runs[j] = kovtest::runProgram(commands[j]); });
    for (std::thread& t : threads)
        t.join();
    std::vector<std::string> handedOut;
    for (const cRun& run : runs) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        for (std::size_t at = run.output.find("[serial] "); at != std::string::npos;
             at = run.output.find("[serial] ", at + 1))
            handedOut.push_back(run.output.substr(at, run.output.find('\n', at) - at));
    }
    EXPECT_EQ(handedOut.size(), std::size_t(jobs * cPerJob));
    std::sort(handedOut.begin(), handedOut.end());
    EXPECT_EQ(std::adjacent_find(handedOut.begin(), handedOut.end()), handedOut.end())
        << "a serial number went to two devices: " << ::testing::PrintToString(handedOut);
    // The file: the first blocks used, each once, the last two untouched.
    std::string expected;
    for (int b = 1; b <= blocks; ++b) {
        char line[64];
        std::snprintf(line, sizeof line, "%d, 0123AB%02X, 1000, 4, R%s \n", b, b,
                      b <= jobs * cPerJob ? ", pu" : "");
        expected += line;
    }
    EXPECT_EQ(kovtest::readFile(dir.path("serial.csv")), expected);
}

TEST(cSerialJobsTest, TwoJobsOnOneSerialFileNeverShareANumber) { runSerialJobsAtOnce(2); }

TEST(cSerialJobsTest, EightJobsOnOneSerialFileNeverShareANumber) { runSerialJobsAtOnce(8); }

TEST(cDBRootTest, TheDocumentManagerAsksTheDeviceTreeForTheRootOfItsParameter) {
    // The chip database below the program folder by default; another folder by parameter.
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("open.ksl"),
                       "KovInterface docs(\"DocumentManager\");\n"
                       "print(\"opened \", docs.newDocumentByDevice(\"" + demoChip() + "\"));\n");
    std::string config = kovtest::readFile(std::string(KOV_JOB_DIR) + "/app.xml");
    const std::string root = "<DBRoot Type=\"UCString\">db</DBRoot>";
    const std::string check = "<CheckConsistency Type=\"Bool\">true</CheckConsistency>";
    ASSERT_NE(config.find(root), std::string::npos);
    ASSERT_NE(config.find(check), std::string::npos);
    std::string withoutParameters = config;
    withoutParameters.erase(withoutParameters.find(root), root.size());
    withoutParameters.erase(withoutParameters.find(check), check.size());
    kovtest::writeFile(dir.path("default.xml"), withoutParameters);
    kovtest::writeFile(dir.path("other.xml"),
                       std::string(config).replace(config.find(root), root.size(),
                                                   "<DBRoot Type=\"UCString\">" +
                                                       dir.path("db") + "</DBRoot>"));
    // Parameters without the database root make no device tree.
    kovtest::writeFile(dir.path("noroot.xml"),
                       std::string(config).erase(config.find(root), root.size()));
    const auto run = [&](const char* file) {
        return kovtest::runProgram("cd '" + dir.root() + "' && '" + std::string(KOV_HOST) +
                                   "' --script '" + dir.path("open.ksl") + "' '" + dir.path(file) +
                                   "'");
    };
    const cRun byDefault = run("default.xml");
    EXPECT_EQ(byDefault.exitCode, 0) << byDefault.output;
    EXPECT_NE(byDefault.output.find("opened document0"), std::string::npos) << byDefault.output;
    const cRun other = run("other.xml");
    EXPECT_EQ(other.exitCode, 1) << other.output;
    EXPECT_NE(other.output.find("is not below the database root \"" + dir.path("db")),
              std::string::npos)
        << other.output;
    const cRun noRoot = run("noroot.xml");
    EXPECT_EQ(noRoot.exitCode, 1) << noRoot.output;
    EXPECT_NE(noRoot.output.find("DBRoot"), std::string::npos) << noRoot.output;
    EXPECT_EQ(noRoot.output.find("opened document0"), std::string::npos) << noRoot.output;
}

/// Sends script, ended by NUL, to the remote-control server on 127.0.0.1:port, trying to
/// connect for up to 60 s, and returns what arrives until the server closes the connection
/// (at most 120 s).
std::string runRemoteScript(unsigned int port, const std::string& script) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    int fd = -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            break;
        ::close(fd);
        fd = -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (fd < 0)
        return "(no connection)";
    const std::string block = script + '\0';
    if (::send(fd, block.data(), block.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(block.size()))
        return "(not sent)";
    std::string replies;
    pollfd wait{fd, POLLIN, 0};
    char buffer[4096];
    while (::poll(&wait, 1, 120000) == 1) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        replies.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return replies;
}

TEST_F(cJobHostTest, ARemoteScriptDrivesTheJobThroughRemoteControl) {
    // The job's configuration with remote control on a free loopback port.
    const unsigned int port = freePort(SOCK_STREAM);
    ASSERT_NE(port, 0u);
    std::string config = kovtest::readFile(dir.path("app.xml"));
    const std::string end = "</Modules>";
    config.insert(config.find(end),
                  "<Component><FileName Type=\"UCString\">lcRemoteDesk</FileName>"
                  "<ModuleContext Type=\"AsciiString\">lcRemoteDesk</ModuleContext>"
                  "<ModuleParameter ContextType=\"ModuleSpecific\">"
                  "<Address Type=\"AsciiString\">127.0.0.1:" + std::to_string(port) +
                      "</Address></ModuleParameter>"
                      "<ModuleSettings ContextType=\"ModuleSpecific\"></ModuleSettings>"
                      "</Component>");
    kovtest::writeFile(dir.path("app.xml"), config);
    // The host connects the device and marks that in the model "Ctrl.jobReady" of the device
    // manager, then keeps running until the remote script's document has come and gone.
    kovtest::writeFile(dir.path("remotejob.ksl"),
                       "#include \"jobsettings.ksl\"\n"
                       "void fail(string why) { throw \"Job failed: \" + why; }\n"
                       "string foundAt = \"\";\n"
                       "#include \"connect.ksl\"\n"
                       "Model ready(\"EDMgr.Ctrl.jobReady\"); ready.create();\n"
                       "bool open() { Model d(\"DocMgr.document0\"); return d.isModel(); }\n"
                       "waitSteps = 0;\n"
                       "while (!open() && waitSteps < 1200) { pause(50); waitSteps = waitSteps + 1; }\n"
                       "while (open() && waitSteps < 2400) { pause(50); waitSteps = waitSteps + 1; }\n"
                       "if (open()) fail(\"the remote script left its document open.\");\n"
                       "print(\"[job] the remote script closed its document.\");\n");
    kovtest::writeFile(dir.path("remote.hex"), ":0400000001020304F2\n:00000001FF\n");
    cRun host{-1, {}};
    std::thread hostRun([&] {
        host = runJob(false, false, false, "", "remotejob.ksl", dir.path("app.xml"));
    });
    // Waits for the connected device, opens the document, loads an image, programs and prints
    // the state.
    const std::string replies = runRemoteScript(
        port,
        "bool deviceReady() { Model ready(\"ProgUnitMgr.Ctrl.jobReady\"); return ready.isModel(); }\n"
        "int w = 0;\n"
        "while (!deviceReady() && w < 1200) { pause(50); w = w + 1; }\n"
        "KovInterface docs(\"DocumentManager\");\n"
        "string key = docs.newDocumentByDevice(\"" + demoChip() + "\");\n"
        "bool started() {\n"
        "    Model job(\"DocMgr.\" + key + \".Job\");\n"
        "    if (!job.isModel()) return false;\n"
        "    return job.isModel(\"iChipSize\");\n"
        "}\n"
        "w = 0;\n"
        "while (!started() && w < 1200) { pause(50); w = w + 1; }\n"
        "Model job(\"DocMgr.\" + key + \".Job\");\n"
        "Model actionState(\"DocMgr.\" + key + \".VortaActionState\");\n"
        // An empty Flash is refused: the buffer's control loads an image first.
        "Model flashCtrl(\"DocMgr.\" + key + \".Buffer.FlashCtrl\");\n"
        "flashCtrl.loadFromFile = \"" + dir.path("remote.hex") + "\";\n"
        "job.sAction = \"program\";\n"
        "int state = actionState.iVrkState;\n"
        "w = 0;\n"
        "while (state != 2 && state != 3 && w < 1200) {\n"
        "    pause(50); w = w + 1; state = actionState.iVrkState;\n"
        "}\n"
        "print(state);\n"
        "docs.closeDocument(key);\n");
    hostRun.join();
    EXPECT_EQ(replies, "#10 2\n#00\n");
    EXPECT_EQ(host.exitCode, 0) << host.output;
    EXPECT_TRUE(inOrder(host.output, {"loading lcRemoteDesk", "[job] device connected.",
                                      "[job] the remote script closed its document.",
                                      "remotejob.ksl ended"}));
}

// A remote script whose client has gone is stopped: the headless host's CPU time stops
// growing after socat ends and after a client is killed, and the host says so.
TEST(cJobHostRemoteTest, ARemoteScriptWhoseClientIsGoneIsStopped) {
    kovtest::cTempDir dir;
    kovtest::writeFile(
        dir.path("remote-app.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<AppConfig><Global>"
        "<Version Type=\"AsciiString\">v1.0</Version></Global><StartUp><Modules>"
        "<CoreExtension><FileName Type=\"UCString\">KCENetSockets</FileName>"
        "<ModuleParameter ContextType=\"ModuleSpecific\"></ModuleParameter></CoreExtension>"
        "<Component><FileName Type=\"UCString\">lcJournal</FileName>"
        "<ModuleContext Type=\"AsciiString\">lcJournal</ModuleContext>"
        "<ModuleParameter ContextType=\"ModuleSpecific\"></ModuleParameter>"
        "<ModuleSettings ContextType=\"ModuleSpecific\"></ModuleSettings></Component>"
        "<Component><FileName Type=\"UCString\">lcRemoteDesk</FileName>"
        "<ModuleContext Type=\"AsciiString\">lcRemoteDesk</ModuleContext>"
        "<ModuleParameter ContextType=\"ModuleSpecific\">"
        "<Address Type=\"AsciiString\">127.0.0.1:0</Address></ModuleParameter>"
        "<ModuleSettings ContextType=\"ModuleSpecific\"></ModuleSettings></Component>"
        "</Modules></StartUp><Application ContextType=\"AppSpecific\"></Application>"
        "</AppConfig>\n");
    // Until it is ended below (timeout ends it at the latest).
    FILE* const host = ::popen(("cd '" + dir.root() + "' && timeout 300 '" + std::string(KOV_HOST) +
                                "' --debug-terminal '" + dir.path("remote-app.xml") + "' 2>'" +
                                dir.path("stderr.txt") + "' >/dev/null")
                                   .c_str(),
                               "r");
    ASSERT_NE(host, nullptr);
    const std::regex listening("Remote control listens on 127\\.0\\.0\\.1:([0-9]+)");
    std::smatch found;
    std::string err;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::regex_search(err, found, listening) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        err = kovtest::readFile(dir.path("stderr.txt"));
    }
    const pid_t pid = kovtest::processWith("/kovhost", dir.path("remote-app.xml"));
    if (!found.empty() && pid > 0) {
        const std::string port = found[1].str();
        kovtest::expectGoneClientsStopTheirScripts(pid, port, [&] {
            const std::string text = kovtest::readFile(dir.path("stderr.txt"));
            const std::regex line("Remote script from 127\\.0\\.0\\.1:[0-9]+ stopped: its "
                                  "client closed the connection\\.");
            return static_cast<int>(std::distance(
                std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()));
        });
        ::kill(pid, SIGTERM);
    }
    (void)::pclose(host);
    ASSERT_FALSE(found.empty()) << kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_GT(pid, 0);
}

} // namespace

// The Qt host's configuration given to the headless host: the step that needs the Qt host is
// named and kovqthost suggested.
TEST(cHeadlessHostTest, TheQtHostsConfigurationIsReferredToKovqthost) {
    const std::string host = KOV_HOST;
    const std::string bin = std::filesystem::path(host).parent_path().string();
    const cRun run = kovtest::runProgram("cd '" + bin + "' && '" + host + "' gui/app.xml");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::size_t step = run.output.find("\nkovhost: loading ");
    ASSERT_NE(step, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" failed: it needs a part of the Qt host (forms, windows) that the "
                              "headless host does not have; run this configuration with "
                              "kovqthost\n",
                              step),
              std::string::npos)
        << run.output;
}
