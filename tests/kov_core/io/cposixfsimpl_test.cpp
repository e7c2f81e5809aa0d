// The native POSIX file system, file information and directory listings on a temporary
// folder: existence and time stamps, types and sizes, permissions, links, path operations
// and their failures, and listings shared between clones.
#include "iotesthelpers.h"
#include "kov_core/io/cdirinfo.h"
#include "kov_core/io/cfile.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/io/cpermissions.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixdircache.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixdirimpl.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfileinfoimpl.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using kio::cFileInfoFlags;

class cPosixFsImplTest : public ::testing::Test {
protected:
    kovtest::cTempDir dir;
    kio::cFs& fs = kpi::system().fileSystem;
    kpi::cPosixFsImpl impl{fs};

    kpi::cPosixFileInfoImpl info(const std::string& name) const {
        return kpi::cPosixFileInfoImpl(fs, dir.str(name));
    }
    /// The entries the listing still yields, as names relative to the folder.
    std::multiset<std::string> rest(kio::cAbstractDirImpl& listing) const {
        std::multiset<std::string> names;
        for (; !listing.isEnd(); listing.setNext())
            names.insert(
                kovtest::utf8(kucs::cString(listing.element())).substr(dir.root().size() + 1));
        return names;
    }
};

} // namespace

TEST_F(cPosixFsImplTest, ExistsFollowsLinksAsAskedAndGivesTheStamp) {
    kovtest::writeFile(dir.path("f"), "x");
    const struct timespec times[2] = {{1111111111, 0}, {1222222222, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.path("f").c_str(), times, 0), 0);
    ASSERT_EQ(::symlink("nowhere", dir.path("dead").c_str()), 0);

    kstd::cDateTime stamp;
    EXPECT_TRUE(impl.exists(dir.str("f"), true, &stamp, cFileInfoFlags::LastAccess));
    EXPECT_EQ(stamp.utcTime().toSec(), 1111111111u);
    for (const auto which : {cFileInfoFlags::LastWrite, cFileInfoFlags::LastChange}) {
        EXPECT_TRUE(impl.exists(dir.str("f"), true, &stamp, which));
        EXPECT_EQ(stamp.utcTime().toSec(), 1222222222u);
    }
    EXPECT_FALSE(impl.exists(dir.str("missing"), true, &stamp, cFileInfoFlags::LastWrite));
    EXPECT_TRUE(impl.exists(dir.str("dead"), false, nullptr, cFileInfoFlags::LastWrite));
    EXPECT_FALSE(impl.exists(dir.str("dead"), true, nullptr, cFileInfoFlags::LastWrite));
    EXPECT_FALSE(impl.exists(kucs::cString(""), true, nullptr, cFileInfoFlags::LastWrite));
    EXPECT_EQ(info("f").timeStamp(cFileInfoFlags::LastWrite, true).utcTime().toSec(), 1222222222u);
}

TEST_F(cPosixFsImplTest, InformationReportsTypeAndSize) {
    kovtest::writeFile(dir.path("f"), "12345");
    impl.mkdir(dir.str("d"));
    impl.createSymLink(kucs::cString("f"), dir.str("link"));
    const struct {
        kucs::cString path;
        bool follow;
        cFileInfoFlags::FileType type;
    } rows[] = {
        {dir.str("f"), true, cFileInfoFlags::File},
        {dir.str("d"), true, cFileInfoFlags::Directory},
        {dir.str("link"), false, cFileInfoFlags::SymLink},
        {dir.str("link"), true, cFileInfoFlags::File},
        {dir.str("f") + kucs::cString("/"), true, cFileInfoFlags::Directory}, // a final separator
        {kucs::cString("/dev/null"), true, cFileInfoFlags::Device},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(kovtest::utf8(r.path));
        EXPECT_EQ(kpi::cPosixFileInfoImpl(fs, r.path).type(r.follow), r.type);
    }
    EXPECT_EQ(info("f").size(true), 5u);
    EXPECT_EQ(info("link").size(true), 5u);
    EXPECT_EQ(kovtest::utf8(info("link").readLink()), "f");
    EXPECT_EQ(info("f").readLink(), dir.str("f"));
    EXPECT_EQ(info("f").filePath(), dir.str("f"));

    // A sparse file beyond 4 GiB.
    const int fd = ::open(dir.path("huge").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 5ll << 30), 0);
    ::close(fd);
    EXPECT_EQ(info("huge").size(true), 5ull << 30);

    try {
        (void)info("missing").size(true);
        FAIL() << "information of a missing path";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e),
                  "Unable to get file information of \"" + dir.path("missing") + "\"!");
        const auto* cause = dynamic_cast<const kstd::cOSErrorException*>(e.history());
        ASSERT_NE(cause, nullptr);
        EXPECT_EQ(cause->operation(), "stat");
        EXPECT_EQ(cause->osErrorCode(), ENOENT);
    }
}

