// The Qt host program end to end: its command line is the headless host's, the script runs
// once loading has ended, exceptions of event handlers end the run by their kind, the
// XML-Config extension is found below the program's folder, failed steps follow the error
// option; under Xvfb a deployed dialog is shown and closed with real input.
#include "../gui/guitest.h"
#include "../gui/hostprocess.h"
#include "../support/textorder.h"
#include "apptesthelpers.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace kq4apptest;

using kovtest::inOrder;

std::string quoted(const std::string& path) { return "'" + path + "'"; }

/// The test component with its parameters (XML) as the application component "panel".
cModule panel(const std::string& parameters) {
    return {"AppComponent", "KQ4TestComponent", "panel", "DirectUI", parameters};
}

/// Runs the Qt host with args (a shell word list) in dir.
cRun runQtHost(const kovtest::cTempDir& dir, const std::string& args) {
    return runSplit(dir, quoted(KOV_QTHOST) + " " + args);
}

TEST(cKovQtHostTest, ListsTheOptionsOfTheHeadlessHost) {
    kovtest::cTempDir dir;
    const cRun qt = runQtHost(dir, "--help");
    const cRun headless = runSplit(dir, quoted(KOV_HOST) + " --help");
    EXPECT_EQ(qt.exitCode, 0);
    EXPECT_EQ(qt.out.rfind("Usage: kovqthost [options] <application configuration file>", 0), 0U)
        << qt.out;
    // The same lines after the usage line.
    EXPECT_EQ(qt.out.substr(qt.out.find('\n')), headless.out.substr(headless.out.find('\n')));
    const cRun bad = runQtHost(dir, "--bogus a.xml");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("kovqthost: Unknown option \"--bogus\"!"), std::string::npos) << bad.err;
}

TEST(cKovQtHostTest, RunsItsScriptOnceLoadingHasEnded) {
    kovtest::cTempDir dir;
    writeText(dir.path("app.xml"), configXml({panel("")}, uiParameters({"p:panel/PanelModel"})));
    struct cCase {
        const char* script;
        int exitCode;
        std::vector<std::string> out;
        std::vector<std::string> err;
    };
    const cCase cases[] = {
        // The graphical application with its component and argument, and the script's folder
        // for includes.
        {"#include \"part.ksl\"\n"
         "if (!appHasUI() || !kcHasComponent(\"panel\") || !isValidParameter(\"p\") ||\n"
         "    fromInclude != 3) throw \"wrong\";\n"
         "print(\"the script ran\");",
         0,
         {"[100%] started", "the script ran", "kovqthost: script ", "job.ksl ended",
          "kovqthost: the application quit"},
         {}},
        {"throw \"The job failed\";",
         1,
         {"[100%] started", "kovqthost: giving up"},
         {"kovqthost: script ", "job.ksl failed: ", "The job failed"}},
    };
    writeText(dir.path("part.ksl"), "int fromInclude = 3;");
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.script);
        writeText(dir.path("job.ksl"), c.script);
        const cRun run = runQtHost(dir, "--script " + quoted(dir.path("job.ksl")) + " " +
                                            quoted(dir.path("app.xml")));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_TRUE(inOrder(run.out, c.out));
        EXPECT_TRUE(inOrder(run.err, c.err));
    }
}

TEST(cKovQtHostTest, AScriptThatOutlivesTheApplicationNamesTheWorkThatQuitIt) {
    kovtest::cTempDir dir;
    // The example's timer quits the application after three ticks; the script still waits.
    writeText(dir.path("job.ksl"), "pause(20000);");
    const cRun run = runQtHost(dir, "--script " + quoted(dir.path("job.ksl")) + " " +
                                        quoted(KOV_HOST_EXAMPLE));
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_TRUE(inOrder(run.out, {"DemoTimer: tick 3 of 3", "kovqthost: giving up"})) << run.out;
    EXPECT_TRUE(inOrder(run.err, {"kovqthost: the work \"DemoTimer\" quit the application before "
                                  "the script " + dir.path("job.ksl") + " had ended"}))
        << run.err;
}

