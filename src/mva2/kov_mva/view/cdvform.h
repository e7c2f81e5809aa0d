// kmva::cDVForm: the handle through which programs use a form. It remembers what to show (a
// form file or a standard dialog), its arguments and title, deploys or runs it through the
// application's data-view manager and records whether and with which code it closed.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tarray.h"

#include <memory>

namespace kstd {
class cAsciiString;
}
namespace kucs {
class cLIMessage;
class cString;
} // namespace kucs

namespace kmva {

class cDMDataModel;
class cDVDataViewArgList;
class cDVFormBase;

/// A form handle. Owns its implementation: what to show, the title, the deployed form
/// (shared with the toolkit layer), the argument list it made (if any) and empty search
/// paths. Until the first setParameter or setParameters it uses the application's global
/// argument list (borrowed; the application must outlive the handle). Needs the
/// application object of kpi::system() from construction on. Form file names are relative
/// to the forms root; absolute names and names that climb out with ".." are refused.
/// Destroying the handle does not close a deployed form. Not copyable. Main work queue
/// only; a modal exec runs other work (also calls on this handle) in a nested loop.
class cDVForm {
public:
    /// Handed to the manager as "shown" by exec; the handle's first slot applies the title.
    /// Invocation behaviour 1.
    krmi::localSignal0<piVoid> sigShown;

    /// Nothing to show, not closed, close code 0, the global argument list in use.
    /// Without an application object kstd::cBugException "No application object set!".
    cDVForm();
    cDVForm(const cDVForm&) = delete;
    cDVForm& operator=(const cDVForm&) = delete;
    /// Drops the implementation; a deployed form stays open.
    ~cDVForm();

    /// Shows the form file file from now on (opened by deploy or exec). An absolute name
    /// or one whose ".." segments climb above it raises kstd::cRuntimeException "Form file
    /// "<file>" lies outside the forms root and the search paths!" and changes nothing.
    void loadFromFile(const kucs::cString& file);
    /// Shows the standard dialog number dialog from now on (0: a form file again).
    void loadStdDialog(unsigned int dialog);

    /// Deploys the form at place through the manager (deployUI or deployStdDialog), closing
    /// a previously deployed form with code 2 first; applies the title and listens to the
    /// new form's close requests. Errors of the manager pass on.
    void deploy(const kstd::cAsciiString& place);
    /// Deploys the form file into form at place (form.deployForm). A standard dialog
    /// raises kstd::cRuntimeException "Deploying standard dialogs within forms is not
    /// supported yet!" (after a previous deployment was closed).
    void deploy(cDVFormBase& form, const kstd::cAsciiString& place);
    /// Deploys into other's deployed form, else its running form. Without either
    /// kstd::cBugException "Unable to use undeployed form as dock provider!" before
    /// anything changes.
    void deploy(cDVForm& other, const kstd::cAsciiString& place);
    /// Runs the form modally through the manager (executeForm or executeStdDialog), first
    /// closing a deployed or running form with code 2; not closed while it runs until the
    /// running form requests close (then closed with that code, so that work done while the
    /// form is shown sees the close); afterwards closed, with the result as close code,
    /// which is returned.
    unsigned int exec();
    /// requestClose(code) on the deployed and on the running form, those there are.
    void close(unsigned int code);
    /// showForm on the deployed form, when there is one.
    void show();
    /// Whether the last deployment or the running form requested close, or the last exec
    /// returned.
    [[nodiscard]] bool isClosed() const noexcept;
    /// The code of that close; 0 before.
    [[nodiscard]] unsigned int closeReturnValue() const noexcept;

    /// Binds the parameter name to model in the handle's own argument list, which the
    /// first call creates empty (the global list is no longer used). Errors of the list
    /// pass on.
    void setParameter(const kstd::cAsciiString& name, cDMDataModel& model);
    /// The own list (created as above) takes over a copy of list's arguments; no change is
    /// announced.
    void setParameters(const cDVDataViewArgList& list);
    /// The argument list in use: the own list, else the global one.
    [[nodiscard]] cDVDataViewArgList& argList() noexcept;
    [[nodiscard]] const cDVDataViewArgList& argList() const noexcept;

    /// Stores the title and sets it on the deployed form, when there is one.
    void setTitle(const kucs::cLIMessage& title);
    /// Writes the form file in the serialized byte format into bytes (the manager's
    /// formFileToBinary, no search paths); nothing without a file name. A standard dialog
    /// raises kstd::cBugException "Standard dialogs are not supported in cForm::dumpDialog!".
    void dumpDialog(kstd::tArray<char>& bytes);

private:
    class cImpl;

    /// The shared part of the three deploy forms; provider null deploys through the manager.
    void deployInto(cDVFormBase* provider, const kstd::cAsciiString& place);

    std::unique_ptr<cImpl> mpImpl;
};

} // namespace kmva
