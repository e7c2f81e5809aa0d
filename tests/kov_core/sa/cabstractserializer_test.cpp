// The serializer interfaces: the no-labels preference, the default short overloads, the
// free stream operators, and the ownership rules of context handles and scoped contexts.
#include "../exceptiontext.h"
#include "../io/iotesthelpers.h"
#include "kov_core/io/cabstractdirimpl.h"
#include "kov_core/io/cabstractfileimpl.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/sa/cabstractcontextdata.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/ccontextref.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "recordingstreams.h"
#include "satesthelpers.h"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <utility>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

using kovtest::cRecordingSerializer;
using kovtest::cReplayingDeserializer;

namespace {

/// Context data that counts its releases and reports its destruction.
struct ContextLog {
    int releases = 0;
    bool destroyed = false;
};

class cCountingData : public ksa::cAbstractContextData {
public:
    explicit cCountingData(ContextLog& log) : mLog(log) {}
    ~cCountingData() override { mLog.destroyed = true; }
    void release() override { ++mLog.releases; }

private:
    ContextLog& mLog;
};

ksa::cContextRef makeRef(ContextLog& log) { return ksa::cContextRef(new cCountingData(log)); }

/// Returns a named handle by value, which goes through the transfer record.
ksa::cContextRef passThrough(ksa::cContextRef ref) {
    ksa::cContextRef local(ref);
    return local;
}

void expectNoImpl(const std::function<void()>& transfer) {
    try {
        transfer();
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "cContextRef::unguardImpl(): no valid reference!");
    }
}

} // namespace

TEST(cAbstractSerializerTest, NoLabelsPreferenceDefaultsFalseAndIsCopied) {
    cRecordingSerializer s;
    EXPECT_FALSE(s.noLabelsPreferred());
    s.setPreferNoLabels(true);
    const cRecordingSerializer copy(s);
    EXPECT_TRUE(copy.noLabelsPreferred());

    cReplayingDeserializer d({});
    EXPECT_FALSE(d.noLabelsPreferred());
    d.setPreferNoLabels(true);
    const cReplayingDeserializer dcopy(d);
    EXPECT_TRUE(dcopy.noLabelsPreferred());
}

TEST(cAbstractSerializerTest, ShortValuesDefaultToTheWideStores) {
    cRecordingSerializer s;
    s.store(static_cast<short>(-2));
    s.store(static_cast<unsigned short>(0xFFFF));
    EXPECT_EQ(s.items, (std::vector<std::string>{"i32:-2", "u32:65535"}));

    cReplayingDeserializer d({"i32:74565", "u32:4294967295", "i32:-1"}); // 0x12345
    short a = 0;
    unsigned short b = 0;
    short c = 0;
    d.load(a);
    d.load(b);
    d.load(c);
    EXPECT_EQ(a, 0x2345);
    EXPECT_EQ(b, 0xFFFF);
    EXPECT_EQ(c, -1);
}

TEST(cAbstractSerializerTest, FreeOperatorsForwardToTheMatchingOverload) {
    cRecordingSerializer s;
    EXPECT_EQ(&(static_cast<unsigned short>(1) >> s), &s);
    static_cast<short>(-1) >> s;
    2u >> s;
    -2 >> s;
    std::uint64_t(3) >> s;
    std::int64_t(-3) >> s;
    true >> s;
    static_cast<unsigned char>(4) >> s;
    static_cast<signed char>(-4) >> s;
    0.5 >> s;
    EXPECT_EQ(s.items,
              (std::vector<std::string>{"u32:1", "i32:-1", "u32:2", "i32:-2", "u64:3", "i64:-3",
                                        "bool:1", "u8:4", "i8:-4", "double:0.500000"}));

    cReplayingDeserializer d({"u32:1", "i32:-1", "u32:2", "i32:-2", "u64:3", "i64:-3", "bool:0",
                              "u8:4", "i8:-4", "double:0.5"});
    unsigned short us = 0;
    short ss = 0;
    unsigned int ui = 0;
    int si = 0;
    std::uint64_t u64 = 0;
    std::int64_t i64 = 0;
    bool flag = true;
    unsigned char uc = 0;
    signed char sc = 0;
    double dbl = 0;
    EXPECT_EQ(&(us << d), &d);
    ss << d;
    ui << d;
    si << d;
    u64 << d;
    i64 << d;
    flag << d;
    uc << d;
    sc << d;
    dbl << d;
    EXPECT_EQ(us, 1);
    EXPECT_EQ(ss, -1);
    EXPECT_EQ(ui, 2u);
    EXPECT_EQ(si, -2);
    EXPECT_EQ(u64, 3u);
    EXPECT_EQ(i64, -3);
    EXPECT_FALSE(flag);
    EXPECT_EQ(uc, 4);
    EXPECT_EQ(sc, -4);
    EXPECT_EQ(dbl, 0.5);
    EXPECT_TRUE(d.eoc());
}

