// kovtest::cRecordingViewMgr: recording deployments and modal runs, and choosing their codes.
#include "recordingviewmgr.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <filesystem>

namespace kovtest {

namespace {

std::string ascii(const kucs::cString& s) {
    const kstd::cAsciiString a = s.ascii('?');
    return a.c_str();
}

/// Clears the caller's running-form pointer when the run ends, also by an exception.
class cRunningGuard {
public:
    cRunningGuard(kmva::cDVFormBase** running, kmva::cDVFormBase& form) : mRunning(running) {
        if (mRunning)
            *mRunning = &form;
    }
    cRunningGuard(const cRunningGuard&) = delete;
    cRunningGuard& operator=(const cRunningGuard&) = delete;
    ~cRunningGuard() {
        if (mRunning)
            *mRunning = nullptr;
    }

private:
    kmva::cDVFormBase** mRunning;
};

} // namespace

void cRecordedForm::requestClose(unsigned int code) {
    closeCodes.push_back(code);
    kmva::cDVFormBase::requestClose(code);
}

std::vector<std::string> argumentTexts(const kmva::cDVDataViewArgList& list) {
    std::vector<std::string> out;
    for (const kmva::cDVDataViewArgList::cArgument* argument : list.arguments()) {
        std::string entry = argument->parameterName().c_str();
        if (argument->isSet()) {
            const kmva::cDMDataModel* model = argument->hasDM();
            entry += "=";
            entry += model ? model->name().c_str() : argument->modelName().c_str();
        }
        out.push_back(std::move(entry));
    }
    return out;
}

cRecordingViewMgr::cRecordingViewMgr(kcs::cModuleMgr& mgr) : kmva::cDVAbstractDataViewMgr(mgr) {}

cRecordingViewMgr::~cRecordingViewMgr() = default;

void cRecordingViewMgr::clearDeployed() { mHeld.clear(); }

void cRecordingViewMgr::destroyDeployed(std::size_t index) {
    for (kstd::tSharedObject<kmva::cDVFormBase>& held : mHeld) {
        if (held.get() == deployed.at(index).form) {
            held.invalidateObject();
            break;
        }
    }
    deployed.at(index).form = nullptr;
}

bool cRecordingViewMgr::formExists(const kucs::cString& file) {
    const std::string name = ascii(file);
    if (!mFormsRoot.empty())
        return std::filesystem::is_regular_file(std::filesystem::path(mFormsRoot) / name);
    return mMissing.count(name) == 0;
}

void cRecordingViewMgr::requireForm(const kucs::cString& file) {
    if (formExists(file))
        return;
    kucs::cLIMessage message;
    message << "$KTR$Form file \"%file%\" not found!" << file;
    throw kstd::cRuntimeException(message, __FILE__, __LINE__);
}

unsigned int cRecordingViewMgr::executeForm(ksa::cAbstractDeserializer&, kucs::cLILocale&,
                                            kmva::cDVDataViewArgList& args,
                                            kmva::cDVFormBase** running, const kio::cSearchPaths*,
                                            tSigShown* shown) {
    return run("<reader>", args, running, shown);
}

unsigned int cRecordingViewMgr::executeForm(const kucs::cString& file, kucs::cLILocale&,
                                            kmva::cDVDataViewArgList& args,
                                            kmva::cDVFormBase** running, const kio::cSearchPaths*,
                                            tSigShown* shown) {
    requireForm(file);
    return run(ascii(file), args, running, shown);
}

unsigned int cRecordingViewMgr::executeStdDialog(unsigned int dialog, kucs::cLILocale&,
                                                 kmva::cDVDataViewArgList& args,
                                                 kmva::cDVFormBase** running,
                                                 const kio::cSearchPaths*, tSigShown* shown) {
    return run("std:" + std::to_string(dialog), args, running, shown);
}

kstd::tSharedObject<kmva::cDVFormBase>
cRecordingViewMgr::deployUI(kcs::cAbstractComponent* owner, const kucs::cString& file,
                            const kstd::cAsciiString& place, kucs::cLILocale&,
                            kmva::cDVDataViewArgList& args, const kio::cSearchPaths*, bool show) {
    requireForm(file);
    return keep(owner, ascii(file), place, args, show);
}

kstd::tSharedObject<kmva::cDVFormBase>
cRecordingViewMgr::deployUI(kcs::cAbstractComponent* owner, ksa::cAbstractDeserializer&,
                            const kstd::cAsciiString& place, kucs::cLILocale&,
                            kmva::cDVDataViewArgList& args, const kio::cSearchPaths*, bool show) {
    return keep(owner, "<reader>", place, args, show);
}

kstd::tSharedObject<kmva::cDVFormBase>
cRecordingViewMgr::deployStdDialog(unsigned int dialog, const kstd::cAsciiString& place,
                                   kucs::cLILocale&, kmva::cDVDataViewArgList& args,
                                   const kio::cSearchPaths*) {
    return keep(nullptr, "std:" + std::to_string(dialog), place, args, true);
}

std::vector<std::string> cRecordingViewMgr::runFiles() const {
    std::vector<std::string> out;
    for (const cModalRun& r : runs)
        out.push_back(r.file);
    return out;
}

std::vector<std::string> cRecordingViewMgr::deployedFiles() const {
    std::vector<std::string> out;
    for (const cDeployment& d : deployed)
        out.push_back(d.file);
    return out;
}

unsigned int cRecordingViewMgr::run(const std::string& file, kmva::cDVDataViewArgList& args,
                                    kmva::cDVFormBase** running, tSigShown* shown) {
    cModalRun record{file, argumentTexts(args), 0};
    cRecordedForm form(file);
    {
        const cRunningGuard guard(running, form);
        if (shown)
            (*shown)();
        if (duringForm) {
            cRunningForm now{file, args, form};
            duringForm(now);
        }
    }
    if (!form.closeCodes.empty()) {
        record.result = form.closeCodes.front();
    } else {
        const auto chosen = mAnswers.find(file);
        record.result = chosen != mAnswers.end() ? chosen->second : defaultResult;
    }
    runs.push_back(record);
    return record.result;
}

kstd::tSharedObject<kmva::cDVFormBase> cRecordingViewMgr::keep(kcs::cAbstractComponent* owner,
                                                               const std::string& file,
                                                               const kstd::cAsciiString& place,
                                                               kmva::cDVDataViewArgList& args,
                                                               bool show) {
    auto* form = new cRecordedForm(file);
    kstd::tSharedObject<kmva::cDVFormBase> handle{static_cast<kmva::cDVFormBase*>(form)};
    deployed.push_back(
        cDeployment{file, place.c_str(), show, owner != nullptr, argumentTexts(args), form});
    mHeld.push_back(handle);
    return handle;
}

} // namespace kovtest
