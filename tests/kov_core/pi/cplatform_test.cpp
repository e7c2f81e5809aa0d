// The platform factory and platform information on Linux: file-name parts of modules, the
// host, user, folder and environment queries with their fallbacks, error texts, and the
// file-system implementation it builds.
#include "../../support/scopedenv.h"
#include "../../support/testpaths.h"
#include "../exceptiontext.h"
#include "kov_core/io/cabstractfsimpl.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cproxyfs.h"
#include "kov_core/pi/cabstractplatforminfo.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cstring.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

using kovtest::cScopedEnv;

std::string str(const kucs::cString& s) {
    const kstd::cAsciiString a = s.ascii('?');
    return std::string(a.c_str(), a.length());
}

std::string str(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

/// The home directory of the account running the tests.
std::string accountHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

} // namespace

TEST(cPosixPlatformInfoTest, NamesSharedLibrariesLikeLinux) {
    const kstd::tAutoPtr<kpi::cAbstractPlatformInfo> info = kpi::cPlatform::createPlatformInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->platformName(), "Linux");
    EXPECT_EQ(info->osSharedObjectFilePrefix(), "lib");
    EXPECT_EQ(info->osSharedObjectFileSuffix(), "");
    EXPECT_EQ(info->osSharedObjectFileExtension(), ".so");
    EXPECT_EQ(info->osAppFileExtension(), "");
    EXPECT_EQ(kpi::cPlatform::osSpecificPathDelimiter(), '/');

    struct cCase {
        const char* name;
        const char* expected;
    };
    const cCase cases[] = {
        {"Module", "libModule.so"},
        {"/opt/kov/lib/Module", "/opt/kov/lib/libModule.so"},
        {"/opt/kov/lib/libModule.so", "/opt/kov/lib/libModule.so"}, // already a library name
        {"lib/Module.dll", "lib/libModule.so"},                     // extension replaced
        {"dir.d/Module", "dir.d/libModule.so"},                     // dots of folders stay
        {"/opt/Module.1.2", "/opt/libModule.so"},                   // cut at the first dot
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        kucs::cString name(c.name);
        info->osSpecificSOName(name);
        EXPECT_EQ(str(name), c.expected);
    }
}

TEST(cPlatformTest, UserAndEnvironmentQueriesFallBack) {
    {
        // Without USER: the login name of the process's account.
        const cScopedEnv user("USER", std::nullopt);
        const passwd* const account = ::getpwuid(::geteuid());
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(kpi::cPlatform::userName(), account->pw_name);
    }
    {
        const cScopedEnv user("USER", "someone");
        EXPECT_EQ(kpi::cPlatform::userName(), "someone");
    }
    const cScopedEnv unset("KOV_PLATFORM_TEST_UNSET", std::nullopt);
    EXPECT_EQ(kpi::cPlatform::getEnv("KOV_PLATFORM_TEST_UNSET"), "");
    const cScopedEnv set("KOV_PLATFORM_TEST_SET", "a value");
    EXPECT_EQ(kpi::cPlatform::getEnv("KOV_PLATFORM_TEST_SET"), "a value");
}

TEST(cPlatformTest, HostNameIsTheSystemsNodeName) {
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    EXPECT_EQ(kpi::cPlatform::hostname(), names.nodename);
}

TEST(cPlatformTest, HomeDirectoryComesFromHomeOrTheAccount) {
    struct cCase {
        const char* name;
        std::optional<std::string> home;
        std::string expected;
    };
    const cCase cases[] = {
        {"absolute HOME", "/srv/kov home", "/srv/kov home"},
        {"relative HOME", "not/absolute", accountHome()},
        {"HOME unset", std::nullopt, accountHome()},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cScopedEnv home("HOME", c.home);
        EXPECT_EQ(str(kpi::cPlatform::homeDirectory()), c.expected);
    }
}

TEST(cPlatformTest, FoldersOfTheSystemAndTheInstallation) {
    EXPECT_EQ(str(kpi::cPlatform::osDirectory()), "/usr");
    // The test program lives in <build>/bin, its fixtures in <build>/lib/kovfixtures.
    const std::filesystem::path prefix =
        std::filesystem::canonical(KOV_FIXTURE_DIR).parent_path().parent_path();
    EXPECT_EQ(str(kpi::cPlatform::applicationsDirectory()), prefix.string());
}

TEST(cPlatformTest, ErrorTextsAreOneLineAndFallBack) {
    EXPECT_EQ(kpi::cPlatform::osFileIOErrorString(ENOENT), "No such file or directory");
    EXPECT_EQ(kpi::cPlatform::osFileIOErrorString(EACCES), "Permission denied");
    EXPECT_EQ(kpi::cPlatform::osFileIOErrorString(123456), "Unable to get error string!");
    EXPECT_EQ(kpi::cPlatform::osFileIOErrorString(-1), "Unable to get error string!");
    for (int code = 0; code < 140; ++code) {
        const std::string text = str(kpi::cPlatform::osFileIOErrorString(code));
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << code;
    }
}

TEST(cPlatformTest, FileSystemImplementationIsAProxyOverThePosixOne) {
    kio::cFs fs;
    kstd::tAutoPtr<kio::cAbstractFsImpl> impl = kpi::cPlatform::createFsImpl(fs);
    ASSERT_NE(dynamic_cast<kio::cProxyFs*>(impl.get()), nullptr);
    EXPECT_TRUE(impl->exists(kucs::cString(KOV_FIXTURE_DIR), true, nullptr,
                             kio::cFileInfoFlags::LastWrite));
    EXPECT_FALSE(impl->exists(kucs::cString((std::string(KOV_FIXTURE_DIR) + "/missing").c_str()),
                              true, nullptr, kio::cFileInfoFlags::LastWrite));
}

TEST(cPlatformTest, CarriesADefaultBuildInfo) {
    const kpi::cPlatform platform;
    EXPECT_EQ(platform.buildInfo().compiler(), "unknown");
    EXPECT_EQ(platform.buildInfo().buildCount(), 0u);
    EXPECT_EQ(kpi::cPlatform::pid(), static_cast<unsigned int>(::getpid()));
}
