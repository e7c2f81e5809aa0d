// The Qt host on its GUI configuration for the Tools menu tests: the configuration with the
// test's own scripts folder, the host started with a script of the test and ended by its
// process id when the test leaves it running.
#pragma once

#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../support/testpaths.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>

namespace kovtoolstest {

/// KSL lines that make the file logger write the log into the file at path.
inline std::string logFileScript(const std::string& path) {
    return "Model files(\"lcFileJournal\");\nfiles.setFilename = \"" + path +
           "\";\nfiles.enable = true;\n";
}

/// Presses key (xdotool's name) in window, which gets the focus first.
inline void keyIn(const std::string& window, const std::string& key) {
    (void)kovqttest::hostShell("xdotool windowfocus --sync " + window + " key --clearmodifiers " +
                               key);
}

/// Runs input (an xdotool command line) and waits (at most 30 s) until the menu it opens has
/// painted; its id, or empty when none comes.
inline std::string popupOf(const std::string& input) {
    const std::string menu = kovqttest::windowOpenedBy(kovqttest::hostMenu(),
                                                       [&] { (void)kovqttest::hostShell(input); });
    return menu.empty() || kovqttest::stillPicture(menu).isNull() ? std::string() : menu;
}

/// kovqthost on a copy of the GUI configuration (in dir) whose scripts folder is
/// dir/scripts (the installed one without ownScripts) and whose settings file is
/// dir/kovqthost-settings.xml, with dir/<script> as its script; its standard output is read
/// through out. environment ("env ..." or empty) is the host's locale.
class cToolsHost {
public:
    cToolsHost(const kovtest::cTempDir& dir, const std::string& script,
               const std::string& rootForm = {}, const std::string& environment = {},
               bool ownScripts = true)
        : mDir(dir) {
        const std::string program = KOV_QTHOST;
        const std::string bin = program.substr(0, program.rfind('/'));
        std::string config = kovtest::readFile(bin + "/gui/app.xml");
        // The scripts folder and the settings file lie below the program's folder: the test's
        // own ones keep two runs at once apart.
        const std::pair<std::string, std::string> own[] = {
            {"<ScriptsPath Type=\"UCString\">", "scripts"},
            {"<SettingsFileName Type=\"UCString\">", "kovqthost-settings.xml"}};
        for (const auto& [label, name] : own) {
            if (!ownScripts && name == "scripts")
                continue;
            const std::size_t at = config.find(label + name + "<");
            if (at == std::string::npos) {
                ADD_FAILURE() << "the GUI configuration has no " << label << name;
                return;
            }
            config.replace(at + label.size(), name.size(), dir.path(name));
        }
        if (!rootForm.empty()) {
            const std::size_t end = config.rfind("</uiDeploy>");
            if (end == std::string::npos) {
                ADD_FAILURE() << "the GUI configuration deploys no forms";
                return;
            }
            config.insert(end, "<Deploy ContextType=\"Deploy\"><Form Type=\"UCString\">" +
                                   rootForm +
                                   "</Form><Target Type=\"AsciiString\">/</Target></Deploy>");
        }
        kovtest::writeFile(dir.path("app.xml"), config);
        // The shell reports its id and becomes the host.
        mPipe = ::popen(("cd '" + bin + "' && echo \"pid $$\" && XDG_CONFIG_HOME='" +
                         dir.path("config") + "' exec " + environment + " timeout 300 ./kovqthost " +
                         "--debug-terminal " +
                         "--script '" + dir.path(script) + "' '" + dir.path("app.xml") + "' 2>'" +
                         dir.path("stderr.txt") + "'")
                            .c_str(),
                        "r");
        if (mPipe == nullptr) {
            ADD_FAILURE() << "the host did not start";
            return;
        }
        out = std::make_unique<kovqttest::cHostOutput>(mPipe);
        const std::string line = out->waitForLine("pid ");
        if (!line.empty())
            mPid = static_cast<pid_t>(std::stol(line.substr(4)));
    }
    cToolsHost(const cToolsHost&) = delete;
    cToolsHost& operator=(const cToolsHost&) = delete;
    /// A host still running is ended by its id.
    ~cToolsHost() {
        if (mPipe == nullptr)
            return;
        if (mPid > 0)
            (void)::kill(mPid, SIGTERM);
        (void)::pclose(mPipe);
    }

    /// Whether the host printed a line holding marker.
    bool started(const std::string& marker) { return out && out->waitFor(marker); }
    /// Waits until the host has ended; its wait status.
    int end() {
        if (mPipe == nullptr)
            return -1;
        (void)out->waitFor("the application quit");
        const int status = ::pclose(mPipe);
        mPipe = nullptr;
        return status;
    }
    /// Opens the form designer once the host's script printed marker: Tools, its sub-menu
    /// "&Form designer", its entry "&Open the form designer...", each key waiting for the menu
    /// it goes to; the screenshot shot shows the sub-menu. The editor's window id, or empty
    /// (with a failure naming the step) when a step's window does not come.
    std::string openFormDesigner(const std::string& marker, const std::string& shot) {
        if (!started(marker)) {
            ADD_FAILURE() << "the host's script did not start: " << report();
            return {};
        }
        const std::string window = kovqttest::findWindowMatching("^Quillon$", 30);
        if (window.empty() || !kovqttest::noHostPopup()) {
            ADD_FAILURE() << "no main window titled \"Quillon\" without popups: " << report();
            return {};
        }
        if (popupOf("xdotool windowfocus --sync " + window + " key --clearmodifiers alt+t")
                .empty() ||
            popupOf("xdotool key --clearmodifiers f").empty()) {
            ADD_FAILURE() << "no Tools menu with its \"Form designer\" sub-menu: " << report();
            return {};
        }
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), shot));
        (void)kovqttest::hostShell("xdotool key --clearmodifiers o");
        const std::string editor =
            kovqttest::findWindow("Form designer \\(untitled\\)", 30);
        if (editor.empty() || !kovqttest::noHostPopup()) {
            ADD_FAILURE() << "no window titled \"Form designer (untitled)\": "
                          << report();
            return {};
        }
        return editor;
    }
    /// What the host printed so far, for failure messages.
    std::string report() const {
        return (out ? out->text : std::string()) + kovtest::readFile(mDir.path("stderr.txt"));
    }

    std::unique_ptr<kovqttest::cHostOutput> out;

private:
    const kovtest::cTempDir& mDir;
    FILE* mPipe = nullptr;
    pid_t mPid = -1;
};

} // namespace kovtoolstest
