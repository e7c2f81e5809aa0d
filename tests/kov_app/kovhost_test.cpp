// End-to-end tests of the headless host program: the example configuration runs to its end
// with its progress, failed steps follow the error option, the command line is checked.
#include "../kov_core/io/iotesthelpers.h"
#include "../support/specialfiles.h"
#include "../support/testpaths.h"
#include "../support/textorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <gtest/gtest.h>
#include <regex>
#include <vector>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

using cRun = kovtest::cProgramRun;

/// Runs the host with args (a shell word list) and collects its output.
cRun runHost(const std::string& args) {
    return kovtest::runProgram("'" + std::string(KOV_HOST) + "' " + args);
}

/// Runs the host with script, written as dir's "job.ksl", on dir's "app.xml".
cRun runScript(const kovtest::cTempDir& dir, const char* script) {
    kovtest::writeFile(dir.path("job.ksl"), script);
    return runHost("--script '" + dir.path("job.ksl") + "' '" + dir.path("app.xml") + "'");
}

/// A script, the exit code the host must end with and parts its output must hold in order.
struct cScriptCase {
    const char* script;
    int exitCode;
    std::vector<std::string> output;
};

using kovtest::inOrder;

std::string example() {
    std::ifstream file(KOV_HOST_EXAMPLE);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The example without the timer, which would quit the application by itself.
std::string exampleWithoutTimer() {
    std::string config = example();
    const std::size_t timer = config.find("<Component>", config.find("KovDemoEcho"));
    config.erase(timer, config.find("</Component>", timer) + 12 - timer);
    return config;
}

TEST(cKovHostTest, RunsTheExampleConfigurationToItsEnd) {
    const cRun run = runHost("'" + std::string(KOV_HOST_EXAMPLE) + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Three modules: 11 steps.
    EXPECT_TRUE(
        inOrder(run.output,
                {"[  0%] loading KCENetSockets", "[  9%] loading KovDemoEcho",
                 "[ 18%] loading KovDemoTimer", "[ 27%] configuring application",
                 "[ 45%] configuring KovDemoEcho", "[ 54%] configuring KovDemoTimer",
                 "[ 72%] applying KovDemoEcho", "DemoEcho greeter: Hello from the headless host!",
                 "[ 81%] applying KovDemoTimer", "[100%] started", "DemoTimer: tick 3 of 3",
                 "kovhost: the application quit"}));
    EXPECT_EQ(run.output.find("skipped"), std::string::npos) << run.output;
}

/// The lines of text that are tagged debug lines ("<source>:<line>: ...").
std::vector<std::string> debugLines(const std::string& text) {
    static const std::regex tagged("^[A-Za-z0-9_.]+:[0-9]+: .*$");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, tagged))
            lines.push_back(line);
    return lines;
}

