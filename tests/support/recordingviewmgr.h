// kovtest::cRecordingViewMgr: the data-view manager of tests without a GUI. It records every
// form it is asked to deploy or run, keeps deployed forms alive as a toolkit does while they
// are shown, and ends modal forms with the codes a test chooses.
#pragma once

#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kovtest {

/// A form the manager built. Records what its users do to it; requestClose records the code
/// and emits sigCloseRequested, as a toolkit form does before it goes.
class cRecordedForm : public kmva::cDVFormBase {
public:
    explicit cRecordedForm(std::string name) : file(std::move(name)) {}

    void showForm() override { ++showCount; }
    void requestClose(unsigned int code) override;

    /// The form file; "<reader>" for a form handed over opened, "std:<n>" for a standard
    /// dialog.
    const std::string file;
    /// Calls of showForm.
    unsigned int showCount = 0;
    /// The codes of requestClose, in order.
    std::vector<unsigned int> closeCodes;
};

/// One deployUI or deployStdDialog call.
struct cDeployment {
    std::string file;
    std::string place;
    bool show = false;
    /// Whether a component was named as the owner.
    bool owned = false;
    /// The arguments as "name=model" (set) or "name" (unset), in list order.
    std::vector<std::string> arguments;
    /// The form, held by the manager until clearDeployed().
    cRecordedForm* form = nullptr;
};

/// One finished modal run (executeForm or executeStdDialog).
struct cModalRun {
    std::string file;
    /// As cDeployment::arguments, taken when the run started.
    std::vector<std::string> arguments;
    /// The code the run returned.
    unsigned int result = 0;
};

/// A modal form while it runs: what duringForm receives.
struct cRunningForm {
    const std::string& file;
    /// The run's argument list; valid during the run only.
    kmva::cDVDataViewArgList& args;
    /// The running form; requestClose on it chooses the run's result.
    cRecordedForm& form;
};

/// Runs no toolkit. Deployments and runs are recorded in order. A modal run sets the
/// caller's running-form pointer, emits the shown signal, calls duringForm (the nested loop
/// of a real run) and returns the first code requested on the running form, else the code
/// answer() chose for that file, else defaultResult. A form that does not exist (see
/// formExists) makes executeForm and deployUI throw kstd::cRuntimeException "Form file
/// "<file>" not found!" and records nothing. The two-argument executeForm with a bare model
/// keeps the base behaviour (not implemented). Owns the deployed forms; borrows the module
/// manager. Main work queue only.
class cRecordingViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    using kmva::cDVAbstractDataViewMgr::deployUI;
    using kmva::cDVAbstractDataViewMgr::executeForm;

    explicit cRecordingViewMgr(kcs::cModuleMgr& mgr);
    ~cRecordingViewMgr() override;

    /// Every later run of file returns code unless its form requests another one.
    void answer(const std::string& file, unsigned int code) { mAnswers[file] = code; }
    /// Forms are files below dir from now on: formExists looks there. Empty: every form
    /// not marked missing exists.
    void setFormsRoot(const std::string& dir) { mFormsRoot = dir; }
    /// file does not exist from now on (without a forms root).
    void markMissing(const std::string& file) { mMissing.insert(file); }
    /// Drops the manager's hold on every deployed form; the records stay.
    void clearDeployed();
    /// Deletes the form of deployment index at once, whoever else holds it, as a toolkit
    /// deletes a form whose window was closed; its record stays with a null form.
    void destroyDeployed(std::size_t index);

    /// Whether file is found: below the forms root when one is set, else unless marked
    /// missing.
    [[nodiscard]] bool formExists(const kucs::cString& file) override;
    unsigned int executeForm(ksa::cAbstractDeserializer& form, kucs::cLILocale& locale,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                             const kio::cSearchPaths* paths, tSigShown* shown) override;
    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale& locale,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                             const kio::cSearchPaths* paths, tSigShown* shown) override;
    unsigned int executeStdDialog(unsigned int dialog, kucs::cLILocale& locale,
                                  kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                                  const kio::cSearchPaths* paths, tSigShown* shown) override;
    kstd::tSharedObject<kmva::cDVFormBase>
    deployUI(kcs::cAbstractComponent* owner, const kucs::cString& file,
             const kstd::cAsciiString& place, kucs::cLILocale& locale,
             kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths, bool show) override;
    kstd::tSharedObject<kmva::cDVFormBase>
    deployUI(kcs::cAbstractComponent* owner, ksa::cAbstractDeserializer& form,
             const kstd::cAsciiString& place, kucs::cLILocale& locale,
             kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths, bool show) override;
    kstd::tSharedObject<kmva::cDVFormBase>
    deployStdDialog(unsigned int dialog, const kstd::cAsciiString& place, kucs::cLILocale& locale,
                    kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths) override;

    /// The files of the modal runs, in order.
    [[nodiscard]] std::vector<std::string> runFiles() const;
    /// The files of the deployments, in order.
    [[nodiscard]] std::vector<std::string> deployedFiles() const;

    std::vector<cModalRun> runs;
    std::vector<cDeployment> deployed;
    /// The result of a run that neither its form nor answer() chose.
    unsigned int defaultResult = 0;
    /// Called while a modal form runs.
    std::function<void(cRunningForm&)> duringForm;

private:
    unsigned int run(const std::string& file, kmva::cDVDataViewArgList& args,
                     kmva::cDVFormBase** running, tSigShown* shown);
    kstd::tSharedObject<kmva::cDVFormBase> keep(kcs::cAbstractComponent* owner,
                                                const std::string& file,
                                                const kstd::cAsciiString& place,
                                                kmva::cDVDataViewArgList& args, bool show);
    /// Throws when file does not exist.
    void requireForm(const kucs::cString& file);

    std::map<std::string, unsigned int> mAnswers;
    std::set<std::string> mMissing;
    std::string mFormsRoot;
    std::vector<kstd::tSharedObject<kmva::cDVFormBase>> mHeld;
};

/// The arguments of list as cDeployment::arguments shows them.
[[nodiscard]] std::vector<std::string> argumentTexts(const kmva::cDVDataViewArgList& list);

} // namespace kovtest
