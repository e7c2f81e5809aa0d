// kio::cProxyFs behind kio::cFs: routing by path to bound implementations in binding order
// with the native one serving the rest, rename across implementations, binding a default,
// unbinding with the in-use rules, and the failures of a proxy without implementations.
#include "kov_core/io/cproxyfs.h"

#include "../exceptiontext.h"
#include "fstesthelpers.h"
#include "kov_core/io/cabstractdirimpl.h"
#include "kov_core/io/cabstractfileimpl.h"
#include "kov_core/io/cdir.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/io/cpermissions.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kovtest::exceptionText;
using kovtest::str;
using kucs::cString;

namespace {

/// A file system that serves the paths beginning with its prefix (stripping it) and logs
/// every call as "<name>:<operation> <path>" into a log the test owns.
class cPrefixFsImpl : public kio::cAbstractFsImpl {
public:
    cPrefixFsImpl(kio::cFs& fs, const std::string& name, std::vector<std::string>& log)
        : cAbstractFsImpl(fs), mName(name), mLog(log) {}

    bool used = false;
    bool acceptsDefault = false;

    bool exists(const cString& path, bool, kstd::cDateTime*,
                kio::cFileInfoFlags::TimeStamp) const override {
        note("exists", path);
        return true;
    }
    void remove(const cString& path) override { note("remove", path); }
    kio::cPath cwd() const override {
        note("cwd", cString());
        return kio::cPath(cString("/fake/"), true);
    }
    void mkdir(const cString& path) override { note("mkdir", path); }
    void rename(const cString& from, const cString& to) override {
        note("rename", from + cString(" ") + to);
    }
    bool supportsSymLinks() const override {
        note("supportsSymLinks", cString());
        return false;
    }
    void createSymLink(const cString& target, const cString& link) override {
        note("createSymLink", target + cString(" ") + link);
    }
    void setPermissions(const cString& path, const kio::cPermissions&, bool) override {
        note("setPermissions", path);
    }
    kstd::tAutoPtr<kio::cAbstractDirImpl> createDirImpl(const kio::cFs&, const cString& path,
                                                        int) const override {
        note("createDirImpl", path);
        return kstd::tAutoPtr<kio::cAbstractDirImpl>();
    }
    kstd::tAutoPtr<kio::cAbstractFileInfoImpl>
    createFileInfoImpl(const kio::cFs&, const cString& path) const override {
        note("createFileInfoImpl", path);
        return kstd::tAutoPtr<kio::cAbstractFileInfoImpl>();
    }
    kstd::tAutoPtr<kio::cAbstractFileImpl> createFileImpl(kio::cFs&, kio::cAbstractIOBlockDevice&,
                                                          const cString& name) const override {
        note("createFileImpl", name);
        return kstd::tAutoPtr<kio::cAbstractFileImpl>();
    }
    bool isUsed() const override { return used; }
    bool matches(cString& path, Operation op) override {
        if (op == Bind)
            return acceptsDefault;
        if (op == Unbind)
            return str(path) == mName;
        const std::string prefix = mName + ":";
        const std::string text = str(path);
        if (text.compare(0, prefix.size(), prefix) != 0)
            return false;
        path = cString(text.substr(prefix.size()).c_str());
        return true;
    }

private:
    void note(const char* operation, const cString& path) const {
        mLog.push_back(mName + ":" + operation + " " + str(path));
    }

    std::string mName;
    std::vector<std::string>& mLog;
};

} // namespace

class cProxyFsTest : public ::testing::Test {
protected:
    /// Binds a new prefix file system to fs and returns it (the proxy owns it).
    cPrefixFsImpl& bind(const std::string& name) {
        auto* impl = new cPrefixFsImpl(fs, name, log);
        fs.bind(kstd::tAutoPtr<kio::cAbstractFsImpl>(impl));
        return *impl;
    }

    kovtest::cTempFolder tmp;
    std::vector<std::string> log;
    kio::cFs fs{kpi::system().defaults.endec};
};

