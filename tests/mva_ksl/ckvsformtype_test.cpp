// Tests of the script type Form: delayed deploy and close, the modal run, parameters and
// the close handler, on a data-view manager that records what it is asked to show.
#include "../kov_core/manualmainqueue.h"
#include "mvakslscripttest.h"

#include "kov_core/std/cruntimeexception.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvformbase.h"
#include "mva2/mva_ksl/types/ui/ckvsformobject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// Records deployUI and executeForm; deploys into the dock "dock" only; a modal run closes
/// with code.
class cFormViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    explicit cFormViewMgr(kcs::cModuleMgr& mgr) : cDVAbstractDataViewMgr(mgr) {}
    using cDVAbstractDataViewMgr::deployUI;
    using cDVAbstractDataViewMgr::executeForm;

    kstd::tSharedObject<kmva::cDVFormBase> deployUI(kcs::cAbstractComponent*,
                                                    const kucs::cString& file,
                                                    const kstd::cAsciiString& place,
                                                    kucs::cLILocale&, kmva::cDVDataViewArgList&,
                                                    const kio::cSearchPaths*, bool show) override {
        deployed.push_back(std::string(file.ascii('?').c_str()) + "@" + place.c_str() +
                           (show ? " shown" : " hidden"));
        if (fail)
            throwDown();
        if (std::string(place.c_str()) != "dock")
            return {};
        last = kstd::tSharedObject<kmva::cDVFormBase>(new kmva::cDVFormBase());
        return last;
    }
    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale&,
                             kmva::cDVDataViewArgList&, kmva::cDVFormBase** running,
                             const kio::cSearchPaths*, tSigShown*) override {
        executed.push_back(file.ascii('?').c_str());
        kmva::cDVFormBase form;
        *running = &form;
        sawRunning = running != nullptr && *running == &form;
        *running = nullptr;
        return code;
    }

    [[noreturn]] static void throwDown() {
        kucs::cLIMessage message;
        message << "$KTR$toolkit down";
        throw kstd::cRuntimeException(message, nullptr, 0);
    }

    std::vector<std::string> deployed;
    std::vector<std::string> executed;
    kstd::tSharedObject<kmva::cDVFormBase> last;
    bool fail = false;
    bool sawRunning = false;
    unsigned int code = 1;
};

class cKVSFormTest : public kovtest::tMVAKSLScriptTest<cFormViewMgr> {
protected:
    ~cKVSFormTest() override { interpreter.globalScope().clearObjects(); }

    cKVSFormObject& form(const char* name) { return kvsVariable(name).formObject(); }

    kovtest::cManualMainQueue queue;
};

TEST_F(cKVSFormTest, DeployIsDelayedToItsOwnWork) {
    run("Form f; f.loadFromFile(\"dlg.frm\"); f.deploy(\"dock\");\n"
        "bool busy = f.isBusy(); bool deployed = f.isDeployed();\n");
    EXPECT_EQ(global("busy"), "true");
    EXPECT_EQ(global("deployed"), "false");
    EXPECT_TRUE(viewMgr.deployed.empty());
    kovtest::cManualMainQueue::process();
    EXPECT_THAT(viewMgr.deployed, testing::ElementsAre("dlg.frm@dock shown"));
    EXPECT_FALSE(form("f").hasDelayed());
    EXPECT_TRUE(form("f").isDeployed());
    EXPECT_FALSE(form("f").isFormClosed());

    // The form closes itself with 1.
    viewMgr.last->requestClose(1);
    EXPECT_TRUE(form("f").isFormClosed());
    EXPECT_TRUE(form("f").isFormClosedSuccess());
    // A held form is not deployed again.
    form("f").delayedDeploy("dock", false);
    kovtest::cManualMainQueue::process();
    EXPECT_EQ(viewMgr.deployed.size(), 1u);
}

namespace {

/// Answers the core's exit request with allow and counts the requests and the wake-ups of
/// the paused script.
struct cExitListener : krmi::cConnectable {
    piVoid sltExitRequest(bool& flag) {
        ++asked;
        flag = allow;
        return {};
    }
    piVoid sltResumed() {
        ++resumed;
        return {};
    }
    bool allow = true;
    int asked = 0;
    int resumed = 0;
};

} // namespace