TEST(cKovHostTest, DebugOutputGoesToALogFileOfTheRunOrToTheTerminalWhenAsked) {
    kovtest::cTempDir dir;
    const std::string config = "'" + std::string(KOV_HOST_EXAMPLE) + "'";
    // A new file in the temporary folder, named at the start.
    cRun run = kovtest::runProgram("TMPDIR='" + dir.root() + "' '" + KOV_HOST + "' " + config);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::regex notice("^kovhost: debug output in (" + dir.root() +
                            "/kovhost-debug-[0-9]{8}-[0-9]{6}-[A-Za-z0-9]{6}\\.log)\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.output, match, notice)) << run.output;
    const std::string log = kovtest::readFile(match[1].str());
    EXPECT_FALSE(debugLines(log).empty()) << log;
    EXPECT_TRUE(debugLines(run.output).empty()) << run.output;
    EXPECT_TRUE(inOrder(run.output, {"[100%] started", "kovhost: the application quit"}));

    // A file of the caller's.
    run = runHost("--debug-log '" + dir.path("my.log") + "' " + config);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.rfind("kovhost: debug output in " + dir.path("my.log") + "\n", 0), 0u)
        << run.output;
    EXPECT_FALSE(debugLines(kovtest::readFile(dir.path("my.log"))).empty());
    EXPECT_TRUE(debugLines(run.output).empty()) << run.output;

    // A log that stops taking lines (a full disk; here a file size limit): told once on the
    // terminal, and the run goes on.
    run = kovtest::runProgram("bash -c 'ulimit -f 0; trap \"\" XFSZ; exec \"$0\" \"$@\"' '" +
                              std::string(KOV_HOST) + "' --debug-log '" + dir.path("full.log") +
                              "' " + config);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string told = "kovhost: cannot write the debug log " + dir.path("full.log") +
                             ": File too large; debug lines are lost\n";
    const std::size_t at = run.output.find(told);
    EXPECT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(told, at + 1), std::string::npos) << run.output;
    EXPECT_TRUE(inOrder(run.output, {"[100%] started", "kovhost: the application quit"}));

    // The terminal: no file.
    run = runHost("--debug-terminal " + config);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("debug output in"), std::string::npos) << run.output;
    EXPECT_FALSE(debugLines(run.output).empty()) << run.output;

    // A log that cannot be written ends the run before it starts; errors reach the terminal.
    run = runHost("--debug-log '" + dir.path("none/x.log") + "' " + config);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("kovhost: error: cannot write the debug log " +
                              dir.path("none/x.log") + ": No such file or directory"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("[  0%]"), std::string::npos) << run.output;
    // A device, or a link to another user's file, is refused as a log and stays as it was (a
    // FIFO too; it is left out here, as an unfixed host would wait in the open for ever).
    std::vector<kovtest::cSpecialCase> noFifos;
    for (const kovtest::cSpecialCase& c : kovtest::cRefusedSaveTargets)
        if (c.kind != kovtest::cSpecialKind::Fifo && c.kind != kovtest::cSpecialKind::LinkToFifo)
            noFifos.push_back(c);
    const std::string special = dir.path("special.log");
    kovtest::expectSavesRefused(
        special,
        [&](const kovtest::cSpecialCase&) {
            run = runHost("--debug-log '" + special + "' " + config);
            EXPECT_EQ(run.exitCode, 1) << run.output;
            EXPECT_NE(
                run.output.find("kovhost: error: cannot write the debug log " + special + ": "),
                std::string::npos)
                << run.output;
        },
        noFifos);
    run = runHost("--debug-log '" + dir.path("my.log") + "' '" + dir.path("missing.xml") + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("kovhost: error: "), std::string::npos) << run.output;
}

// A configuration, a script with its include and the debug log in a folder whose name is
// not ASCII, named relative to it, in every locale a user may have.
TEST(cKovHostTest, FilesInAFolderWithANonAsciiNameInEveryLocale) {
    kovtest::cTempDir dir;
    const std::string folder = kovtest::cNonAsciiFolder;
    std::filesystem::create_directory(dir.path(folder));
    kovtest::writeFile(dir.path(folder + "/app.xml"), exampleWithoutTimer());
    kovtest::writeFile(dir.path(folder + "/teil.ksl"), "int x = 0;\n");
    kovtest::writeFile(dir.path(folder + "/job.ksl"), "#include \"teil.ksl\"\nint y = 1 / x;\n");
    for (const char* locale : kovtest::cUserLocales) {
        SCOPED_TRACE(locale);
        std::filesystem::remove(dir.path(folder + "/dbg.log"));
        const cRun run = kovtest::runProgram(
            "cd '" + dir.root() + "' && " + locale + " '" + KOV_HOST + "' --debug-log " +
            folder + "/dbg.log --script " + folder + "/job.ksl " + folder + "/app.xml");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(inOrder(run.output,
                            {"kovhost: debug output in " + folder + "/dbg.log\n",
                             "kovhost: configuration " + folder + "/app.xml\n", "[100%] started",
                             "kovhost: script " + folder + "/job.ksl failed: ",
                             "Division by zero"}))
            << run.output;
        EXPECT_FALSE(debugLines(kovtest::readFile(dir.path(folder + "/dbg.log"))).empty());
    }
}