TEST(cKovQtHostTest, ExceptionsOfEventHandlersEndTheRunByTheirKind) {
    kovtest::cTempDir dir;
    struct cCase {
        const char* kind;
        int exitCode;
        std::vector<std::string> out;
        std::vector<std::string> err;
        const char* absent; ///< must not be in the output
    };
    const cCase cases[] = {
        {"int",
         0,
         {"[100%] started", "KQ4TestComponent: still running", "kovqthost: the application quit"},
         {"!!!! Int exception!: 5 / interpreted as errno: Input/output error"},
         "Closing application"},
        {"charp",
         1,
         {"[100%] started", "kovqthost: giving up"},
         {"!!!! const char* exception caught: test failure",
          "Closing application after fatal error.\n"},
         "still running"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.kind);
        writeText(
            dir.path("app.xml"),
            configXml({panel(std::string("<Throw Type=\"AsciiString\">") + c.kind + "</Throw>")},
                      ""));
        const cRun run = runQtHost(dir, quoted(dir.path("app.xml")));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_TRUE(inOrder(run.out, c.out));
        EXPECT_TRUE(inOrder(run.err, c.err));
        EXPECT_EQ((run.out + run.err).find(c.absent), std::string::npos) << run.out << run.err;
    }
}

TEST(cKovQtHostTest, AnExceptionNothingCatchesPrintsTheBannerAndTheStackTrace) {
    kovtest::cTempDir dir;
    writeText(dir.path("app.xml"),
              configXml({panel("<Throw Type=\"AsciiString\">terminate</Throw>")}, ""));
    const cRun run = runQtHost(dir, quoted(dir.path("app.xml")));
    // Ended by the run time (abort: the shell's 128 + SIGABRT), not by an exit.
    EXPECT_EQ(run.exitCode, 134) << run.out << run.err;
    EXPECT_TRUE(inOrder(
        run.err, {"    ***************************************************",
                  "    ** Fatal Application Error (uncaught exception)  **",
                  "    *  (Detected by cKQ4Application)                  *",
                  "    (The stack trace below may help to track down the problem...)", "main"}));
    EXPECT_EQ(run.out.find("still running"), std::string::npos) << run.out;
}

TEST(cKovQtHostTest, FindsTheXmlConfigExtensionBelowItsFolder) {
    kovtest::cTempDir dir;
    namespace fs = std::filesystem;
    const fs::path extension = fs::path(KOV_XMLCONFIG_EXTENSION).parent_path() / "CoreExtensions" /
                               fs::path(KOV_XMLCONFIG_EXTENSION).filename();
    ASSERT_TRUE(fs::exists(extension)) << extension;
    writeText(dir.path("app.xml"), configXml({}, ""));
    writeText(dir.path("end.ksl"), "print(\"loaded\");");
    struct cCase {
        const char* name;
        const char* link; ///< where the extension is linked below the copy's folder, if any
        int exitCode;
        const char* text;
    };
    const cCase cases[] = {
        {"beside the folder", "../lib/CoreExtensions", 0, "loaded"},
        {"inside the folder", "lib/CoreExtensions", 0, "loaded"},
        {"nowhere", nullptr, 1,
         "kovqthost: error: Unable to find XML-Config extension (KCESAXmlSettings)!"},
    };
    int n = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of the program two folders deep, so that neither place exists by chance.
        const fs::path folder = fs::path(dir.path("copy" + std::to_string(n++))) / "a" / "bin";
        fs::create_directories(folder);
        fs::copy_file(KOV_QTHOST, folder / "kovqthost");
        if (c.link != nullptr) {
            fs::create_directories(folder / c.link);
            fs::create_symlink(extension, folder / c.link / extension.filename());
        }
        const cRun run =
            runSplit(dir, quoted((folder / "kovqthost").string()) + " --script " +
                              quoted(dir.path("end.ksl")) + " " + quoted(dir.path("app.xml")));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_NE((run.out + run.err).find(c.text), std::string::npos) << run.out << run.err;
    }
}

