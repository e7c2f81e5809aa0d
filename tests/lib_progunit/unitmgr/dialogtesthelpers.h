// Helpers of the device manager dialog tests: a view manager that runs a form as a modal loop
// would and honours its close requests, the test application using it, a way to run an action
// as a work of the main queue, and the look-up of a dialog's nodes.
#pragma once

#include "kov_core/pi/schedule.h"
#include "unitmgrfixture.h"

#include <functional>
#include <optional>

namespace kovtest {

/// Records the code of a close request of the running form.
class cCloseRecorder : public krmi::cConnectable {
public:
    piVoid slt(unsigned int code) {
        closeCode = code;
        return {};
    }
    std::optional<unsigned int> closeCode;
};

/// Runs a form as a modal loop would: the running form is a quiet form whose close requests
/// end the run with their code; without one the run ends with formResult. duringForm sees
/// the model bound to "Dialog".
class cClosingViewMgr : public kovtest::cRecordingFormViewMgr {
public:
    using kovtest::cRecordingFormViewMgr::cRecordingFormViewMgr;
    using kovtest::cRecordingFormViewMgr::executeForm;

    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale&,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                             const kio::cSearchPaths*, tSigShown*) override {
        forms.push_back(text(file));
        const kmva::cDVDataViewArgList::cArgument* arg = args.tryFindParameter("Dialog");
        dialog = arg ? arg->hasDM() : nullptr;
        kovtest::cQuietForm form;
        cCloseRecorder closes;
        form.sigCloseRequested.connect(krmi::slotCall(closes, &cCloseRecorder::slt), 1);
        *running = &form;
        if (duringDialog)
            duringDialog(*dialog);
        *running = nullptr;
        dialog = nullptr;
        closedWith = closes.closeCode;
        return closes.closeCode ? *closes.closeCode : formResult;
    }

    std::function<void(kmva::cDMDataModel&)> duringDialog;
    kmva::cDMDataModel* dialog = nullptr;
    std::optional<unsigned int> closedWith;
};

/// The device manager test application with the closing view manager.
class cDialogTestApp : public kovtest::cUnitMgrTestApp {
public:
    cDialogTestApp() : closing(componentMgr()) {}
    // The components' models use the closing manager: they go first.
    ~cDialogTestApp() override { componentMgr().removeAllComponentsNow(); }
    cDialogTestApp(const cDialogTestApp&) = delete;
    cDialogTestApp& operator=(const cDialogTestApp&) = delete;

    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return closing; }

    cClosingViewMgr closing;
};

/// Runs an action as a work of the main queue, so that a modal loop inside it is nested.
class cInWork : public krmi::cConnectable {
public:
    explicit cInWork(std::function<void()> action) : mAction(std::move(action)) {}
    void run() {
        mWork = kpi::schedule(krmi::slotCall(*this, &cInWork::slt), 0, "test action");
        kovtest::cManualMainQueue::process();
    }

private:
    piVoid slt() {
        mAction();
        return {};
    }
    std::function<void()> mAction;
    kstd::tSharedObject<kpi::cWork> mWork;
};

/// The node of the dialog model by name; a missing one fails the test.
inline kmva::cAbstractNodeUI& dialogNode(kmva::cDMDataModel& dialog, const char* name) {
    kmva::cAbstractNodeUI* node = dialog.tryFindNode(name, kcs::cComponentAddr(0, 0));
    EXPECT_NE(node, nullptr) << name;
    return *node;
}

/// The device manager with the devices added by the test, announced and accepted.
class cUnitMgrDialogTest : public tUnitMgrTest<cDialogTestApp> {
protected:
    cUnitMgrDialogTest() { start(); }

    /// A device of type with serial and custom string, accepted at once.
    kcs::cComponentAddr addDevice(const char* type, const char* serial, const char* custom = "") {
        const kcs::cComponentAddr address = tUnitMgrTest::addDevice(type, serial, custom);
        process();
        return address;
    }
    /// Submits the trigger node of "Ctrl" (or of its sub-model) as a work of the main queue,
    /// so that the dialog it opens runs nested.
    static void openThrough(kmva::cDMDataModel& model, const char* trigger) {
        kmva::cAbstractNodeUI* node = model.tryFindNode(trigger, kcs::cComponentAddr(0, 0));
        ASSERT_NE(node, nullptr);
        cInWork([&] { node->submit(); }).run();
    }
};

} // namespace kovtest