TEST(cContextRefTest, CopyHandsTheDataOverAndEmptiesTheSource) {
    ContextLog log;
    {
        ksa::cContextRef first = makeRef(log);
        ksa::cContextRef second(first);
        expectNoImpl([&] { (void)first.unguardImpl(); });
        expectNoImpl([&] { ksa::cContextRef third(first); });
        ksa::cContextRef returned = passThrough(second);
        expectNoImpl([&] { ksa::cContextRef fourth(second); });
        EXPECT_FALSE(log.destroyed);
    }
    EXPECT_TRUE(log.destroyed); // the last holder deletes the data
    EXPECT_EQ(log.releases, 0);
}

TEST(cContextRefTest, UnguardGivesTheDataUpWithoutDeleting) {
    ContextLog log;
    ksa::cAbstractContextData* data = nullptr;
    {
        ksa::cContextRef ref = makeRef(log);
        data = ref.unguardImpl();
    }
    EXPECT_FALSE(log.destroyed);
    delete data;
    EXPECT_TRUE(log.destroyed);
}

TEST(cContextTest, ReleaseCompletesAndDestructionOnlyDeletes) {
    ContextLog log;
    {
        ksa::cContextRef ref = makeRef(log);
        ksa::cContext context(ref);
        expectNoImpl([&] { (void)ref.unguardImpl(); }); // taken over by the context
        context.release();
        context.release(); // passed on again; implementations ignore it
        EXPECT_EQ(log.releases, 2);
        EXPECT_FALSE(log.destroyed);
    }
    EXPECT_TRUE(log.destroyed);
    EXPECT_EQ(log.releases, 2);
}

TEST(cContextTest, UnwindingAbandonsTheContextWithoutRelease) {
    cRecordingSerializer s;
    try {
        ksa::cContext context(s.newContext("T"));
        s.store(1u);
        throw std::runtime_error("fails inside the context");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(s.items, (std::vector<std::string>{"context:T", "u32:1", "abandon-or-close"}));
}

TEST(cContextTest, ConstructionFromAnEmptyHandleFails) {
    expectNoImpl([] { ksa::cContext context{ksa::cContextRef()}; });
}

namespace {

/// A fresh folder for file tests, removed with everything in it.
class cStoreToFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kovsaXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mDir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }

    [[nodiscard]] std::string path(const char* name) const { return (mDir / name).string(); }
    static void writeFile(const std::string& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    /// Names of the files in the folder.
    [[nodiscard]] std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mDir))
            names.push_back(entry.path().filename().string());
        return names;
    }
    /// A writer holding n unsigned ints (8 bytes each).
    static void fill(ksa::cSerializeBinary& s, unsigned int n) {
        for (unsigned int i = 0; i < n; ++i)
            s.store(i);
    }

    std::filesystem::path mDir;
};

} // namespace

TEST_F(cStoreToFileTest, ReplacesTheFileWithExactlyTheWrittenBytes) {
    const std::string target = path("out.bin");
    writeFile(target, std::string(100, 'x'));
    ::chmod(target.c_str(), 0640);
    ksa::cSerializeBinary s;
    fill(s, 2);
    s.storeToFile(kucs::cString(target.c_str()));
    const auto view = s.data();
    EXPECT_EQ(readFile(target), std::string(view.proxyProvideData(0, 16), 16));
    EXPECT_EQ(files(), std::vector<std::string>{"out.bin"});
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    ksa::cSerializeBinary empty;
    empty.storeToFile(kucs::cString(path("new.bin").c_str()));
    EXPECT_EQ(readFile(path("new.bin")), "");
}

TEST_F(cStoreToFileTest, AFailedSaveLeavesTheOldFileAndNoOtherFile) {
    const std::string target = path("keep.bin");
    writeFile(target, "old content");

    ksa::cSerializeBinary withContext;
    ksa::cContext open(withContext.newContext("A"));
    EXPECT_THROW(withContext.storeToFile(kucs::cString(target.c_str())), kstd::cBugException);

    // Files may grow to 16 bytes only: the second write fails (EFBIG) instead of looping.
    ksa::cSerializeBinary big;
    fill(big, 64);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 16;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    try {
        big.storeToFile(kucs::cString(target.c_str()));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to write to file \"" + target + "\"!");
        ASSERT_NE(e.history(), nullptr);
        EXPECT_EQ(e.history()->typeName(), "cOSErrorException");
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_THROW(big.storeToFile(kucs::cString(path("missing/x.bin").c_str())),
                 kstd::cRuntimeException);
    EXPECT_EQ(readFile(target), "old content");
    EXPECT_EQ(files(), std::vector<std::string>{"keep.bin"});
}

