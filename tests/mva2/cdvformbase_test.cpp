// Tests of kmva::cDVFormBase: its signals and defaults, the private part, deploying into a
// form, and where (and whether) a form file name is opened.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "../kov_core/io/fstesthelpers.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/kce/cabstractsaextension.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cbuildinfo.h"
#include "kov_core/std/cruntimeexception.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using kmva::cDVFormBase;
using tFormHandle = kstd::tSharedObject<cDVFormBase>;

/// Records the form's signals as text.
class cFormListener : public krmi::cConnectable {
public:
    explicit cFormListener(cDVFormBase& form) {
        form.sigCloseRequested.connect(krmi::slotCall(*this, &cFormListener::sltClose), 1);
        form.sigFormDestroyed.connect(krmi::slotCall(*this, &cFormListener::sltDestroyed), 1);
        form.sigFlushDocks.connect(krmi::slotCall(*this, &cFormListener::sltFlush), 1);
        form.sigTitleChanged.connect(krmi::slotCall(*this, &cFormListener::sltTitle), 1);
    }

    std::vector<std::string> log;
    const cDVFormBase* destroyed = nullptr;
    bool throwOnDestroyed = false;

private:
    piVoid sltClose(unsigned int code) {
        log.push_back("close " + std::to_string(code));
        return {};
    }
    piVoid sltDestroyed(const cDVFormBase& form) {
        log.emplace_back("destroyed");
        destroyed = &form;
        if (throwOnDestroyed)
            throw kstd::cRuntimeException(kucs::cLIMessage("$KTR$listener broke"), nullptr, 0);
        return {};
    }
    piVoid sltFlush() {
        log.emplace_back("flush");
        return {};
    }
    piVoid sltTitle() {
        log.emplace_back("title");
        return {};
    }
};

TEST(cDVFormBaseTest, OperationsOfTheBaseEmitTheirSignals) {
    auto form = std::make_unique<cDVFormBase>();
    cFormListener listener(*form);
    form->showForm();
    form->setStayOnTop(true);
    krmi::localSignal0<piVoid> shown;
    EXPECT_EQ(form->execute(&shown), 0u);
    form->requestClose(3);
    form->flushDocks();
    EXPECT_TRUE(form->title().key().empty());
    form->setTitle(kucs::cLIMessage("$KTR$Main"));
    EXPECT_EQ(form->title().key(), "$KTR$Main");
    EXPECT_EQ(form->liLocale().debugName(), "$KTR$Main");
    const cDVFormBase* const address = form.get();
    form.reset();
    EXPECT_EQ(listener.log, (std::vector<std::string>{"close 3", "flush", "title", "destroyed"}));
    EXPECT_EQ(listener.destroyed, address);
}

TEST(cDVFormBaseTest, TheDestructionIsReportedOnceWhenTheToolkitLayerReportsFirst) {
    // As the toolkit layer's forms do: report first, while the derived part is whole.
    struct cToolkitForm : cDVFormBase {
        ~cToolkitForm() override { supplyDestroyed(); }
    };
    auto form = std::make_unique<cToolkitForm>();
    cFormListener listener(*form);
    form.reset();
    EXPECT_EQ(listener.log, std::vector<std::string>{"destroyed"});
}

TEST(cDVFormBaseTest, ErrorsOfDestroyedListenersAreDropped) {
    kovtest::cDebugCapture capture;
    auto form = std::make_unique<cDVFormBase>();
    cFormListener listener(*form);
    listener.throwOnDestroyed = true;
    EXPECT_NO_THROW(form.reset());
    EXPECT_EQ(listener.log, std::vector<std::string>{"destroyed"});
    EXPECT_TRUE(capture.contains("supplyDestroyed")) << capture.text();
}