// A form whose close ends the script asks the core before it closes; once it closes, the
// paused script is woken to see the exit. A form without exit on close asks nothing.
TEST_F(cKVSFormTest, ExitOnCloseAsksBeforeTheFormClosesAndWakesTheScript) {
    cExitListener listener;
    core().sigExitRequest.connect(krmi::slotCall(listener, &cExitListener::sltExitRequest), 1);
    interpreter.sigResumeAll.connect(krmi::slotCall(listener, &cExitListener::sltResumed), 1);
    run("Form plain; plain.loadFromFile(\"a.frm\"); plain.deploy(\"dock\");");
    kovtest::cManualMainQueue::process();
    bool allow = true;
    viewMgr.last->sigCloseRequest(allow);
    EXPECT_TRUE(allow);
    EXPECT_EQ(listener.asked, 0);

    run("Form f; f.loadFromFile(\"b.frm\"); f.exitOnClose(); f.deploy(\"dock\");");
    kovtest::cManualMainQueue::process();
    listener.allow = false;
    viewMgr.last->sigCloseRequest(allow);
    EXPECT_FALSE(allow);
    EXPECT_EQ(listener.asked, 1);
    EXPECT_EQ(listener.resumed, 0);
    viewMgr.last->requestClose(0);
    EXPECT_EQ(listener.resumed, 1);
}

TEST_F(cKVSFormTest, CloseWithoutDeployGivesCodeTwo) {
    run("Form f; bool before = f.isClosed(); f.close();");
    EXPECT_EQ(global("before"), "false");
    kovtest::cManualMainQueue::process();
    EXPECT_TRUE(form("f").isFormClosed());
    EXPECT_EQ(form("f").closeReturnCode(), 2u);
}

TEST_F(cKVSFormTest, FailedDeployLinksTheCauseAndEndsBusy) {
    viewMgr.fail = true;
    run("Form f; f.loadFromFile(\"dlg.frm\"); f.deployHidden(\"dock\");");
    try {
        form("f").sltProcessDelayedOperation();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Unable to deploy form (\"dlg.frm\") to \"dock\"! Dock not found at "
                  "\"ViewManager\"!");
        ASSERT_NE(e.history(), nullptr);
        EXPECT_EQ(kovtest::exceptionText(*e.history()), "toolkit down");
    }
    EXPECT_FALSE(form("f").hasDelayed());
    EXPECT_FALSE(form("f").isDeployed());
}

TEST_F(cKVSFormTest, ExecReturnsTheCloseCode) {
    viewMgr.code = 5;
    run("Form f; f.loadFromFile(\"ask.frm\"); int code = f.exec(); bool closed = f.isClosed();");
    EXPECT_EQ(global("code"), "5");
    EXPECT_EQ(global("closed"), "true");
    EXPECT_THAT(viewMgr.executed, testing::ElementsAre("ask.frm"));
    EXPECT_TRUE(viewMgr.sawRunning);
}

TEST_F(cKVSFormTest, ParametersGoToTheFormsOwnArguments) {
    kmva::cDMDataModel cfg("Cfg", root, nullptr);
    run("Form f; f.setParameter(\"p\", \"Cfg\"); f.setParameter(\"q\", \"nothing\");\n"
        "Model m(\"Cfg\"); f.setParameter(m);\n");
    EXPECT_EQ(args.tryFindParameter("p"), nullptr); // the core's list stays as it was
    const kmva::cDVDataViewArgList& own = form("f").arguments();
    ASSERT_NE(own.tryFindParameter("p"), nullptr);
    EXPECT_TRUE(own.tryFindParameter("p")->isSet());
    ASSERT_NE(own.tryFindParameter("Cfg"), nullptr);
    EXPECT_TRUE(own.tryFindParameter("Cfg")->isSet());
    // A path that names no model leaves the parameter unset.
    EXPECT_TRUE(own.tryFindParameter("q") == nullptr || !own.tryFindParameter("q")->isSet());
    EXPECT_THAT(errorMessage("Form f; f.setParameter(\"p\", \"\");"),
                testing::HasSubstr("In KSL function \"setParameter(p, )\""));
    EXPECT_THAT(errorMessage("Form f; f.setParameter(1);"),
                testing::HasSubstr("In KSL function \"setParameter("));
}

TEST_F(cKVSFormTest, FileNamesStayInsideTheSearchPaths) {
    const char* const cases[] = {
        "Form f; f.loadFromFile(\"/etc/passwd\");",
        "Form f; f.loadFromFile(\"ui/../../x.frm\");",
        "Form f; f.loadFromFile(\"dlg.frm\", \"../tr/\");",
    };
    for (const char* script : cases) {
        SCOPED_TRACE(script);
        EXPECT_THAT(errorMessage(script), testing::HasSubstr("must lie inside the UI search paths!"));
    }
    EXPECT_NO_THROW(run("Form f; f.loadFromFile(\"ui/dlg.frm\", \"ui/dlg_\");"));
}

TEST_F(cKVSFormTest, FlushAlwaysFails) {
    EXPECT_THAT(errorMessage("Form f; f.flush();"),
                testing::HasSubstr("KSL - flush is broken! Uses while(isBusy()) instead!"));
}

} // namespace
