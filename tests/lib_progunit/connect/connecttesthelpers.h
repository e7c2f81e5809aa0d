// Test support of the connection manager: an application with a recording view manager and
// a locale, a host component, the recorded connect-script signals, and a run folder that
// holds the tests' connect scripts next to the installed ones and the build's plug-ins.
#pragma once

#include "../../kov_core/manualmainqueue.h"
#include "../../support/testpaths.h"
#include "../progunittestapp.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/clilocale.h"
#include "lib_progunit/lcprogunitmgm/cedconnectionmgr.h"
#include "lib_progunit/lcprogunitmgm/cinstallfolder.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kovtest {

/// A form that counts how often it was shown.
class cCountingForm : public kmva::cDVFormBase {
public:
    void showForm() override { ++shown; }
    unsigned int shown = 0;
};

/// A view manager that deploys counting forms and records the files asked for.
class cRecordingViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    explicit cRecordingViewMgr(kcs::cModuleMgr& mgr) : kmva::cDVAbstractDataViewMgr(mgr) {}
    using kmva::cDVAbstractDataViewMgr::deployUI;
    kstd::tSharedObject<kmva::cDVFormBase> deployUI(kcs::cAbstractComponent*,
                                                    const kucs::cString& file,
                                                    const kstd::cAsciiString& place,
                                                    kucs::cLILocale&, kmva::cDVDataViewArgList&,
                                                    const kio::cSearchPaths*, bool) override {
        deployed.push_back(text(file) + " at " + text(place));
        auto* form = new cCountingForm;
        last = form;
        return kstd::tSharedObject<kmva::cDVFormBase>(static_cast<kmva::cDVFormBase*>(form));
    }
    std::vector<std::string> deployed;
    cCountingForm* last = nullptr;
};

/// The application of the connect tests: a recording view manager and a locale.
class cConnectTestApp : public cProgUnitTestApp {
public:
    cConnectTestApp() : viewMgr(componentMgr()) {}
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return viewMgr; }
    [[nodiscard]] kucs::cLILocale& liLocale() override { return mLocale; }

    cRecordingViewMgr viewMgr;

private:
    kucs::cLILocale mLocale;
};

/// The component the connect scripts run for; records the three connect-script signals as
/// "success 1", "progress 1 40 text", "error 1 message".
class cConnectHost : public kcs::cAbstractComponent, public cEDConnectScriptSignals {
public:
    explicit cConnectHost(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {
        moduleInfo().setName("ConnectHost");
    }
    void emitConnectScriptSuccess(std::uint64_t id) override {
        events.push_back("success " + std::to_string(id));
    }
    void emitConnectScriptProgress(std::uint64_t id, std::uint64_t progress,
                                   const kucs::cString& message) override {
        events.push_back("progress " + std::to_string(id) + " " + std::to_string(progress) + " " +
                         text(message));
    }
    void emitConnectScriptError(std::uint64_t id, const kucs::cString& message) override {
        events.push_back("error " + std::to_string(id) + " " + text(message));
    }
    std::vector<std::string> events;
};

/// A fresh folder, the installation folder while it lives: "progUnits/connectScripts/"
/// with the installed connect scripts, and "lib" pointing at the build's plug-in folders.
class cRunFolder {
public:
    cRunFolder() {
        namespace fs = std::filesystem;
        char pattern[] = "/tmp/kovconnectXXXXXX";
        mPath = ::mkdtemp(pattern);
        const fs::path program(KOV_PROGRAM_DIR);
        fs::create_directories(mPath / "progUnits" / "connectScripts");
        for (const auto& entry : fs::directory_iterator(program / "progUnits" / "connectScripts"))
            fs::copy_file(entry.path(), mPath / "progUnits" / "connectScripts" / entry.path().filename());
        fs::create_directory_symlink(program / "lib", mPath / "lib");
        kedm::setInstallFolder(kucs::cString(mPath.c_str()));
    }
    ~cRunFolder() {
        kedm::setInstallFolder(kucs::cString());
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    cRunFolder(const cRunFolder&) = delete;
    cRunFolder& operator=(const cRunFolder&) = delete;

    /// Writes a connect script of that name.
    void script(const std::string& name, const std::string& content) const {
        std::ofstream(mPath / "progUnits" / "connectScripts" / name) << content;
    }

private:
    std::filesystem::path mPath;
};

/// A connection manager on a host component of the test application, run in a run folder;
/// counts sigAllScriptsFinished and collects the errors thrown out of the main queue.
class cConnectMgrFixture : public testing::Test, public krmi::cConnectable {
protected:
    cConnectMgrFixture() {
        host = new cConnectHost(app.componentMgr());
        app.componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(host),
                                        kcs::cComponentAddr());
        manager = std::make_unique<cEDConnectionMgr>(*host, *host, ctrl);
        manager->sigAllScriptsFinished.connect(
            krmi::slotCall(*this, &cConnectMgrFixture::sltAllFinished), 1);
    }
    ~cConnectMgrFixture() override {
        manager.reset();
        process();
    }

    piVoid sltAllFinished() {
        ++allFinished;
        return {};
    }
    /// Three passes of the main queue.
    void process() {
        for (int i = 0; i < 3; ++i) {
            try {
                queue.process();
            } catch (const kstd::cAbstractException& e) {
                thrown.push_back(chainText(e));
            }
        }
    }

    cManualMainQueue queue;
    cRunFolder folder;
    cConnectTestApp app;
    kmva::cDMDataModel ctrl{"Ctrl"};
    cConnectHost* host = nullptr;
    std::unique_ptr<cEDConnectionMgr> manager;
    unsigned int allFinished = 0;
    std::vector<std::string> thrown;
};

} // namespace kovtest