TEST(cKovQtHostTest, FailedStepsFollowTheErrorOption) {
    kovtest::cTempDir dir;
    writeText(dir.path("app.xml"),
              configXml({{"Component", "NoSuchComponentLibrary", "missing", "", ""}}, ""));
    writeText(dir.path("end.ksl"), "print(\"loaded\");");
    const std::string files = quoted(dir.path("app.xml"));
    struct cCase {
        const char* options;
        int exitCode;
        std::vector<std::string> err;
    };
    const cCase cases[] = {
        // One line names the failed step and its error and ends by saying it was skipped.
        {"--on-error=skip",
         0,
         {"kovqthost: loading NoSuchComponentLibrary failed: ", "NoSuchComponentLibrary",
          "; the step was skipped\n"}},
        {"", 1, {"Problem while loading application!", "NoSuchComponentLibrary"}},
        {"--on-error retry --retries 2",
         1,
         {"kovqthost: error: ", "NoSuchComponentLibrary", "retrying the step",
          "kovqthost: error: ", "retrying the step", "Problem while loading application!"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.options);
        const cRun run = runQtHost(dir, std::string(c.options) + " --script " +
                                            quoted(dir.path("end.ksl")) + " " + files);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_TRUE(inOrder(run.err, c.err));
        EXPECT_EQ(run.err.find("skipping"), std::string::npos) << run.err;
        if (c.exitCode == 0) {
            EXPECT_EQ(run.err.find("kovqthost: error: "), std::string::npos) << run.err;
        }
        EXPECT_TRUE(inOrder(run.out, {c.exitCode == 0 ? "loaded" : "[  0%] loading",
                                      c.exitCode == 0 ? "the application quit" : "giving up"}));
    }
}

using cKovQtHostXvfb = cAppTest;

TEST_F(cKovQtHostXvfb, ShowsTheDeployedDialogAndRunsOnAfterItIsClosed) {
    kovtest::cTempDir dir;
    writeText(dir.path("app.xml"),
              configXml({panel("<Place Type=\"AsciiString\">testPlace</Place>"
                               "<QuitOnClose Type=\"Bool\">true</QuitOnClose>"),
                         {"AppComponent", "KovTestLeaf", "", "KMVAView", ""}},
                        uiRootPath() + uiDeploy("greeting.xui", "testPlace")));
    // The host runs beside the test (at most a minute); its output is read once it has ended.
    const std::string errFile = dir.path("stderr.txt");
    FILE* const host = ::popen(("timeout 60 " + quoted(KOV_QTHOST) + " " +
                                quoted(dir.path("app.xml")) + " 2>" + quoted(errFile))
                                   .c_str(),
                               "r");
    ASSERT_NE(host, nullptr);
    const std::string window = kovqttest::findWindowMatching("^Greeting$", 30);
    bool shot = false;
    if (!window.empty()) {
        const QImage image = QGuiApplication::primaryScreen()
                                 ->grabWindow(static_cast<WId>(std::stoull(window)))
                                 .toImage();
        shot = kovqttest::saveScreenshot(image, "kovqthost-deployed-dialog");
        // Real input: Escape in the focused window closes it.
        (void)kovqttest::hostShell("xdotool windowfocus --sync " + window + " key Escape");
    }
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, host) != nullptr)
        out += buffer;
    const int status = ::pclose(host);
    ASSERT_FALSE(window.empty()) << out << readText(errFile);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out << readText(errFile);
    // Closed, yet running until the component quits.
    EXPECT_TRUE(
        inOrder(out, {"[100%] started", "KQ4TestComponent: place closed",
                      "KQ4TestComponent: still running", "kovqthost: the application quit"}));
}

} // namespace

TEST_F(cKovQtHostXvfb, TheWindowTitleIsTheTranslatedKey) {
    kovtest::cTempDir dir;
    writeText(dir.path("app.xml"), configXml({}, ""));
    // The host runs until the test has looked and ends it (at most a minute).
    writeText(dir.path("wait.ksl"), "pause(60000);");
    struct cCase {
        const char* options;
        const char* title; ///< the window's name, as an xdotool pattern
    };
    const cCase cases[] = {
        {"", "^Quillon$"},
        {"--title '$KTR$Quillon'", "^Quillon$"},
        {"--title '$KTR$HG Main'", "^HG Main$"},
        {"--title=Plain", "^Plain$"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.options);
        // The first line is the process id of timeout, which passes a termination on.
        FILE* const host = ::popen(("echo $$; exec timeout 60 " + quoted(KOV_QTHOST) + " " +
                                    c.options + " --script " + quoted(dir.path("wait.ksl")) + " " +
                                    quoted(dir.path("app.xml")) + " 2>/dev/null")
                                       .c_str(),
                                   "r");
        ASSERT_NE(host, nullptr);
        char line[512] = {};
        const std::string pid =
            std::fgets(line, sizeof line, host) != nullptr ? std::to_string(std::atoi(line)) : "";
        const std::string window = kovqttest::findWindowMatching(c.title, 30);
        const std::string names =
            kovqttest::hostShell("xdotool search --onlyvisible --name . getwindowname %@");
        if (!pid.empty())
            (void)kovqttest::hostShell("kill " + pid);
        while (std::fgets(line, sizeof line, host) != nullptr) {
        }
        ::pclose(host);
        EXPECT_FALSE(window.empty()) << "windows: " << names;
    }
}