TEST(cKovHostTest, FailedStepsFollowTheErrorOption) {
    // The example with an application component in front, which this host cannot create.
    std::string config = example();
    const std::string modules = "<Modules>";
    config.insert(config.find(modules) + modules.size(),
                  "<AppComponent><FileName Type=\"UCString\">Window</FileName>"
                  "<Type Type=\"AsciiString\">DirectUI</Type></AppComponent>");
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("app.xml"), config);
    const std::string file = "'" + dir.path("app.xml") + "'";

    struct cCase {
        const char* options;
        int exitCode;
        std::vector<std::string> output;
        const char* absent; ///< must not be in the output
    };
    const cCase cases[] = {
        // A run that skipped a step still succeeds, and says at its end what it skipped.
        // The failure is one line that names the step and ends by saying it was skipped.
        {"--on-error=skip",
         0,
         {"[  0%] loading Window", "\nkovhost: loading Window failed: ",
          "Call of an unconnected signal", "; the step was skipped\n",
          "[  7%] loading KCENetSockets", "[100%] started", "DemoTimer: tick 3 of 3",
          "kovhost: 1 step was skipped:\n    loading Window: ", "Call of an unconnected signal",
          "the application quit"},
         "kovhost: error: "},
        {"",
         1,
         {"[  0%] loading Window", "Call of an unconnected signal", "giving up"},
         "skipping"},
        // Without a user interface there is nobody to ask: as abort.
        {"--on-error ask",
         1,
         {"[  0%] loading Window", "Call of an unconnected signal", "giving up"},
         "skipping"},
        {"--on-error retry --retries 2",
         1,
         {"Call of an unconnected signal", "retrying the step", "[  0%] loading Window",
          "Call of an unconnected signal", "retrying the step", "[  0%] loading Window",
          "Call of an unconnected signal", "giving up"},
         "skipping"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.options);
        const cRun run = runHost(std::string(c.options) + " " + file);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE(inOrder(run.output, c.output));
        EXPECT_EQ(run.output.find(c.absent), std::string::npos) << run.output;
        if (c.exitCode != 0) {
            EXPECT_EQ(run.output.find("skipped:"), std::string::npos) << run.output;
        }
    }
}

TEST(cKovHostTest, RunsAScriptOnceLoadingHasEndedAndQuitsWithItsResult) {
    const std::string config = exampleWithoutTimer();
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("app.xml"), config);
    kovtest::writeFile(dir.path("part.ksl"), "int fromInclude = 3;");

    const cScriptCase cases[] = {
        // Both bindings and the script's folder for includes.
        {"#include \"part.ksl\"\n"
         "if (!kcHasComponent(\"echo\") || fromInclude != 3 || appHasUI()) throw \"wrong\";\n"
         "KovInterface echo(\"echo\");",
         0,
         {"[100%] started", "kovhost: script ", "job.ksl ended", "the application quit"}},
        {"throw \"The job failed at verify\";",
         1,
         {"[100%] started", "job.ksl failed: ", "The job failed at verify", "giving up"}},
        {"noSuchFunction();", 1, {"job.ksl failed: ", "giving up"}},
    };
    for (const cScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        const cRun run = runScript(dir, c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE(inOrder(run.output, c.output));
    }
    // The job's configuration: the log, the device manager and the document manager.
    kovtest::writeFile(dir.path("job.ksl"),
                       "if (!kcHasComponent(\"lcJournal\") || !kcHasComponent(\"DocumentManager\") ||\n"
                       "    !kcHasComponent(\"ProgUnitManagement\")) throw \"missing\";\n"
                       "KovInterface docs(\"DocumentManager\");\n"
                       "KovInterface units(\"ProgUnitManagement\");");
    // In the program's folder, where the device manager finds its scripts.
    const cRun job = kovtest::runProgram(
        "cd \"$(dirname '" + std::string(KOV_HOST) + "')\" && '" + std::string(KOV_HOST) +
        "' --script '" + dir.path("job.ksl") + "' '" + std::string(KOV_HOST_JOB) + "'");
    EXPECT_EQ(job.exitCode, 0) << job.output;
    EXPECT_TRUE(inOrder(job.output, {"loading lcJournal", "loading lcUnitMgr", "loading lcDocHub",
                                     "[100%] started", "job.ksl ended", "the application quit"}));

    // The script's values stay within the option's memory.
    kovtest::writeFile(dir.path("job.ksl"),
                       "string s = \"ab\"; string[] a; while (true) { s += s; a.append(s); }");
    const cRun bounded = runHost("--script-memory 1 --script '" + dir.path("job.ksl") + "' '" +
                                 dir.path("app.xml") + "'");
    EXPECT_EQ(bounded.exitCode, 1) << bounded.output;
    EXPECT_TRUE(inOrder(bounded.output, {"job.ksl failed: ",
                                         "of all values together exceeds the limit 1048576!"}))
        << bounded.output;

    // The example's timer quits the application while the script still runs.
    kovtest::writeFile(dir.path("timed.xml"), example());
    kovtest::writeFile(dir.path("job.ksl"), "while (true) { }");
    const cRun quit = runHost("--script '" + dir.path("job.ksl") + "' '" + dir.path("timed.xml") + "'");
    EXPECT_EQ(quit.exitCode, 1) << quit.output;
    EXPECT_TRUE(inOrder(quit.output, {"DemoTimer: tick 3 of 3",
                                      "kovhost: the work \"DemoTimer\" quit the application "
                                      "before the script " + dir.path("job.ksl") + " had ended",
                                      "kovhost: giving up"}))
        << quit.output;

    const cRun missing = runHost("--script=/nonexistent/job.ksl '" + dir.path("app.xml") + "'");
    // Said before a component is loaded.
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("Unable to run the script \"/nonexistent/job.ksl\"!"),
              std::string::npos)
        << missing.output;
    EXPECT_EQ(missing.output.find("loading"), std::string::npos) << missing.output;
}

