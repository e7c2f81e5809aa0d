// Tests of kmva::cDVForm: deploying and running forms through a data-view manager that
// records its calls, close codes, titles, arguments, dock providers and standard dialogs; the
// file dialogs' folders by kind.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvfiledialogfolders.h"
#include "mva2/kov_mva/view/cdvform.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using kmva::cDVDataViewArgList;
using kmva::cDVForm;
using kmva::cDVFormBase;
using tFormHandle = kstd::tSharedObject<cDVFormBase>;
using tLog = std::vector<std::string>;

/// The parameter names of list, in order.
std::vector<std::string> names(const cDVDataViewArgList& list) {
    std::vector<std::string> out;
    for (const cDVDataViewArgList::cArgument* argument : list.arguments())
        out.emplace_back(argument->parameterName().c_str());
    return out;
}

std::string text(const kucs::cString& s) {
    const kstd::cAsciiString ascii = s.ascii('?');
    return ascii.c_str();
}

/// A toolkit form that logs what is done to it as "<name> <operation>".
class cFakeForm : public cDVFormBase, public krmi::cConnectable {
public:
    cFakeForm(tLog& log, std::string name) : mLog(log), mName(std::move(name)) {
        sigTitleChanged.connect(krmi::slotCall(*this, &cFakeForm::sltTitle), 1);
    }

    void showForm() override { mLog.push_back(mName + " show"); }
    void requestClose(unsigned int code) override {
        mLog.push_back(mName + " close " + std::to_string(code));
        lastCode = code;
        cDVFormBase::requestClose(code);
    }
    using cDVFormBase::deployForm;
    tFormHandle deployForm(const kucs::cString& file, const kstd::cAsciiString& place,
                           kucs::cLILocale&, cDVDataViewArgList&, const kio::cSearchPaths*,
                           bool) override {
        mLog.push_back(mName + " deployForm " + text(file) + " at " + place.c_str());
        return tFormHandle(new cFakeForm(mLog, mName + ".inner"));
    }

    unsigned int lastCode = 0;

private:
    piVoid sltTitle() {
        mLog.push_back(mName + " title " + title().key().c_str());
        return {};
    }

    tLog& mLog;
    std::string mName;
};

/// A data-view manager that logs the toolkit calls, keeps every deployed form (as the
/// toolkit layer does while they are shown) and runs modal forms by calling whileRunning.
class cFakeViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    cFakeViewMgr(kcs::cModuleMgr& mgr, tLog& log) : kmva::cDVAbstractDataViewMgr(mgr), mLog(log) {}

    using kmva::cDVAbstractDataViewMgr::deployUI;
    using kmva::cDVAbstractDataViewMgr::executeForm;

    tFormHandle deployUI(kcs::cAbstractComponent* owner, const kucs::cString& file,
                         const kstd::cAsciiString& place, kucs::cLILocale& locale,
                         cDVDataViewArgList& args, const kio::cSearchPaths* paths,
                         bool show) override {
        mLog.push_back("deployUI " + text(file) + " at " + place.c_str() + (show ? "" : " hidden") +
                       (owner ? " owned" : ""));
        return keep(locale, args, paths);
    }
    tFormHandle deployStdDialog(unsigned int dialog, const kstd::cAsciiString& place,
                                kucs::cLILocale& locale, cDVDataViewArgList& args,
                                const kio::cSearchPaths* paths) override {
        mLog.push_back("deployStdDialog " + std::to_string(dialog) + " at " + place.c_str());
        return keep(locale, args, paths);
    }
    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale& locale,
                             cDVDataViewArgList& args, cDVFormBase** running,
                             const kio::cSearchPaths* paths, tSigShown* shown) override {
        mLog.push_back("executeForm " + text(file));
        return run(locale, args, running, paths, shown);
    }
    unsigned int executeStdDialog(unsigned int dialog, kucs::cLILocale& locale,
                                  cDVDataViewArgList& args, cDVFormBase** running,
                                  const kio::cSearchPaths* paths, tSigShown* shown) override {
        mLog.push_back("executeStdDialog " + std::to_string(dialog));
        return run(locale, args, running, paths, shown);
    }
    void formFileToBinary(const kucs::cString& file, kstd::tArray<char>&,
                          const kio::cSearchPaths* paths) override {
        mLog.push_back("binary " + text(file) + (paths ? " with paths" : ""));
    }

    std::vector<tFormHandle> kept;
    std::function<void()> whileRunning;
    cDVFormBase** runningSlot = nullptr;
    kucs::cLILocale* seenLocale = nullptr;
    cDVDataViewArgList* seenArgs = nullptr;
    const kio::cSearchPaths* seenPaths = nullptr;
    std::string titleWhileRunning;

