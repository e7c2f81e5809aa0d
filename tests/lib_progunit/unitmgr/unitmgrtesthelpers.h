// Helpers of the device manager tests: a headless application whose view manager records
// the forms it is asked to run and ends them with a chosen code, in-process device
// components of a chosen type, and a working folder with device scripts.
#pragma once

#include "../../kov_app/headlesstestapp.h"
#include "../../kov_core/debugcapture.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kov_core/manualmainqueue.h"
#include "../../support/testpaths.h"
#include "../progunittesthelpers.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/ucs/clilocale.h"
#include "lib_progunit/lcprogunitmgm/ccomponent.h"
#include "lib_progunit/lcprogunitmgm/cinstallfolder.h"
#include "lib_progunit/lcprogunitmgm/cprogunititem.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kovtest {

/// A deployed form that shows nothing.
class cQuietForm : public kmva::cDVFormBase {
public:
    void showForm() override {}
};

/// Runs no form: records "<file> <model bound to Ctrl>" for each modal form and returns
/// formResult; duringForm, when set, runs as the form's nested loop would. Deployed forms
/// are recorded by file name and do nothing.
class cRecordingFormViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    using kmva::cDVAbstractDataViewMgr::deployUI;
    using kmva::cDVAbstractDataViewMgr::executeForm;
    explicit cRecordingFormViewMgr(kcs::cModuleMgr& mgr) : kmva::cDVAbstractDataViewMgr(mgr) {}

    kstd::tSharedObject<kmva::cDVFormBase>
    deployUI(kcs::cAbstractComponent*, const kucs::cString& file, const kstd::cAsciiString&,
             kucs::cLILocale&, kmva::cDVDataViewArgList&, const kio::cSearchPaths*, bool) override {
        deployed.push_back(text(file));
        return kstd::tSharedObject<kmva::cDVFormBase>(new cQuietForm);
    }

    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale&,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase**,
                             const kio::cSearchPaths*, tSigShown*) override {
        const kmva::cDVDataViewArgList::cArgument* ctrl = args.tryFindParameter("Ctrl");
        const kmva::cDMDataModel* model = ctrl ? ctrl->hasDM() : nullptr;
        forms.push_back(text(file) + " " + (model ? text(model->name()) : std::string("-")));
        if (duringForm)
            duringForm();
        return formResult;
    }

    std::vector<std::string> forms;
    std::vector<std::string> deployed;
    unsigned int formResult = 0;
    std::function<void()> duringForm;
};

/// A headless application with the recording view manager; records the exceptions
/// reported on its exception signal (texts of the chain joined by " / ").
class cUnitMgrTestApp : public kovtest::tHeadlessTestApp<cRecordingFormViewMgr> {
public:
    cUnitMgrTestApp() {
        sigException.connect(krmi::slotCall(*this, &cUnitMgrTestApp::sltException), 1);
    }
    /// Components go while the view manager and the arguments they use still stand.
    ~cUnitMgrTestApp() override { componentMgr().removeAllComponentsNow(); }

    std::vector<std::string> reported;

private:
    piVoid sltException(const kstd::cAbstractException& e) {
        reported.push_back(chainText(e));
        return {};
    }
};

/// A component that provides the device side of a recording device of the given type.
class cTestDeviceComponent : public kcs::cAbstractComponent {
public:
    cTestDeviceComponent(kcs::cModuleMgr& mgr, const char* type, const char* serial = "1")
        : kcs::cAbstractComponent(mgr) {
        moduleInfo().setName("TestDevice");
        device.type = type;
        device.serial = serial;
        addInterface(device);
    }
    ~cTestDeviceComponent() override { removeInterface(device); }

    cRecordingDevice device;
};

/// The installation folder of a test: a fresh folder with "progUnits/Demo/device.ksl" from the
/// installation data and an empty plug-in folder "lib/edPlugins"; the program's folder is the
/// installation folder again at the end.
class cScriptFolder {
public:
    cScriptFolder() {
        std::filesystem::create_directories(dir.path("progUnits/Demo"));
        std::filesystem::create_directories(dir.path("lib/edPlugins"));
        std::filesystem::copy_file(std::string(KOV_UNITMGR_DATA) + "/progUnits/Demo/device.ksl",
                                   dir.path("progUnits/Demo/device.ksl"));
        kedm::setInstallFolder(kucs::cString(dir.root().c_str()));
    }
    cScriptFolder(const cScriptFolder&) = delete;
    cScriptFolder& operator=(const cScriptFolder&) = delete;
    ~cScriptFolder() { kedm::setInstallFolder(kucs::cString()); }

    /// Writes text as the device script of the folder name.
    void addScript(const std::string& folder, const std::string& text) {
        std::filesystem::create_directories(dir.path("progUnits/" + folder));
        std::ofstream(dir.path("progUnits/" + folder + "/device.ksl")) << text;
    }

    /// Copies the installed device script of the folder name into the folder.
    void addInstalledScript(const std::string& folder) {
        std::filesystem::create_directories(dir.path("progUnits/" + folder));
        std::filesystem::copy_file(std::string(KOV_UNITMGR_DATA) + "/progUnits/" + folder +
                                       "/device.ksl",
                                   dir.path("progUnits/" + folder + "/device.ksl"));
    }

    /// Copies the installed connect script name into the folder.
    void addConnectScript(const std::string& name) {
        std::filesystem::create_directories(dir.path("progUnits/connectScripts"));
        std::filesystem::copy_file(std::string(KOV_UNITMGR_DATA) + "/progUnits/connectScripts/" +
                                       name,
                                   dir.path("progUnits/connectScripts/" + name));
    }

    /// Makes "lib" of the folder the program folder's "lib", where connect scripts load
    /// plug-ins from.
    void linkPlugins() {
        std::filesystem::remove_all(dir.path("lib"));
        std::filesystem::create_directory_symlink(std::string(KOV_UNITMGR_DATA) + "/lib",
                                                  dir.path("lib"));
    }


    cTempDir dir;
};

/// The display names held by a "ProgUnitList" value.
inline std::vector<std::string> listNames(const cByteArray& value) {
    std::vector<std::string> names;
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(value, 0)};
    while (!d.eoc()) {
        kucs::cString name;
        d.load(name);
        names.push_back(text(name));
    }
    return names;
}

} // namespace kovtest