TEST(cKovHostTest, AScriptEndsItsRunWithItsOwnWordsAndFormatsWhatAJobReports) {
    const std::string config = exampleWithoutTimer();
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("app.xml"), config);

    const cScriptCase cases[] = {
        // exit: the message once, as written, and nothing of the script after it; no try
        // statement of the script takes it.
        {"try { exit(1, \"Job failed: no device.\"); } catch (string e) { print(\"caught\"); }\n"
         "print(\"not reached\");",
         1,
         {"[100%] started", "Job failed: no device.", "the script ended with exit code 1"}},
        {"exit(5, \"five\");", 5, {"five", "kovhost: the script ended with exit code 5"}},
        // A code no process can end with ends the run with 1.
        {"exit(300);", 1, {"kovhost: the script ended with exit code 1"}},
        {"exit(0, \"All done.\"); print(\"not reached\");", 0,
         {"All done.", "the application quit"}},
        // failurePrefix stands before an error's whole chain.
        {"failurePrefix(\"Job failed: load: \");\nmappedBytes(\"Nowhere.Buffer\");", 1,
         {"Job failed: load: mappedBytes: there is no node \"Nowhere.Buffer\"!", "giving up"}},
        {"print(hex(255, 4), \" \", hex(0x08000100, 8), \" \", msecs() >= 0);", 0,
         {"0x00FF 0x08000100 1", "the application quit"}},
    };
    for (const cScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        const cRun run = runScript(dir, c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE(inOrder(run.output, c.output));
        for (const char* absent : {"not reached", "caught", "Runtime Error", "job.ksl failed"})
            EXPECT_EQ(run.output.find(absent), std::string::npos) << absent << "\n" << run.output;
    }
}