private:
    tFormHandle keep(kucs::cLILocale& locale, cDVDataViewArgList& args,
                     const kio::cSearchPaths* paths) {
        seenLocale = &locale;
        seenArgs = &args;
        seenPaths = paths;
        kept.emplace_back(new cFakeForm(mLog, "form" + std::to_string(kept.size() + 1)));
        return kept.back();
    }
    unsigned int run(kucs::cLILocale& locale, cDVDataViewArgList& args, cDVFormBase** running,
                     const kio::cSearchPaths* paths, tSigShown* shown) {
        seenLocale = &locale;
        seenArgs = &args;
        seenPaths = paths;
        runningSlot = running;
        cFakeForm form(mLog, "modal");
        *running = &form;
        if (shown)
            (*shown)();
        titleWhileRunning = form.title().key().c_str();
        if (whileRunning)
            whileRunning();
        *running = nullptr;
        return form.lastCode;
    }

    tLog& mLog;
};

/// The application: the fake manager, a global argument list and a locale.
class cFormTestApp : public cAbstractKovApp {
public:
    explicit cFormTestApp(tLog& log)
        : cAbstractKovApp(0, nullptr), viewMgr(componentMgr(), log) {}

    [[nodiscard]] bool supportsDataViewManagement() const override { return true; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return viewMgr; }
    [[nodiscard]] cDVDataViewArgList& globalKMVArgList() override { return global; }
    [[nodiscard]] cDVDataViewArgList& globalKMVArgList() const override { return global; }
    [[nodiscard]] kucs::cLILocale& liLocale() override { return locale; }
    [[nodiscard]] kmva::cDMDataModel& appDataModel() override { throw std::logic_error("none"); }
    bool quitLater(bool) override { return false; }

    cFakeViewMgr viewMgr;
    mutable cDVDataViewArgList global;
    kucs::cLILocale locale;
};

/// The application is the system's application while a test runs.
class cDVFormTest : public ::testing::Test {
protected:
    cDVFormTest() : app(log) {}

    /// The log so far, emptied.
    tLog take() {
        tLog out;
        out.swap(log);
        return out;
    }

    tLog log;
    cFormTestApp app;
};

TEST_F(cDVFormTest, ExecRunsTheFormFileUntilItIsClosed) {
    cDVForm form;
    form.loadFromFile("dlg/a.xui");
    form.setTitle(kucs::cLIMessage("$KTR$Title"));
    app.viewMgr.whileRunning = [&] {
        EXPECT_NE(*app.viewMgr.runningSlot, nullptr);
        form.close(7);
    };
    EXPECT_EQ(form.exec(), 7u);
    EXPECT_TRUE(form.isClosed());
    EXPECT_EQ(form.closeReturnValue(), 7u);
    EXPECT_EQ(*app.viewMgr.runningSlot, nullptr);
    EXPECT_EQ(app.viewMgr.seenArgs, &app.global);
    EXPECT_EQ(app.viewMgr.seenLocale, &app.locale);
    EXPECT_NE(app.viewMgr.seenPaths, nullptr);
    EXPECT_EQ(app.viewMgr.titleWhileRunning, "$KTR$Title") << "shown applies the title";
    EXPECT_EQ(take(), (tLog{"executeForm dlg/a.xui", "modal title $KTR$Title", "modal close 7"}));
}

TEST_F(cDVFormTest, ACloseRequestOfTheRunningFormIsSeenWhileTheFormStillRuns) {
    // Work done while the form is shown (such as a long generation) stops on the close.
    cDVForm form;
    form.loadFromFile("dlg/a.xui");
    std::vector<std::pair<bool, unsigned int>> seen;
    const auto look = [&] { seen.emplace_back(form.isClosed(), form.closeReturnValue()); };
    app.viewMgr.whileRunning = [&] {
        look();
        (*app.viewMgr.runningSlot)->requestClose(3);
        look();
    };
    EXPECT_EQ(form.exec(), 3u);
    // A second run starts open again, however the first one ended.
    EXPECT_EQ(form.exec(), 3u);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, unsigned int>>{
                        {false, 0}, {true, 3}, {false, 0}, {true, 3}}));
}

