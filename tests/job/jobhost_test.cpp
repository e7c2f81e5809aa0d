// The programming job from the headless host: kovhost runs job.ksl against a demo device
// process. The hex file read back equals the one programmed (srec_cmp), the host exits 0 and
// lcJournal shows the action states; a chip byte corrupted behind the host's back makes
// verify end in state 3 and the job fail with a clear message.
#include "../kov_core/io/iotesthelpers.h"
#include "../lib_progunit/demodevice/demotesthelpers.h"
#include "demodevice/plugin/cdemoprogunit.h"
#include "kov_core/sa/cserializebinary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cRun = kovtest::cProgramRun;

/// A demo device process, a temporary folder with the job, its settings and the input file.
class cJobHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
        kovtest::writeFile(dir.path("job.ksl"), kovtest::readFile(KOV_JOB_DIR "/job.ksl"));
        // Two blocks with a gap, at 0x100 and 0x20000.
        const cRun made = kovtest::runProgram(
            "srec_cat -generate 0x100 0x4100 -repeat-string 'Demo chip job ' -generate 0x20000 "
            "0x20400 -constant 0x5A -o '" + dir.path("in.hex") + "' -intel");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }

    /// Runs the job with the actions given, in the program folder.
    cRun runJob(bool program, bool verify, bool read) {
        const auto flag = [](bool on) { return on ? "true" : "false"; };
        kovtest::writeFile(dir.path("jobsettings.ksl"),
                           "string demoAddress = \"" + device.address + "\";\n"
                           "string chipDescription = \"" KOV_PROGRAM_DIR
                           "/db/Demo/dn.DemoChip/DemoChip.ksl\";\n"
                           "string hexIn = \"" + dir.path("in.hex") + "\";\n"
                           "string hexOut = \"" + dir.path("out.hex") + "\";\n"
                           "bool doProgram = " + flag(program) + "; bool doVerify = " +
                               flag(verify) + "; bool doRead = " + flag(read) + ";\n");
        return kovtest::runProgram("cd '" KOV_PROGRAM_DIR "' && '" KOV_HOST "' --script '" +
                                   dir.path("job.ksl") + "' '" KOV_JOB_DIR "/app.xml'");
    }

    kovtest::cDemoProcess device{"J1", "job"};
    kovtest::cTempDir dir;
};

TEST_F(cJobHostTest, ProgramsVerifiesAndReadsBackWhatItWasGiven) {
    const cRun run = runJob(true, true, true);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("job.ksl ended"), std::string::npos) << run.output;
    const cRun compared = kovtest::runProgram("srec_cmp '" + dir.path("in.hex") + "' -intel '" +
                                              dir.path("out.hex") + "' -intel");
    EXPECT_EQ(compared.exitCode, 0) << compared.output;
}

TEST_F(cJobHostTest, ACorruptedChipByteFailsVerifyWithAClearMessage) {
    ASSERT_EQ(runJob(true, false, false).exitCode, 0);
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
    EXPECT_NE(run.output.find("Job failed: verify ended \"failed\": Verify failed at 0x00001234"),
              std::string::npos)
        << run.output;
}

} // namespace