TEST_F(cPosixFsImplTest, PermissionsRoundTrip) {
    kovtest::writeFile(dir.path("f"), "x");
    const struct {
        mode_t mode;
        std::uint64_t bits;
    } rows[] = {
        {0600, 0x18},  // owner read and write: bits 3 and 4
        {0755, 0xB78}, // rwx r-x r-x: bits 3-5, 6 and 8, 9 and 11
        {0444, 0x248},
        {0000, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        ASSERT_EQ(::chmod(dir.path("f").c_str(), r.mode), 0);
        EXPECT_EQ(info("f").readPermissions(true).permission(), r.bits);
        ASSERT_EQ(::chmod(dir.path("f").c_str(), 0777), 0);
        kio::cPermissions permissions;
        permissions.setPermission(r.bits | (1u << 12)); // the archive mark is no mode bit
        impl.setPermissions(dir.str("f"), permissions, true);
        struct stat st {};
        ASSERT_EQ(::stat(dir.path("f").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, r.mode);
    }
    EXPECT_THROW(impl.setPermissions(dir.str("missing"), kio::cPermissions(), true),
                 kstd::cOSErrorException);
}

TEST_F(cPosixFsImplTest, PathOperationsAndTheirFailures) {
    kovtest::writeFile(dir.path("f"), "x");
    impl.mkdir(dir.str("d"));
    kovtest::writeFile(dir.path("d/inner"), "y");
    impl.rename(dir.str("f"), dir.str("g"));
    EXPECT_EQ(kovtest::readFile(dir.path("g")), "x");
    impl.createSymLink(dir.str("d"), dir.str("dlink"));
    impl.remove(dir.str("dlink")); // the link, not the directory
    EXPECT_EQ(kovtest::readFile(dir.path("d/inner")), "y");

    kucs::cString withZero("a");
    withZero.append(0u); // no file name holds a 0 byte
    const struct {
        const char* operation;
        int code;
        std::function<void()> call;
    } rows[] = {
        {"mkdir", EEXIST, [&] { impl.mkdir(dir.str("d")); }},
        {"unlink", ENOTEMPTY, [&] { impl.remove(dir.str("d")); }},
        {"rename", ENOENT, [&] { impl.rename(dir.str("f"), dir.str("h")); }},
        {"symlink", EEXIST, [&] { impl.createSymLink(dir.str("g"), dir.str("d")); }},
        {"open", EINVAL, [&] { (void)kpi::cPosixFsImpl::osPath(withZero, "open"); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.operation);
        try {
            r.call();
            FAIL() << "no failure";
        } catch (const kstd::cOSErrorException& e) {
            EXPECT_EQ(e.operation(), r.operation);
            EXPECT_EQ(e.osErrorCode(), r.code);
        }
    }
    EXPECT_THROW(impl.remove(dir.str("missing")), kstd::cRuntimeException);

    impl.remove(dir.str("d/inner"));
    impl.remove(dir.str("d"));
    EXPECT_FALSE(impl.exists(dir.str("d"), false, nullptr, cFileInfoFlags::LastWrite));
    EXPECT_TRUE(impl.supportsSymLinks());
}

TEST_F(cPosixFsImplTest, PathsReachTheSystemAsUtf8WithSlashes) {
    kucs::cString path("a\\\\b//c");
    path.append(0xE4u);
    EXPECT_EQ(kpi::cPosixFsImpl::osPath(path, "open"), "a/b/c\xC3\xA4");
    EXPECT_EQ(kovtest::utf8(kpi::cPosixFsImpl::fromOsName("x\xC3\xA4", 3)), "x\xC3\xA4");
    // Bytes that are no UTF-8 travel as escapes and reach the system unchanged.
    const kucs::cString latin = kpi::cPosixFsImpl::fromOsName("x\xE4", 2);
    ASSERT_EQ(latin.length(), 2u);
    EXPECT_EQ(latin[1], 0xDCE4u);
    EXPECT_EQ(kpi::cPosixFsImpl::osPath(latin, "open"), "x\xE4");
}

TEST_F(cPosixFsImplTest, AListedNameThatIsNoUtf8OpensAndOneWithoutBytesIsRefused) {
    impl.mkdir(dir.str("pr\xC3\xBC" "fung"));
    kovtest::writeFile(dir.path("pr\xC3\xBC" "fung/x\xE4.bin"), "latin");
    auto listing = impl.createDirImpl(fs, dir.str("pr\xC3\xBC" "fung"), 3);
    ASSERT_FALSE(listing->isEnd());
    const kucs::cString name(listing->element());
    kio::cFile file(name, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
    const kio::tFileBytes bytes = kio::readWholeFile(file, 100);
    EXPECT_EQ(std::string(bytes.data(true), bytes.length()), "latin");

    kucs::cString surrogate = dir.str("s");
    surrogate.append(0xD800u);
    try {
        (void)kpi::cPosixFsImpl::osPath(surrogate, "open");
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "Code point U+D800 has no UTF-8 form!");
    }
}

TEST_F(cPosixFsImplTest, CwdIsTheProcessDirectory) {
    char buffer[4096];
    ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
    EXPECT_EQ(kovtest::utf8(impl.cwd().path()), std::string(buffer) + "/");
}

TEST_F(cPosixFsImplTest, ListingsSkipDotsAndShareWhatWasRead) {
    impl.mkdir(dir.str("d"));
    kovtest::writeFile(dir.path("d/a"), "");
    kovtest::writeFile(dir.path("d/b"), "");
    kovtest::writeFile(dir.path("d/c"), "");
    {
        auto listing = impl.createDirImpl(fs, dir.str("d"), 3);
        EXPECT_EQ(rest(*listing), (std::multiset<std::string>{"d/a", "d/b", "d/c"}));
        auto all = impl.createDirImpl(fs, dir.str("d/"), 0);
        EXPECT_EQ(rest(*all), (std::multiset<std::string>{"d/.", "d/..", "d/a", "d/b", "d/c"}));
        auto noDot = impl.createDirImpl(fs, dir.str("d"), 1);
        EXPECT_EQ(rest(*noDot), (std::multiset<std::string>{"d/..", "d/a", "d/b", "d/c"}));
    }
    {
        // A clone taken after the first entry yields the rest, and so does its source.
        auto listing = impl.createDirImpl(fs, dir.str("d"), 3);
        const std::string first =
            kovtest::utf8(kucs::cString(listing->element())).substr(dir.root().size() + 1);
        listing->setNext();
        std::unique_ptr<kio::cAbstractDirImpl> clone(listing->clone());
        const auto fromClone = rest(*clone); // reads the entries ahead of the source
        EXPECT_EQ(fromClone.size(), 2u);
        EXPECT_EQ(fromClone.count(first), 0u);
        EXPECT_EQ(rest(*listing), fromClone); // now from the shared part
        EXPECT_TRUE(listing->isEnd());
    }
    {
        impl.mkdir(dir.str("empty"));
        auto listing = impl.createDirImpl(fs, dir.str("empty"), 3);
        EXPECT_TRUE(listing->isEnd());
        EXPECT_THROW((void)listing->element(), kstd::cBugException);
    }
    try {
        (void)impl.createDirImpl(fs, dir.str("missing"), 3);
        FAIL() << "listing of a missing directory";
    } catch (const kstd::cOSErrorException& e) {
        EXPECT_EQ(e.operation(), "opendir");
        EXPECT_EQ(e.osErrorCode(), ENOENT);
    }
    kpi::cPosixDirCache cache(fs, dir.str("d"));
    {
        // Entries read by one copy report their dot kind to every copy, so a listing that
        // meets "." or ".." in the shared part still leaves it out.
        kpi::cPosixDirCache copy(cache);
        std::string dots;
        bool isDot = false;
        bool isDotDot = false;
        for (unsigned int i = 0; copy.assureIndex(i, isDot, isDotDot); ++i)
            dots += isDot ? '.' : isDotDot ? ':' : '-';
        ASSERT_EQ(dots.size(), 5u);
        std::string again;
        for (unsigned int i = 0; cache.assureIndex(i, isDot, isDotDot); ++i)
            again += isDot ? '.' : isDotDot ? ':' : '-';
        EXPECT_EQ(again, dots);
        std::sort(dots.begin(), dots.end());
        EXPECT_EQ(dots, "---.:");
    }
    kpi::cPosixDirCache fresh(fs, dir.str("d"));
    try {
        (void)fresh.info(0);
        FAIL() << "entry not read yet";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "cPosixDirCache - invalid index!");
    }
}