TEST_F(cDVFormTest, DeployingAgainClosesTheFirstFormWithCode2) {
    kovtest::cDebugCapture capture;
    cDVForm form;
    form.loadFromFile("a.xui");
    form.deploy("dock");
    EXPECT_EQ(app.viewMgr.seenArgs, &app.global);
    form.deploy("dock");
    EXPECT_EQ(take(), (tLog{"deployUI a.xui at dock", "form1 close 2", "deployUI a.xui at dock"}));
    EXPECT_FALSE(form.isClosed());
    EXPECT_EQ(form.closeReturnValue(), 0u);

    // The replaced form closing later is no business of the handle.
    app.viewMgr.kept[0]->requestClose(9);
    EXPECT_FALSE(form.isClosed());
    app.viewMgr.kept[1]->requestClose(1);
    EXPECT_TRUE(form.isClosed());
    EXPECT_EQ(form.closeReturnValue(), 1u);
    EXPECT_TRUE(capture.contains("sltNotifyFormClosed(piSize i): 1 / a.xui")) << capture.text();
}

TEST_F(cDVFormTest, ExecClosesADeployedFormFirst) {
    cDVForm form;
    form.loadFromFile("a.xui");
    form.deploy("dock");
    form.show();
    EXPECT_EQ(form.exec(), 0u);
    EXPECT_EQ(take(),
              (tLog{"deployUI a.xui at dock", "form1 show", "form1 close 2", "executeForm a.xui"}));
    EXPECT_TRUE(form.isClosed());
    EXPECT_EQ(form.closeReturnValue(), 0u);
}

TEST_F(cDVFormTest, TitleGoesToTheDeployedFormWhenItIsNotEmpty) {
    cDVForm untitled;
    untitled.deploy("p");
    EXPECT_EQ(take(), tLog{"deployUI  at p"}) << "an empty title is not applied";

    cDVForm form;
    form.setTitle(kucs::cLIMessage("$KTR$Before"));
    form.show();
    form.deploy("p");
    form.setTitle(kucs::cLIMessage("$KTR$After"));
    EXPECT_EQ(take(),
              (tLog{"deployUI  at p", "form2 title $KTR$Before", "form2 title $KTR$After"}));
    EXPECT_EQ(app.viewMgr.kept[1]->liLocale().debugName(), "$KTR$After");
}

