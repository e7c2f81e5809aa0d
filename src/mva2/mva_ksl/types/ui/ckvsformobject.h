// cKVSFormObject: the script object of type Form: a form file with its parameters, handlers
// and title, deployed or closed by a delayed work, or executed modally.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdvformbase.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"

#include <memory>

namespace kmva {
class cDVDataViewArgList;
} // namespace kmva

class cKSLModelTypeObject;
class cKVSFormType;

/// Owns its own argument list (copy-on-write of the core's) and shares the deployed form
/// with its copies; only the object that deployed the form listens to it. Borrows core
/// and type. Invariant: the pending operation is 0 (none), 1 (deploy and show), 2 (deploy
/// hidden) or 3 (close).
class cKVSFormObject : public cAbstractKVSObject, public krmi::cConnectable {
public:
    enum Type : int { Dialog = 0 };

    cKVSFormObject(ksl::cTypeManager& typeMgr, cMVA2KSL& core, Type kind, cKVSFormType& type);
    /// Shares the form; the title starts empty, the arguments are copied on write, and the
    /// copy does not listen to the form.
    cKVSFormObject(const cKVSFormObject& other);
    cKVSFormObject& operator=(const cKVSFormObject&) = delete;
    ~cKVSFormObject() override;

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] ksl::cAbstractObject* createTmpCopy() const override;
    [[nodiscard]] ksl::cAbstractType& type() override;
    [[nodiscard]] const ksl::cAbstractType& type() const override;
    [[nodiscard]] bool isTrue() const override { return false; }
    [[nodiscard]] kmva::cAbstractNodeUI* hasModel() const override { return nullptr; }
    /// kstd::cBugException "cKVSFormObject::model() called!".
    [[nodiscard]] kmva::cAbstractNodeUI& model() override;
    [[nodiscard]] cKVSFormObject* isKVSFormObject() override { return this; }
    void applyVarData() override {}

    /// Stores file and translation base; an empty base becomes the file's folder. Names
    /// outside the UI search paths raise kstd::cRuntimeException.
    void setFileName(const kucs::cString& file, const kucs::cString& translationBase);
    [[nodiscard]] const kucs::cString& fileName() const noexcept { return mFileName; }
    void setExitOnClose() noexcept { mExitOnClose = true; }
    [[nodiscard]] bool isExitOnClose() const noexcept { return mExitOnClose; }
    /// Empty names remove the handler.
    void setOnClose(const kucs::cString& name) { mCloseHandler = name.ascii('?'); }
    void setOnFocus(const kucs::cString& name) { mFocusHandler = name.ascii('?'); }
    /// Stores title and gives it to the deployed and the executing form.
    void setTitle(const kucs::cLIMessage& title);
    /// Shows the deployed form; nothing without one.
    void showForm();
    /// Adds parameter name for the model path: a form parameter, "." and a path below its
    /// model. An unknown parameter raises kstd::cRuntimeException "Unable to resolve model
    /// path "%path%"!".
    void addModelParam(const kucs::cString& path, const kucs::cString& name);
    /// Binds name to the model at path below the root model, or unsets it when none.
    void setParameter(const kucs::cString& name, const kucs::cString& path);
    /// Binds name to the Model object's model.
    void setParameter(const kucs::cString& name, cKSLModelTypeObject& model);
    /// Plans the deploy (ignored while a form is deployed and nothing is pending).
    void delayedDeploy(const kstd::cAsciiString& dock, bool show);
    void delayedDeploy(const kstd::cAsciiString& dock, kstd::tSharedObject<ksl::cAbstractObject> dockObject,
                       bool show);
    /// Plans the close, also for a form never deployed.
    void delayedClose();
    [[nodiscard]] bool hasDelayed() const noexcept { return miPending != 0; }
    [[nodiscard]] bool isDeployed() const noexcept { return static_cast<bool>(mForm); }
    /// Runs the form modally; the close code becomes the return code.
    void exec();
    [[nodiscard]] bool isFormClosed() const noexcept { return !mpExecuting && mClosed; }
    [[nodiscard]] bool isFormClosedSuccess() const noexcept { return miReturnCode == 1; }
    [[nodiscard]] unsigned int closeReturnCode() const noexcept { return miReturnCode; }
    [[nodiscard]] const kstd::tSharedObject<kmva::cDVFormBase>& form() const noexcept { return mForm; }
    /// The form's own arguments: the core's, plus what the script set on this object.
    [[nodiscard]] const kmva::cDVDataViewArgList& arguments() const noexcept { return *mpArgs; }
    /// Drops the form reference (the form stays with the data-view manager).
    void destruct() { mForm = kstd::tSharedObject<kmva::cDVFormBase>(); }
    /// The delayed work. A failed deploy leaves nothing pending and passes the error on.
    piVoid sltProcessDelayedOperation();

private:
    void plan();
    void resumeScript();
    void injectHandler(const kstd::cAsciiString& name);
    piVoid sltBeforeFormClose(unsigned int code);
    /// The deployed form is about to close: with exit on close, the core's sigExitRequest
    /// decides.
    piVoid sltCloseRequest(bool& allow);
    piVoid sltFormFocused(const kmva::cDVFormBase& form);

    cMVA2KSL* mpCore;
    Type mKind;
    cKVSFormType* mpType;
    kstd::cAsciiString mCloseHandler;
    kstd::cAsciiString mFocusHandler;
    kucs::cString mFileName;
    kucs::cString mTranslationBase;
    kstd::cAsciiString mDock;
    kucs::cLIMessage mTitle;
    kstd::tSharedObject<ksl::cAbstractObject> mDockObject;
    std::unique_ptr<kmva::cDVDataViewArgList> mpArgs;
    kstd::tSharedObject<kmva::cDVFormBase> mForm;
    kmva::cDVFormBase* mpExecuting = nullptr;
    int miPending = 0;
    bool mExitOnClose = false;
    bool mClosed = false;
    unsigned int miReturnCode = 2;
};