TEST(cKovHostTest, ChecksItsCommandLine) {
    struct cCase {
        const char* args;
        int exitCode;
        const char* output;
        const char* absent = nullptr; // must not occur in the output
    };
    const cCase cases[] = {
        // Each value option shows exactly one argument.
        {"--help", 0, "--on-error <action>", "[...]"},
        {"--help", 0, "--retries <count>"},
        {"--help", 0, "--script <file>"},
        {"--help", 0, "--script-memory <MiB>"},
        {"--script-memory x a.xml", 2, "Invalid value \"x\" for option \"--script-memory\""},
        {"--script-memory 1048577 a.xml", 2,
         "Invalid value \"1048577\" for option \"--script-memory\""},
        {"--script a.ksl --script b.ksl a.xml", 2, "Option \"--script\" is given more than once!"},
        {"-h", 0, "Usage: kovhost [options] <application configuration file>"},
        {"", 2, "Exactly one application configuration file is required, 0 given!"},
        {"a.xml b.xml", 2, "Exactly one application configuration file is required, 2 given!"},
        {"--bogus a.xml", 2, "Unknown option \"--bogus\"!"},
        {"--on-error=later a.xml", 2, "Invalid value \"later\" for option \"--on-error\""},
        {"--on-error later a.xml", 2, "Invalid value \"later\" for option \"--on-error\""},
        {"--retries=-1 a.xml", 2, "Invalid value \"-1\" for option \"--retries\""},
        {"--announce-timeout=x a.xml", 2, "Invalid value \"x\" for option \"--announce-timeout\""},
        {"--announce-timeout x a.xml", 2, "Invalid value \"x\" for option \"--announce-timeout\""},
        // Both spellings of a value; the words after it name the configuration.
        {"--on-error skip --retries 2 --announce-timeout 5 /nonexistent/app.xml", 1,
         "Unable to open file \"/nonexistent/app.xml\"!"},
        {"/nonexistent/app.xml --on-error=skip --retries 2", 1,
         "Unable to open file \"/nonexistent/app.xml\"!"},
        {"--on-error skip", 2, "Exactly one application configuration file is required, 0 given!"},
        {"--on-error skip a.xml b.xml", 2,
         "Exactly one application configuration file is required, 2 given!"},
        {"a.xml --retries 2 b.xml", 2,
         "Exactly one application configuration file is required, 2 given!"},
        {"a.xml --on-error", 2, "Too few arguments for parameter \"--on-error\"!"},
        {"--on-error=skip --on-error retry a.xml", 2,
         "Option \"--on-error\" is given more than once!"},
        {"/nonexistent/app.xml", 1, "Unable to open file \"/nonexistent/app.xml\"!"},
        // The Qt host's window options, which the headless host reads and ignores.
        {"--help", 0, "--exit-on-close <answer>"},
        {"--mode tabs a.xml", 2, "Invalid value \"tabs\" for option \"--mode\""},
        {"--exit-on-close=maybe a.xml", 2,
         "Invalid value \"maybe\" for option \"--exit-on-close\""},
        {"--title 'a\tb' a.xml", 2, "for option \"--title\""},
        {"--mode sdi --exit-on-close no --title '$KTR$Lab' /nonexistent/app.xml", 1,
         "Unable to open file \"/nonexistent/app.xml\"!"},
        {"--mode=mdi --mode sdi a.xml", 2, "Option \"--mode\" is given more than once!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.args);
        const cRun run = runHost(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
        if (c.absent != nullptr) {
            EXPECT_EQ(run.output.find(c.absent), std::string::npos) << run.output;
        }
    }
}

// The help lists the options by what they concern, each group sorted by name, every option
// once.
TEST(cKovHostTest, HelpListsTheOptionsGroupedAndSorted) {
    const cRun run = runHost("--help");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::vector<std::string>> groups = {
        {"General:", "--help", "--version"},
        {"Start-up:", "--announce-timeout", "--on-error", "--retries"},
        {"Script:", "--script <file>", "--script-memory"},
        {"Debug output:", "--debug-log", "--debug-terminal"},
        {"Qt host (kovhost ignores them):", "--exit-on-close", "--mode", "--title"},
    };
    std::size_t at = 0;
    for (const auto& group : groups) {
        for (const std::string& item : group) {
            SCOPED_TRACE(item);
            const std::size_t found = run.output.find(item, at);
            ASSERT_NE(found, std::string::npos) << run.output;
            at = found + item.size();
        }
    }
    for (const char* option : {"--retries", "--announce-timeout", "--on-error", "--title"}) {
        const std::string text = run.output;
        const std::size_t first = text.find(std::string(option) + " ");
        EXPECT_EQ(text.find(std::string(option) + " ", first + 1), std::string::npos) << option;
    }
}

} // namespace