TEST_F(cDVFormTest, ParametersGiveTheHandleItsOwnArgumentList) {
    kmva::cDMDataModel model("M");
    cDVForm form;
    EXPECT_EQ(&form.argList(), &app.global);
    form.setParameter("Dialog", model);
    cDVDataViewArgList& own = form.argList();
    EXPECT_NE(&own, &app.global);
    EXPECT_EQ(names(own), std::vector<std::string>{"Dialog"});
    EXPECT_EQ(own.findParameter("Dialog").hasDM(), &model);
    EXPECT_TRUE(app.global.arguments().empty());

    cDVDataViewArgList given;
    (void)given.setParameter("x", {1, 1}, "X");
    (void)given.setParameter("y", {1, 1}, "Y");
    int announced = 0;
    struct cCounter : krmi::cConnectable {
        explicit cCounter(int& n) : count(n) {}
        piVoid slt(const cDVDataViewArgList&, const kstd::cAsciiString&) {
            ++count;
            return {};
        }
        int& count;
    } counter(announced);
    own.sigParameterChanged.connect(krmi::slotCall(counter, &cCounter::slt), 1);
    form.setParameters(given);
    EXPECT_EQ(&form.argList(), &own);
    EXPECT_EQ(names(own), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(announced, 0);

    form.loadFromFile("a.xui");
    form.deploy("p");
    EXPECT_EQ(app.viewMgr.seenArgs, &own);
}

TEST_F(cDVFormTest, DockProvidersMustHaveAForm) {
    cDVForm provider;
    provider.loadFromFile("outer.xui");
    cDVForm form;
    form.loadFromFile("inner.xui");
    try {
        form.deploy(provider, "dock");
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to use undeployed form as dock provider!");
    }
    EXPECT_TRUE(take().empty());

    provider.deploy("main");
    form.deploy(provider, "dock");
    form.show();
    EXPECT_EQ(take(), (tLog{"deployUI outer.xui at main", "form1 deployForm inner.xui at dock",
                            "form1.inner show"}));

    // While the provider runs modally, its running form is the dock provider.
    cDVForm modal;
    modal.loadFromFile("modal.xui");
    cDVForm docked;
    docked.loadFromFile("docked.xui");
    app.viewMgr.whileRunning = [&] { docked.deploy(modal, "side"); };
    (void)modal.exec();
    EXPECT_EQ(take(), (tLog{"executeForm modal.xui", "modal deployForm docked.xui at side"}));

    cFakeForm base(log, "base");
    form.deploy(base, "d");
    EXPECT_EQ(take(), (tLog{"form1.inner close 2", "base deployForm inner.xui at d"}));
}

TEST_F(cDVFormTest, StandardDialogsGoThroughTheirOwnManagerOperations) {
    cFakeForm base(log, "base");
    struct Case {
        const char* what;
        std::function<void(cDVForm&)> run;
        tLog logged;
        const char* error; // null: none
    };
    const Case cases[] = {
        {"deploy", [](cDVForm& f) { f.deploy("p"); }, {"deployStdDialog 10 at p"}, nullptr},
        {"exec", [](cDVForm& f) { (void)f.exec(); }, {"executeStdDialog 10"}, nullptr},
        {"deploy into a form",
         [&](cDVForm& f) { f.deploy(base, "p"); },
         {},
         "Deploying standard dialogs within forms is not supported yet!"},
        {"dump",
         [](cDVForm& f) {
             kstd::tArray<char> bytes;
             f.dumpDialog(bytes);
         },
         {},
         "Standard dialogs are not supported in cForm::dumpDialog!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cDVForm form;
        form.loadStdDialog(10);
        try {
            c.run(form);
            EXPECT_EQ(c.error, nullptr);
        } catch (const kstd::cAbstractException& e) {
            ASSERT_NE(c.error, nullptr) << kovtest::exceptionText(e);
            EXPECT_EQ(kovtest::exceptionText(e), c.error);
            EXPECT_EQ(e.type() == kstd::cAbstractException::Bug, std::string(c.what) == "dump");
        }
        EXPECT_EQ(take(), c.logged);
    }
}

TEST_F(cDVFormTest, DumpDialogConvertsTheFormFileOnly) {
    cDVForm form;
    kstd::tArray<char> bytes;
    form.dumpDialog(bytes);
    EXPECT_TRUE(take().empty()) << "no file, nothing to convert";
    form.loadFromFile("a.xui");
    form.dumpDialog(bytes);
    EXPECT_EQ(take(), tLog{"binary a.xui"});
}

TEST_F(cDVFormTest, FormFileNamesMustStayBelowTheFormsRoot) {
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {"dir/a.xui", true},       {"dir/../a.xui", true}, {"./a.xui", true},
        {"/etc/passwd", false},    {"../a.xui", false},    {"dir/../../a.xui", false},
        {"C:/forms/a.xui", false}, {"..\\a.xui", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cDVForm form;
        form.loadFromFile("kept.xui");
        kstd::tArray<char> bytes;
        try {
            form.loadFromFile(c.name);
            EXPECT_TRUE(c.accepted);
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_FALSE(c.accepted);
            EXPECT_EQ(kovtest::exceptionText(e),
                      std::string("Form file \"") + c.name +
                          "\" lies outside the forms root and the search paths!");
        }
        form.dumpDialog(bytes);
        EXPECT_EQ(take(), tLog{std::string("binary ") + (c.accepted ? c.name : "kept.xui")});
    }
}

} // namespace

// The folders of the file dialogs by kind: the folder of the file last chosen, written and
// read back under "<kind>Folder" labels; kinds never used are not written.
TEST(cDVFileDialogFoldersTest, FoldersByKindRoundTripThroughTheSettings) {
    kmva::rememberFileDialogFolder("TestImages", kucs::cString("/data/images/a.hex"));
    kmva::rememberFileDialogFolder("TestImages", kucs::cString());
    EXPECT_EQ(kmva::fileDialogFolder("TestImages").ascii('?'), kstd::cAsciiString("/data/images/"));
    EXPECT_EQ(kmva::fileDialogFolder("TestUnused").length(), 0u);
    ksa::cSerializeBinary writer;
    writer.setPreferNoLabels(false);
    kmva::storeFileDialogFolders(writer, {"TestImages", "TestUnused"});
    kmva::rememberFileDialogFolder("TestImages", kucs::cString("/elsewhere/b.hex"));
    ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(writer.data(), 0));
    EXPECT_FALSE(reader.tryFindLabel("TestUnusedFolder"));
    kmva::loadFileDialogFolders(reader, {"TestImages", "TestUnused"});
    EXPECT_EQ(kmva::fileDialogFolder("TestImages").ascii('?'), kstd::cAsciiString("/data/images/"));
    EXPECT_EQ(kmva::fileDialogFolder("TestUnused").length(), 0u);
}
