// Helpers of the script tools tests: a headless application whose view manager records the
// modal forms and lets the test act as the form, a log model that records what is written
// under each log kind, and a scripts folder.
#pragma once

#include "../kov_core/io/iotesthelpers.h"
#include "../kov_core/manualmainqueue.h"
#include "../mod_serialnumberprovider/serialtestapp.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sktest {

/// The running form: records the codes it is asked to close with.
class cClosingForm : public kmva::cDVFormBase {
public:
    void requestClose(unsigned int code) override { closes.push_back(code); }
    std::vector<unsigned int> closes;
};

/// Runs no form: records the file of each modal form, runs beforeShown, emits its shown
/// signal, then runs
/// duringForm (the test acting as the user, with the form's arguments) while the form counts
/// as running, and returns formResult.
class cFormViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    using kmva::cDVAbstractDataViewMgr::executeForm;
    explicit cFormViewMgr(kcs::cModuleMgr& mgr) : kmva::cDVAbstractDataViewMgr(mgr) {}

    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale&,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                             const kio::cSearchPaths*, tSigShown* shown) override {
        forms.push_back(file.ascii('?').c_str());
        if (running)
            *running = &form;
        if (beforeShown)
            beforeShown(args);
        if (shown)
            (*shown)();
        if (duringForm)
            duringForm(args);
        if (running)
            *running = nullptr;
        return formResult;
    }

    std::vector<std::string> forms;
    cClosingForm form;
    unsigned int formResult = 0;
    std::function<void(kmva::cDVDataViewArgList&)> beforeShown;
    std::function<void(kmva::cDVDataViewArgList&)> duringForm;
};

/// The node named name of the model bound to parameter in args.
inline kmva::cAbstractNodeUI& argNode(kmva::cDVDataViewArgList& args, const char* parameter,
                                      const char* name) {
    return args.findParameter(parameter).dm().findNode(name, kcs::cComponentAddr(0, 0));
}

/// The log model bound as the global argument "log": one message node per log kind, each
/// recording "<kind> <untranslated message>".
class cLog : public krmi::cConnectable {
public:
    using tMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;

    cLog() {
        for (tMessageNode* node : {&mMessage, &mError, &mDebug}) {
            mModel.addNode(*node);
            node->sigModelChanged().connect(krmi::slotCall(*this, &cLog::slt), 1);
        }
    }
    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] bool has(const std::string& entry) const {
        for (const std::string& e : entries)
            if (e == entry)
                return true;
        return false;
    }

    std::vector<std::string> entries;

private:
    piVoid slt(const kmva::cAbstractNodeUI& node) {
        const tMessageNode& kind = &node == &mError ? mError : &node == &mDebug ? mDebug : mMessage;
        kstd::cAsciiString text;
        kind.value().untranslated(text);
        entries.push_back(std::string(node.name().c_str()) + " " + text.c_str());
        return {};
    }

    kmva::cDMDataModel mModel{"log"};
    tMessageNode mMessage{"message"};
    tMessageNode mError{"error"};
    tMessageNode mDebug{"debug"};
};

/// The serial tests' headless application with the form-recording view manager in place of
/// its own and the log model bound as "log".
class cScriptKitTestApp : public serialtest::cSerialTestApp {
public:
    cScriptKitTestApp() : forms(componentMgr()) { global.setParameter("log", log.model()); }

    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return forms; }

    cLog log;
    cFormViewMgr forms;
};

/// A scripts folder in a fresh temporary folder.
class cScriptsDir {
public:
    /// Writes text to the file at the relative path, creating its folders.
    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path(dir.path(relative));
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    [[nodiscard]] std::string path(const std::string& relative) const { return dir.path(relative); }
    [[nodiscard]] std::string root() const { return dir.root(); }

    kovtest::cTempDir dir;
};

} // namespace sktest