TEST(cDVFormBaseTest, PrivatePartIsOwnedAndRequired) {
    /// Counts its living instances.
    struct cCounted : cDVFormBase::cPrivate {
        explicit cCounted(int& living) : mLiving(living) { ++mLiving; }
        ~cCounted() override { --mLiving; }
        int& mLiving;
    };
    int living = 0;
    {
        cDVFormBase form;
        const cDVFormBase& constForm = form;
        for (int writable = 0; writable < 2; ++writable) {
            try {
                if (writable)
                    (void)form.getPrivate();
                else
                    (void)constForm.getPrivate();
                ADD_FAILURE() << "no exception";
            } catch (const kstd::cBugException& e) {
                EXPECT_EQ(kovtest::exceptionText(e), "cDVFormBase: No private!");
            }
        }
        auto* first = new cCounted(living);
        form.setPrivate(kstd::tAutoPtr<cDVFormBase::cPrivate>(first));
        EXPECT_EQ(&constForm.getPrivate(), first);
        auto* second = new cCounted(living);
        form.setPrivate(kstd::tAutoPtr<cDVFormBase::cPrivate>(second));
        EXPECT_EQ(&form.getPrivate(), second);
        EXPECT_EQ(living, 1) << "the replaced part is deleted";
    }
    EXPECT_EQ(living, 0);
}

/// Answers sigDeployForm with a new form and records what it was asked.
class cDeployListener : public krmi::cConnectable {
public:
    piVoid sltDeploy(ksa::cAbstractDeserializer& form, tFormHandle& result,
                     const kstd::cAsciiString& place, kucs::cLILocale& locale,
                     kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths, bool show) {
        deserializer = &form;
        seenPlace = place.c_str();
        seenLocale = &locale;
        seenArgs = &args;
        seenPaths = paths;
        seenShow = show;
        result = tFormHandle(new cDVFormBase);
        return {};
    }

    ksa::cAbstractDeserializer* deserializer = nullptr;
    std::string seenPlace;
    kucs::cLILocale* seenLocale = nullptr;
    kmva::cDVDataViewArgList* seenArgs = nullptr;
    const kio::cSearchPaths* seenPaths = nullptr;
    bool seenShow = false;
};

void connect(cDVFormBase& form, cDeployListener& listener) {
    form.sigDeployForm.connect(krmi::slotCall(listener, &cDeployListener::sltDeploy), 1);
}

TEST(cDVFormBaseTest, DeployingAnOpenedFormAsksTheListener) {
    cDVFormBase form;
    ksa::cDeserializeBinary opened;
    kucs::cLILocale locale;
    kmva::cDVDataViewArgList args;
    const kio::cSearchPaths paths;
    EXPECT_TRUE(form.deployForm(opened, "dock", locale, args, &paths, true).null())
        << "nobody deploys without a listener";

    cDeployListener listener;
    connect(form, listener);
    const tFormHandle deployed = form.deployForm(opened, "dock", locale, args, &paths, false);
    ASSERT_FALSE(deployed.null());
    EXPECT_EQ(listener.deserializer, &opened);
    EXPECT_EQ(listener.seenPlace, "dock");
    EXPECT_EQ(listener.seenLocale, &locale);
    EXPECT_EQ(listener.seenArgs, &args);
    EXPECT_EQ(listener.seenPaths, &paths);
    EXPECT_FALSE(listener.seenShow);
}