TEST_F(cProxyFsTest, NativeServesEveryPathWhileNothingElseIsBound) {
    tmp.file("f");
    EXPECT_TRUE(fs.exists(tmp.path("f"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_FALSE(fs.exists(cString("mem:/f"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    try {
        fs.unbind(cString());
        FAIL() << "the native file system is in use";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(exceptionText(e), "Native filesystem  is in use!");
    }
    EXPECT_TRUE(fs.exists(tmp.path("f"), true, nullptr, kio::cFileInfoFlags::LastWrite));
}

TEST_F(cProxyFsTest, BoundImplementationServesExactlyItsPathsRewritten) {
    bind("mem");
    tmp.file("f");
    EXPECT_TRUE(fs.exists(cString("mem:/x"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    fs.mkdir(cString("mem:/d"));
    fs.remove(cString("mem:/d"));
    fs.setPermissions(cString("mem:/p"), kio::cPermissions(), true);
    fs.rename(cString("mem:/a"), cString("mem:/b"));
    fs.createSymLink(cString("mem:/t"), cString("mem:/l"));
    const kio::cDir dir(fs, cString("mem:/dir"), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"mem:exists /x", "mem:mkdir /d", "mem:remove /d",
                                             "mem:setPermissions /p", "mem:rename /a /b",
                                             "mem:createSymLink /t /l", "mem:createDirImpl /dir"}));
    log.clear();
    EXPECT_TRUE(fs.exists(tmp.path("f"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_FALSE(fs.exists(tmp.path("g"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    (void)fs.supportsSymLinks();
    EXPECT_TRUE(log.empty()) << "other paths go to the native file system";
    EXPECT_TRUE(fs.cwd() == kio::cPath()) << "calls without a path too";
}

TEST_F(cProxyFsTest, FirstMatchingBindingWins) {
    bind("mem");
    bind("mem");
    bind("net");
    EXPECT_TRUE(fs.exists(cString("net:/n"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_TRUE(fs.exists(cString("mem:/m"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_EQ(log, (std::vector<std::string>{"net:exists /n", "mem:exists /m"}));
}

TEST_F(cProxyFsTest, RenameAcrossImplementationsThrows) {
    bind("mem");
    tmp.file("f");
    try {
        fs.rename(cString("mem:/a"), tmp.path("f"));
        FAIL() << "rename across file systems";
    } catch (const kstd::cRuntimeException& e) {
        // The key closes its last placeholder with "&!", which the text keeps.
        EXPECT_EQ(exceptionText(e), "Rename across filesystem boundaries is not supported (/a -> " +
                                        tmp.at("f") + "&!");
    }
    EXPECT_THROW(fs.createSymLink(tmp.path("f"), cString("mem:/l")), kstd::cRuntimeException);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(tmp.exists("f"));
}

TEST_F(cProxyFsTest, CopiesOfTheFileSystemShareTheBindings) {
    const kio::cFs copy(fs);
    kio::cFs assigned{kpi::system().defaults.endec};
    assigned = fs;
    bind("mem");
    EXPECT_TRUE(copy.exists(cString("mem:/c"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_TRUE(assigned.exists(cString("mem:/a"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_EQ(log, (std::vector<std::string>{"mem:exists /c", "mem:exists /a"}));
}

TEST_F(cProxyFsTest, UnbindRemovesOnlyUnusedNamedBindings) {
    bind("mem");
    cPrefixFsImpl& second = bind("mem");
    bind("net");
    second.used = true;
    try {
        fs.unbind(cString("mem"));
        FAIL() << "the second binding is in use";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(exceptionText(e), "Filesystem (mem) is in use!");
    }
    EXPECT_TRUE(fs.exists(cString("mem:/x"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_EQ(log.back(), "mem:exists /x") << "the marked binding stays until the next unbind";

    second.used = false;
    fs.unbind(cString("mem"));
    log.clear();
    EXPECT_FALSE(fs.exists(cString("mem:/x"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_TRUE(fs.exists(cString("net:/y"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_EQ(log, (std::vector<std::string>{"net:exists /y"}));
}

TEST_F(cProxyFsTest, TheSystemFileSystemRoutesThroughAProxy) {
    kio::cFs& system = kpi::system().fileSystem;
    system.bind(kstd::tAutoPtr<kio::cAbstractFsImpl>(new cPrefixFsImpl(system, "sys", log)));
    EXPECT_TRUE(system.exists(cString("sys:/x"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    system.unbind(cString("sys"));
    EXPECT_FALSE(system.exists(cString("sys:/x"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_EQ(log, (std::vector<std::string>{"sys:exists /x"}));
}

TEST_F(cProxyFsTest, ProxyWithoutImplementationsThrowsBugs) {
    kio::cProxyFs proxy(fs);
    try {
        (void)proxy.cwd();
        FAIL() << "no file system";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(exceptionText(e), "ProxyFs has not valid filesystems!");
    }
    try {
        proxy.remove(cString("/x"));
        FAIL() << "no file system";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(exceptionText(e),
                  "ProxyFs has not valid filesystem for /x and no registered filesystems at all!");
    }
    try {
        proxy.rename(cString("/a"), cString("/b"));
        FAIL() << "no file system";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(exceptionText(e),
                  "ProxyFs has not valid filesystem for /b and no registered filesystems at all!");
    }
    EXPECT_THROW(proxy.bind(kstd::tAutoPtr<kio::cAbstractFsImpl>()), kstd::cBugException);
}

TEST_F(cProxyFsTest, FirstImplementationAcceptingTheDefaultRoleBecomesTheDefault) {
    kio::cProxyFs proxy(fs);
    auto* bound = new cPrefixFsImpl(fs, "mem", log);
    proxy.bind(kstd::tAutoPtr<kio::cAbstractFsImpl>(bound));
    auto* fallback = new cPrefixFsImpl(fs, "any", log);
    fallback->acceptsDefault = true;
    proxy.bind(kstd::tAutoPtr<kio::cAbstractFsImpl>(fallback));
    auto* late = new cPrefixFsImpl(fs, "late", log);
    late->acceptsDefault = true;
    proxy.bind(kstd::tAutoPtr<kio::cAbstractFsImpl>(late));

    EXPECT_TRUE(proxy.exists(cString("/plain"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_TRUE(proxy.exists(cString("late:/l"), true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_EQ(log, (std::vector<std::string>{"any:exists /plain", "late:exists /l"}))
        << "the default gets the path unchanged; a second candidate is bound normally";

    fallback->used = true;
    EXPECT_THROW(proxy.unbind(cString()), kstd::cRuntimeException);
    fallback->used = false;
    proxy.unbind(cString());
    EXPECT_THROW((void)proxy.cwd(), kstd::cBugException);
}

TEST_F(cProxyFsTest, DirectoryWithoutImplementationIsAtItsEnd) {
    bind("mem");
    kio::cDir dir(fs, cString("mem:/d"), 3);
    EXPECT_TRUE(dir.isEnd());
    dir.setNext();
    EXPECT_THROW((void)dir.element(), kstd::cBugException);
    const kio::cDir copy(dir);
    EXPECT_TRUE(copy == dir);
    EXPECT_FALSE(copy == kio::cDir(tmp.path(""), 3));
}