namespace {

/// Serves the paths that begin with its prefix through a native implementation of its own
/// and logs the calls that change files as "<operation> <path>".
class cLoggingFsImpl : public kio::cAbstractFsImpl {
public:
    cLoggingFsImpl(kio::cFs& fs, std::string prefix, std::vector<std::string>& log)
        : cAbstractFsImpl(fs), mNative(fs), mPrefix(std::move(prefix)), mLog(log) {}

    bool exists(const kucs::cString& path, bool followLinks, kstd::cDateTime* stamp,
                kio::cFileInfoFlags::TimeStamp which) const override {
        return mNative.exists(path, followLinks, stamp, which);
    }
    void remove(const kucs::cString& path) override {
        note("remove", path);
        mNative.remove(path);
    }
    kio::cPath cwd() const override { return mNative.cwd(); }
    void mkdir(const kucs::cString& path) override { mNative.mkdir(path); }
    void rename(const kucs::cString& from, const kucs::cString& to) override {
        note("rename", from + kucs::cString(" -> ") + to);
        mNative.rename(from, to);
    }
    bool supportsSymLinks() const override { return mNative.supportsSymLinks(); }
    void createSymLink(const kucs::cString& target, const kucs::cString& link) override {
        mNative.createSymLink(target, link);
    }
    void setPermissions(const kucs::cString& path, const kio::cPermissions& permissions,
                        bool followLinks) override {
        note("setPermissions", path);
        mNative.setPermissions(path, permissions, followLinks);
    }
    kstd::tAutoPtr<kio::cAbstractDirImpl> createDirImpl(const kio::cFs& fs,
                                                        const kucs::cString& path,
                                                        int flags) const override {
        return mNative.createDirImpl(fs, path, flags);
    }
    kstd::tAutoPtr<kio::cAbstractFileInfoImpl>
    createFileInfoImpl(const kio::cFs& fs, const kucs::cString& path) const override {
        return mNative.createFileInfoImpl(fs, path);
    }
    kstd::tAutoPtr<kio::cAbstractFileImpl> createFileImpl(kio::cFs& fs,
                                                          kio::cAbstractIOBlockDevice& device,
                                                          const kucs::cString& name) const override {
        note("createFileImpl", name);
        return mNative.createFileImpl(fs, device, name);
    }
    bool isUsed() const override { return false; }
    bool matches(kucs::cString& path, Operation op) override {
        const std::string text = kovtest::utf8(path);
        if (op == Bind)
            return false;
        if (op == Unbind)
            return text == mPrefix;
        return text.compare(0, mPrefix.size(), mPrefix) == 0;
    }

private:
    void note(const char* operation, const kucs::cString& path) const {
        mLog.push_back(std::string(operation) + " " + kovtest::utf8(path));
    }

    kpi::cPosixFsImpl mNative;
    std::string mPrefix;
    std::vector<std::string>& mLog;
};

} // namespace

TEST_F(cStoreToFileTest, SavesThroughTheFileSystemBoundForThePath) {
    std::filesystem::create_directory(path("bound"));
    const std::string prefix = path("bound");
    std::vector<std::string> log;
    kio::cFs& fs = kpi::system().fileSystem;
    fs.bind(kstd::tAutoPtr<kio::cAbstractFsImpl>(new cLoggingFsImpl(fs, prefix, log)));
    struct cUnbind {
        kio::cFs& fs;
        std::string name;
        ~cUnbind() { fs.unbind(kucs::cString(name.c_str())); }
    } unbind{fs, prefix};

    const std::string target = prefix + "/out.bin";
    writeFile(target, "old");
    ksa::cSerializeBinary s;
    fill(s, 2);
    s.storeToFile(kucs::cString(target.c_str()));

    const auto view = s.data();
    EXPECT_EQ(readFile(target), std::string(view.proxyProvideData(0, 16), 16));
    // A temporary file beside the target, created, given the old file's permissions and
    // renamed over it, all through the bound implementation.
    ASSERT_EQ(log.size(), 3u);
    const std::string tempPrefix = "createFileImpl " + target + ".tmp-";
    EXPECT_EQ(log[0].compare(0, tempPrefix.size(), tempPrefix), 0) << log[0];
    const std::string temp = log[0].substr(std::string("createFileImpl ").size());
    EXPECT_EQ(log[1], "setPermissions " + temp);
    EXPECT_EQ(log[2], "rename " + temp + " -> " + target);
    EXPECT_FALSE(std::filesystem::exists(temp));
}
