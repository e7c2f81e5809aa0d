// The system singleton: one facade until cleanup, the defaults it holds, and a fresh
// singleton after cleanup.
#include "kov_core/pi/csystem.h"

#include "../exceptiontext.h"
#include "kov_core/io/cfs.h"
#include "kov_core/kce/cabstractcoreextension.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixprocessevents.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cbuildinfo.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/ucs/cabstractendec.h"
#include "kov_core/ucs/cstring.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(cSystemTest, ReturnsTheSameFacadeAndServicesOnEveryCall) {
    kpi::cSystem& first = kpi::system();
    kpi::cSystem& second = kpi::system();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first.defaults.numberFormat, &second.defaults.numberFormat);
    EXPECT_EQ(&first.defaults.endec, &second.defaults.endec);
    EXPECT_EQ(&kstd::cNumberConversionFormat::getGlobalDefaultNumberConversionFormat(),
              &first.defaults.numberFormat);
}

TEST(cSystemTest, DefaultsAreBaseTenAndUTF8) {
    kpi::cSystem& sys = kpi::system();
    EXPECT_EQ(sys.defaults.numberFormat.base(), 10u);
    EXPECT_EQ(sys.defaults.endec.name(), "Endec-UTF8");
    kucs::cAbstractEnDec::tByteArray bytes;
    kucs::cString euro;
    euro.append(0x20ACu);
    sys.defaults.endec.encode(euro, bytes);
    EXPECT_EQ(bytes.length(), 3u);
}

TEST(cSystemTest, CleanupTearsDownAndTheNextCallBuildsAFreshSingleton) {
    kpi::system().defaults.numberFormat.setBase(16);
    kucs::cString s;
    s.setNum(255);
    EXPECT_EQ(s, "ff") << "strings write with the singleton's format";

    kpi::cSystem::cleanup();
    kpi::cSystem::cleanup(); // nothing left to tear down
    EXPECT_EQ(kpi::system().defaults.numberFormat.base(), 10u);
    s.setNum(255);
    EXPECT_EQ(s, "255");
}

namespace {

/// A core extension that notes, when it is released, whether the other services of the
/// singleton it was added to still stand.
class cProbeExtension : public kce::cAbstractCoreExtension {
public:
    cProbeExtension(std::vector<std::string>& log, kpi::cSystem& sys) : mLog(log), mSys(sys) {}
    ~cProbeExtension() override {
        const bool sameFacade = &kpi::system() == &mSys;
        const bool queueStands = mSys.workQueue.hasEvents() != nullptr;
        mLog.push_back(sameFacade && queueStands ? "released with the system standing"
                                                 : "released too late");
    }
    [[nodiscard]] ExtensionType extensionType() const override { return Serializer; }
    [[nodiscard]] kstd::cAsciiString description() const override { return "probe"; }
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const override { return mBuildInfo; }
    [[nodiscard]] bool supports(const kstd::cAsciiString&) const override { return false; }

private:
    std::vector<std::string>& mLog;
    kpi::cSystem& mSys;
    kstd::cBuildInfo mBuildInfo;
};

/// A work that counts its runs.
class cCountingWork : public kpi::cWork {
public:
    void action() override { ++runs; }
    unsigned int runs = 0;
};

} // namespace

TEST(cSystemTest, ServicesAreWiredToEachOther) {
    kpi::cSystem& sys = kpi::system();
    EXPECT_EQ(&sys.fileSystem.endec(), &sys.defaults.endec);
    EXPECT_NE(dynamic_cast<kpi::cPosixProcessEvents*>(sys.workQueue.hasEvents()), nullptr);
    EXPECT_FALSE(sys.pathVariables) << "nothing sets a path-variable table";
    EXPECT_EQ(&kpi::system().coreExtensionMgr, &sys.coreExtensionMgr);
    EXPECT_EQ(&kpi::system().locale, &sys.locale);
}

TEST(cSystemTest, ExecRunsTheMainQueueOnce) {
    cCountingWork work;
    kpi::schedule(work);
    work.start(0, kpi::cWork::SingleTask);
    kpi::system().exec();
    EXPECT_EQ(work.runs, 1u);
    kpi::unschedule(work);
}

TEST(cSystemTest, ApplicationObjectIsRequiredOnceAskedFor) {
    const auto expectNoApp = [] {
        try {
            (void)kpi::system().app();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(e.liMessage()->key(), "No application object set!");
            EXPECT_EQ(kovtest::exceptionText(e), "No application object set!");
            EXPECT_STREQ(e.sourceFileName(), "");
            EXPECT_EQ(e.sourceFileLine(), 0u);
        }
    };
    expectNoApp();

    int storage = 0; // stands in for an application object, never used as one
    auto* const app = reinterpret_cast<cAbstractKovApp*>(&storage);
    kpi::system().setApp(app);
    EXPECT_EQ(&kpi::system().app(), app);
    kpi::system().setApp(nullptr);
    expectNoApp();

    kpi::system().setApp(app);
    kpi::cSystem::cleanup();
    expectNoApp();
}

TEST(cSystemTest, CleanupReleasesCoreExtensionsFirstAndStartsEmpty) {
    std::vector<std::string> log;
    kpi::cSystem& sys = kpi::system();
    sys.coreExtensionMgr.add(
        kstd::tAutoPtr<kce::cAbstractCoreExtension>(new cProbeExtension(log, sys)));
    sys.pathVariables.reset(new kpi::cSystem::tPathVariables());
    (*sys.pathVariables)[kucs::cString("ROOT")] = kucs::cString("/opt/kov");

    kpi::cSystem::cleanup();
    EXPECT_EQ(log, std::vector<std::string>{"released with the system standing"});

    kpi::cSystem& fresh = kpi::system();
    EXPECT_FALSE(fresh.pathVariables);
    kpi::cSystem::cleanup();
    EXPECT_EQ(log.size(), 1u) << "the new singleton's manager held no extension";
}
