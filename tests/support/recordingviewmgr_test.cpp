// The recording data-view manager of GUI-less tests: forms run and deployed through
// kmva::cDVForm are recorded with their arguments, and modal runs end with the chosen code.
#include "../kov_app/headlesstestapp.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvform.h"
#include "recordingviewmgr.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using tStrings = std::vector<std::string>;

class cRecordingViewMgrTest : public ::testing::Test {
protected:
    kovtest::tHeadlessTestApp<kovtest::cRecordingViewMgr> app;
    kovtest::cRecordingViewMgr& views = app.views;
    kmva::cDMDataModel ctrl{"Ctrl"};
};

TEST_F(cRecordingViewMgrTest, AModalRunReturnsTheCodeItsFormOrTheTestChose) {
    struct cCase {
        const char* name;
        int answer;     // -1: none
        int closedWith; // -1: the form is not closed while it runs
        unsigned int expected;
    };
    const cCase cases[] = {
        {"default result", -1, -1, 5},
        {"answer for the file", 3, -1, 3},
        {"the form closes itself", 3, 9, 9},
        {"the form closes with 0", 3, 0, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cRecordingViewMgr fresh(app.componentMgr());
        fresh.defaultResult = 5;
        if (c.answer >= 0)
            fresh.answer("dlg/a.xui", static_cast<unsigned int>(c.answer));
        fresh.duringForm = [&](kovtest::cRunningForm& running) {
            if (c.closedWith >= 0)
                running.form.requestClose(static_cast<unsigned int>(c.closedWith));
        };
        const unsigned int got =
            fresh.executeForm("dlg/a.xui", app.locale, app.global, nullptr, nullptr, nullptr);
        EXPECT_EQ(got, c.expected);
        ASSERT_EQ(fresh.runs.size(), 1u);
        EXPECT_EQ(fresh.runs[0].result, c.expected);
    }
}

TEST_F(cRecordingViewMgrTest, AFormHandleRunsThroughTheApplicationsManager) {
    kmva::cDVForm form;
    form.loadFromFile("About/frmAbout.xui");
    form.setParameter("Ctrl", ctrl);
    kucs::cLIMessage title;
    title << "$KTR$About";
    form.setTitle(title);
    std::string seenTitle;
    kmva::cDMDataModel* seenModel = nullptr;
    views.duringForm = [&](kovtest::cRunningForm& running) {
        seenTitle = running.form.title().key().c_str();
        const kmva::cDVDataViewArgList::cArgument* argument = running.args.tryFindParameter("Ctrl");
        seenModel = argument ? argument->hasDM() : nullptr;
        form.close(7); // reaches the running form through the handle
    };
    EXPECT_EQ(form.exec(), 7u);
    EXPECT_EQ(seenTitle, "About");
    EXPECT_EQ(seenModel, &ctrl);
    EXPECT_TRUE(form.isClosed());
    EXPECT_EQ(form.closeReturnValue(), 7u);
    EXPECT_EQ(views.runFiles(), tStrings{"About/frmAbout.xui"});
    EXPECT_EQ(views.runs[0].arguments, tStrings{"Ctrl=Ctrl"});
    // The running form is gone: closing the handle now reaches nothing.
    EXPECT_NO_THROW(form.close(1));
}

TEST_F(cRecordingViewMgrTest, DeployedFormsAreKeptAndRecordWhatIsDoneToThem) {
    app.global.setParameter("log", ctrl);
    (void)app.global.addParameter("unbound");
    kmva::cDVForm form;
    form.loadFromFile("Main/mnu.xui");
    form.deploy("MainMenu");
    form.show();
    form.close(2);
    ASSERT_EQ(views.deployed.size(), 1u);
    const kovtest::cDeployment& d = views.deployed[0];
    EXPECT_EQ(d.file, "Main/mnu.xui");
    EXPECT_EQ(d.place, "MainMenu");
    EXPECT_TRUE(d.show);
    EXPECT_FALSE(d.owned);
    EXPECT_EQ(d.arguments, (tStrings{"log=Ctrl", "unbound"}));
    EXPECT_EQ(d.form->showCount, 1u);
    EXPECT_EQ(d.form->closeCodes, std::vector<unsigned int>{2});
    EXPECT_TRUE(form.isClosed());
    EXPECT_EQ(form.closeReturnValue(), 2u);
    EXPECT_TRUE(views.runs.empty());
}

TEST_F(cRecordingViewMgrTest, StandardDialogsAreRecordedByNumber) {
    kmva::cDVForm form;
    form.loadStdDialog(4);
    views.answer("std:4", 1);
    EXPECT_EQ(form.exec(), 1u);
    form.deploy("dock");
    EXPECT_EQ(views.runFiles(), tStrings{"std:4"});
    EXPECT_EQ(views.deployedFiles(), tStrings{"std:4"});
}

TEST_F(cRecordingViewMgrTest, AMissingFormIsRefusedAndNotRecorded) {
    views.markMissing("DMSettings/gone.dlg");
    EXPECT_FALSE(views.formExists("DMSettings/gone.dlg"));
    EXPECT_TRUE(views.formExists("DMSettings/there.dlg"));
    kmva::cDVForm form;
    form.loadFromFile("DMSettings/gone.dlg");
    try {
        (void)form.exec();
        FAIL() << "no error";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Form file \"DMSettings/gone.dlg\" not found!");
    }
    EXPECT_THROW(form.deploy("dock"), kstd::cAbstractException);
    EXPECT_TRUE(views.runs.empty());
    EXPECT_TRUE(views.deployed.empty());
}

TEST_F(cRecordingViewMgrTest, AFormsRootDecidesWhichFormsExist) {
    char pattern[] = "/tmp/kovviewsXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path root(pattern);
    std::filesystem::create_directories(root / "About");
    std::ofstream(root / "About/frmAbout.xui") << "<Form/>\n";
    views.setFormsRoot(root.string());
    EXPECT_TRUE(views.formExists("About/frmAbout.xui"));
    EXPECT_FALSE(views.formExists("About/other.xui"));
    EXPECT_FALSE(views.formExists("About"));
    std::filesystem::remove_all(root);
}

TEST_F(cRecordingViewMgrTest, TheManagerHoldsDeployedFormsUntilCleared) {
    {
        kmva::cDVForm form;
        form.loadFromFile("a.xui");
        form.deploy("dock");
    }
    // The handle is gone; the form stays, as a toolkit keeps a shown form.
    ASSERT_EQ(views.deployed.size(), 1u);
    views.deployed[0].form->requestClose(4);
    EXPECT_EQ(views.deployed[0].form->closeCodes, std::vector<unsigned int>{4});
    views.clearDeployed();
    EXPECT_EQ(views.deployedFiles(), tStrings{"a.xui"});
}

} // namespace