/// Makes dir the working directory while it lives.
class cWorkingDirectory {
public:
    explicit cWorkingDirectory(const std::string& dir)
        : mPrevious(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~cWorkingDirectory() { std::filesystem::current_path(mPrevious); }
    cWorkingDirectory(const cWorkingDirectory&) = delete;
    cWorkingDirectory& operator=(const cWorkingDirectory&) = delete;

private:
    std::filesystem::path mPrevious;
};

/// A folder with a working directory "work" and a search directory "ui".
struct cFormFolders {
    cFormFolders() {
        temp.dir("work");
        temp.dir("ui/sub");
        temp.dir("ui2");
        temp.file("work/local.xui");
        temp.file("ui/found.xui");
        temp.file("ui/sub/deep.xui");
        temp.file("ui2/x.xui");
        temp.file("outside.xui");
        paths.addPath(temp.path("ui"));
    }
    kovtest::cTempFolder temp;
    kio::cSearchPaths paths;
};

TEST(cDVFormBaseTest, FormFilesResolveOnlyInsideTheWorkingDirectoryAndTheSearchPaths) {
    cFormFolders folders;
    const kovtest::cTempFolder& t = folders.temp;
    cWorkingDirectory cwd(t.at("work"));
    struct Case {
        std::string name;
        bool withPaths;
        std::string expected; // empty: refused
    };
    const Case cases[] = {
        {"local.xui", true, "local.xui"},
        {"found.xui", true, t.at("ui/found.xui")},
        {"sub/deep.xui", true, t.at("ui/sub/deep.xui")},
        {"found.xui", false, "found.xui"},
        {"missing.xui", true, "missing.xui"},
        {t.at("work/local.xui"), false, t.at("work/local.xui")},
        {t.at("ui/found.xui"), true, t.at("ui/found.xui")},
        {"sub/../found.xui", true, t.at("ui/sub/../found.xui")},
        // Refused: climbing out, or absolute outside every root.
        {"../outside.xui", true, ""},
        {"sub/../../outside.xui", true, ""},
        {"..", true, ""},
        {t.at("outside.xui"), true, ""},
        {t.at("work/../outside.xui"), true, ""},
        {t.at("ui/found.xui"), false, ""},
        {t.at("ui2/x.xui"), true, ""}, // "ui2" merely begins like "ui"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.withPaths ? " with paths" : " without paths"));
        const kucs::cString name(c.name.c_str());
        const kio::cSearchPaths* paths = c.withPaths ? &folders.paths : nullptr;
        if (c.expected.empty()) {
            try {
                (void)cDVFormBase::resolveFormFile(name, paths);
                ADD_FAILURE() << "not refused";
            } catch (const kstd::cRuntimeException& e) {
                EXPECT_EQ(kovtest::exceptionText(e),
                          "Form file \"" + c.name +
                              "\" lies outside the forms root and the search paths!");
            }
        } else {
            EXPECT_EQ(kovtest::str(cDVFormBase::resolveFormFile(name, paths)), c.expected);
        }
    }
}

/// Files the recording "XML-Config" extension was asked to open (it lives with the
/// process's core-extension manager).
std::vector<std::string>& openedFiles() {
    static std::vector<std::string> files;
    return files;
}

/// An "XML-Config" serializer extension that records the files it opens and hands out
/// empty binary deserializers.
class cRecordingXmlExtension : public kce::cAbstractSAExtension {
public:
    [[nodiscard]] kstd::cAsciiString description() const override { return "recording"; }
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const override { return mBuildInfo; }
    [[nodiscard]] bool supports(const kstd::cAsciiString& name) const override {
        return name == "XML-CONFIG";
    }
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractSerializer>
    createSerializer(const kstd::cAsciiString&) const override {
        return kstd::tAutoPtr<ksa::cAbstractSerializer>(new ksa::cSerializeBinary());
    }
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kucs::cString& file) const override {
        openedFiles().push_back(kovtest::str(file));
        return kstd::tAutoPtr<ksa::cAbstractDeserializer>(new ksa::cDeserializeBinary());
    }
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kstd::tConstArrayRef<char>&) const override {
        return kstd::tAutoPtr<ksa::cAbstractDeserializer>(new ksa::cDeserializeBinary());
    }

private:
    kstd::cBuildInfo mBuildInfo;
};

TEST(cDVFormBaseTest, DeployingAFormFileOpensTheResolvedPath) {
    kce::cCoreExtensionMgr& extensions = kpi::system().coreExtensionMgr;
    const kce::cAbstractCoreExtension* xml = extensions.hasExtension("XML-Config");
    if (!xml) {
        extensions.add(kstd::tAutoPtr<kce::cAbstractCoreExtension>(new cRecordingXmlExtension));
        xml = extensions.hasExtension("XML-Config");
    }
    if (!dynamic_cast<const cRecordingXmlExtension*>(xml))
        GTEST_SKIP() << "another XML-Config extension is loaded";

    cFormFolders folders;
    cWorkingDirectory cwd(folders.temp.at("work"));
    cDVFormBase form;
    cDeployListener listener;
    connect(form, listener);
    kucs::cLILocale locale;
    kmva::cDVDataViewArgList args;
    openedFiles().clear();
    const tFormHandle deployed =
        form.deployForm(kucs::cString("found.xui"), "dock", locale, args, &folders.paths, true);
    EXPECT_FALSE(deployed.null());
    EXPECT_EQ(openedFiles(), std::vector<std::string>{folders.temp.at("ui/found.xui")});
    EXPECT_EQ(listener.seenPaths, &folders.paths);
    EXPECT_TRUE(listener.seenShow);

    EXPECT_THROW((void)form.deployForm(kucs::cString("../outside.xui"), "dock", locale, args,
                                       &folders.paths, true),
                 kstd::cRuntimeException);
    EXPECT_EQ(openedFiles().size(), 1u) << "a refused name is never opened";
}

} // namespace
