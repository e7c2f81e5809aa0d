// The atomic whole-file save: checks of the target, the exclusively created temporary file
// beside it, and the synced rename.
#include "kov_core/io/catomicsave.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cioexceptions.h"
#include "kov_core/io/cpath.h"
#include "kov_core/io/faultseam.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coserrorexception.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kio {

namespace {

constexpr unsigned int cMaxLinks = 40;
/// Names tried for the temporary file before the save gives up.
constexpr unsigned int cMaxAttempts = 100;

/// Distinguishes the temporary names of saves running at the same time in this process.
std::atomic<unsigned int> gTempCounter{0};

/// The temporary files of the saves that are running, for the handler of the signals that
/// end a program: a slot is free (0), being filled (1), armed (2, its path complete) or
/// creating (3: its path complete, the file being created exclusively by the thread that
/// armed it, with the ending signals held there).
struct cPendingSlot {
    std::atomic<int> state{0};
    char path[PATH_MAX];
};
constexpr int cPendingSlots = 64;
cPendingSlot gPending[cPendingSlots];
constexpr int cEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
/// Set by the handler of an ending signal: the program ends, no save creates a file any more.
std::atomic<bool> gEnding{false};

/// Removes the armed temporary files, then ends the program by the signal as it would have
/// ended without the handler. A file being created in another thread (which holds these
/// signals back) is waited for, up to about two seconds: once created it is armed and
/// removed; a creation that failed frees the slot. Only async-signal-safe calls.
extern "C" void removePendingOnSignal(int signal) {
    // First: a save that fills its slot after the scan below sees it and creates no file.
    gEnding.store(true, std::memory_order_seq_cst);
    for (cPendingSlot& slot : gPending) {
        int state = slot.state.load(std::memory_order_seq_cst);
        for (int waited = 0; state == 3 && waited < 2000; ++waited) {
            const timespec pause{0, 1000000};
            (void)::nanosleep(&pause, nullptr);
            state = slot.state.load(std::memory_order_acquire);
        }
        if (state == 2)
            (void)::unlink(slot.path);
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    (void)::sigaction(signal, &standard, nullptr);
    // Blocked while the handler runs: delivered, with the default action, when it returns.
    (void)::raise(signal);
}

/// Installs removePendingOnSignal for SIGINT, SIGTERM and SIGHUP where their action is the
/// default one (a program's own handler and an ignored signal stay). Once per process.
void installSignalHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : cEndingSignals) {
            struct sigaction old {};
            if (::sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
                old.sa_handler != SIG_DFL)
                continue;
            struct sigaction handler {};
            handler.sa_handler = removePendingOnSignal;
            sigemptyset(&handler.sa_mask);
            for (const int other : cEndingSignals)
                sigaddset(&handler.sa_mask, other);
            handler.sa_flags = SA_RESTART;
            (void)::sigaction(signal, &handler, nullptr);
        }
    });
}

/// Holds SIGINT, SIGTERM and SIGHUP back in this thread while it lives (they are delivered
/// when it ends), so that a temporary file is never without its slot.
class cEndingSignalsHeld {
public:
    cEndingSignalsHeld() noexcept {
        installSignalHandlers();
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : cEndingSignals)
            sigaddset(&held, signal);
        mbHeld = ::pthread_sigmask(SIG_BLOCK, &held, &mBefore) == 0;
    }
    ~cEndingSignalsHeld() {
        if (mbHeld)
            (void)::pthread_sigmask(SIG_SETMASK, &mBefore, nullptr);
    }
    cEndingSignalsHeld(const cEndingSignalsHeld&) = delete;
    cEndingSignalsHeld& operator=(const cEndingSignalsHeld&) = delete;

private:
    sigset_t mBefore{};
    bool mbHeld = false;
};

/// Fills a slot with the absolute form of os in state "creating" (3), before the file is
/// created: a signal that another thread takes meanwhile waits for the creation's end
/// (armCreated or disarmPending). -1 when the path does not fit or every slot is taken (then
/// only a later save of the target removes the file).
int armCreating(const std::string& os) {
    std::string path = os;
    if (path.empty() || path[0] != '/') {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd) == nullptr)
            return -1;
        path = std::string(cwd) + "/" + path;
    }
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < cPendingSlots; ++i) {
        int expected = 0;
        if (!gPending[i].state.compare_exchange_strong(expected, 1, std::memory_order_acquire))
            continue;
        std::memcpy(gPending[i].path, path.c_str(), path.size() + 1);
        // Before the look at gEnding (waitIfEnding): the handler sets it before its scan.
        gPending[i].state.store(3, std::memory_order_seq_cst);
        return i;
    }
    return -1;
}

/// Once an ending signal's handler has run in another thread, the program is about to end:
/// this thread (which holds the ending signals back) frees slot, creates nothing more and
/// waits for the end.
void waitIfEnding(int slot) noexcept {
    if (!gEnding.load(std::memory_order_seq_cst))
        return;
    if (slot >= 0)
        gPending[slot].state.store(0, std::memory_order_release);
    for (;;) {
        const timespec pause{1, 0};
        (void)::nanosleep(&pause, nullptr);
    }
}

/// The file of a creating slot exists and is ours: a signal removes it.
void armCreated(int slot) noexcept {
    if (slot >= 0)
        gPending[slot].state.store(2, std::memory_order_release);
}

void disarmPending(int slot) noexcept {
    if (slot >= 0)
        gPending[slot].state.store(0, std::memory_order_release);
}

/// The folder part of an OS path ("." for a bare name).
std::string folderOf(const std::string& os) {
    const std::size_t slash = os.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : os.substr(0, slash);
}

/// Refuses to follow the symbolic link at path where the system's protected_symlinks rule
/// would: in a sticky, world-writable folder (such as /tmp) only links of the saving user or
/// of the folder's owner are followed. Another user's link there may point anywhere.
void checkLinkMayBeFollowed(const kucs::cString& path) {
    std::string os;
    if (!kpi::cPosixFsImpl::tryOsPath(path, os))
        return;
    struct stat link {};
    struct stat folder {};
    if (::lstat(os.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) ||
        ::stat(folderOf(os).c_str(), &folder) != 0)
        return;
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    if (!shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid)
        return;
    cIOExceptions::throwLinkOfOtherUserInSharedFolder(path);
}

/// The owner of the entry at path itself (a link: the link's), or nothing.
std::optional<uid_t> ownerOf(const kucs::cString& path) {
    std::string os;
    struct stat st {};
    if (!kpi::cPosixFsImpl::tryOsPath(path, os) || ::lstat(os.c_str(), &st) != 0)
        return std::nullopt;
    return st.st_uid;
}

/// Refuses links whose owner does not own the file they lead to (a dangling link: the saving
/// user, whose file the save creates). Such a link, planted by another user or pointing at
/// another user's file, would have the save replace a file that its owner never chose.
void checkLinksLeadToTheirOwnersFile(const std::vector<kucs::cString>& links,
                                     const kucs::cString& target) {
    if (links.empty())
        return;
    const uid_t owner = ownerOf(target).value_or(::geteuid());
    for (const kucs::cString& link : links) {
        const std::optional<uid_t> linkOwner = ownerOf(link);
        if (!linkOwner || *linkOwner == owner)
            continue;
        cIOExceptions::throwLinkOwnerDiffersFromTarget(link);
    }
}

/// The final target of a chain of symbolic links, else name itself. Each link is followed
/// only as checkLinkMayBeFollowed and checkLinksLeadToTheirOwnersFile allow.
kucs::cString finalPath(cFs& fs, const kucs::cString& name) {
    kucs::cString path = name;
    std::vector<kucs::cString> links;
    for (unsigned int count = 0; count < cMaxLinks; ++count) {
        const cFileInfo info = fs.fileInfo(path);
        if (!info.exists(false, nullptr, cFileInfoFlags::LastWrite) || !info.isSymLink()) {
            checkLinksLeadToTheirOwnersFile(links, path);
            return path;
        }
        checkLinkMayBeFollowed(path);
        links.push_back(path);
        const kucs::cString target = info.readLink();
        if (cPath::isRelative(target) && cPath::pathComponentLength(path) != 0) {
            kucs::cString dir;
            cPath::storePathComponent(path, dir);
            path = dir + target;
        } else {
            path = target;
        }
    }
    throw kstd::cOSErrorException(kstd::cAsciiString("open"), ELOOP, name);
}

/// The start time of process pid (clock ticks after boot, /proc/<pid>/stat), or nothing when
/// there is no such process.
std::optional<unsigned long long> startTimeOf(long pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    std::FILE* file = std::fopen(path.c_str(), "re");
    if (!file)
        return std::nullopt;
    char buffer[1024];
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    const std::string_view text(buffer, n);
    // The name in parentheses may hold anything; the fields follow its last ')'.
    std::size_t at = text.rfind(')');
    if (at == std::string_view::npos)
        return std::nullopt;
    // Field 22 is the start time; the text after ')' starts with field 3.
    for (int field = 3; field < 22 && at != std::string_view::npos; ++field)
        at = text.find(' ', at + 2);
    if (at == std::string_view::npos)
        return std::nullopt;
    unsigned long long value = 0;
    bool any = false;
    for (std::size_t i = at + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<unsigned int>(text[i] - '0');
        any = true;
    }
    return any ? std::optional<unsigned long long>(value) : std::nullopt;
}

/// "<pid>-<start time>-" of this process: names the writer of a temporary file, so that a
/// later save tells a dead writer's file from a live one.
const std::string& writerTag() {
    // Asked again in a forked child, which is another writer.
    thread_local pid_t pid = 0;
    thread_local std::string tag;
    if (pid != ::getpid()) {
        pid = ::getpid();
        tag = std::to_string(pid) + "-" + std::to_string(startTimeOf(pid).value_or(0)) + "-";
    }
    return tag;
}

/// ".tmp-<pid>-<start time>-<counter><random>": unique within the process, hard to guess
/// outside it.
kucs::cString temporarySuffix() {
    static thread_local std::mt19937 random{std::random_device{}()};
    const std::string suffix =
        ".tmp-" + writerTag() + std::to_string(++gTempCounter) + std::to_string(random() % 1000000);
    return kucs::cString(suffix.c_str());
}

/// Reads the decimal number at text[at...] up to '-'; moves at past the '-'.
bool numberBeforeDash(std::string_view text, std::size_t& at, unsigned long long& value) {
    value = 0;
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 20)
        value = value * 10 + static_cast<unsigned int>(text[at++] - '0');
    if (at == start || at >= text.size() || text[at] != '-')
        return false;
    ++at;
    return true;
}

/// Whether rest ("<pid>-<start time>-...", after ".tmp-") names a writer that has ended: no
/// such process, or one that started at another time (the number was reused).
bool writerIsGone(std::string_view rest) {
    std::size_t at = 0;
    unsigned long long pid = 0;
    unsigned long long start = 0;
    if (!numberBeforeDash(rest, at, pid) || !numberBeforeDash(rest, at, start) || pid == 0 ||
        pid > 0x7FFFFFFFULL)
        return false;
    const std::optional<unsigned long long> now = startTimeOf(static_cast<long>(pid));
    return !now || *now != start;
}

/// Removes the temporary files that saves of os by ended writers left beside it (killed, or
/// stopped by a file size limit). Only regular files of this user that no one holds locked
/// go; anything else in the folder stays. Cost: one pass over the folder.
void removeDeadTemporaries(const std::string& os) {
    const std::string folder = folderOf(os);
    const std::size_t slash = os.rfind('/');
    const std::string prefix = (slash == std::string::npos ? os : os.substr(slash + 1)) + ".tmp-";
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    std::vector<std::string> dead;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            writerIsGone(name.substr(prefix.size())))
            dead.emplace_back(name);
    }
    for (const std::string& name : dead) {
        // A temporary with the mode of a write-only target opens for writing only (nothing is
        // written through it).
        constexpr int cFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::openat(dirFd, name.c_str(), O_RDONLY | cFlags);
        if (fd < 0 && errno == EACCES)
            fd = ::openat(dirFd, name.c_str(), O_WRONLY | cFlags);
        if (fd < 0)
            continue;
        struct stat st {};
        // A live writer whose process number means another process here (another pid
        // namespace) still holds its file locked.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            (void)::unlinkat(dirFd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

/// Gives the file at os the owner and group of the file described by old, as far as the user
/// may (the superuser always; others at most the group). Returns whether anything changed.
bool takeOwnerOf(const std::string& os, const struct stat& old) {
    struct stat now {};
    if (::lstat(os.c_str(), &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid))
        return false;
    if (::lchown(os.c_str(), old.st_uid, old.st_gid) == 0)
        return true;
    return now.st_gid != old.st_gid &&
           ::lchown(os.c_str(), static_cast<uid_t>(-1), old.st_gid) == 0;
}

/// Whether the user may write the existing file at os: the system's check, except for the
/// superuser, whom only a file without any write bit stops.
bool writable(const std::string& os, const cPermissions& permissions, int& error) {
    if (::geteuid() == 0) {
        error = EACCES;
        return permissions.isWriteable();
    }
    if (::faccessat(AT_FDCWD, os.c_str(), W_OK, AT_EACCESS) == 0)
        return true;
    error = errno;
    return error != EACCES && error != EPERM && error != EROFS && error != ETXTBSY;
}

/// Makes the rename itself durable; the save has happened when this fails.
void syncFolderOf(const std::string& os) {
    const int fd = ::open(folderOf(os).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// Called in a handler of cause, a failure on the temporary file: throws the first OS error
/// of its chain as an error on target, whose name the user gave; the temporary file's name
/// means nothing to the user. Without an OS error it rethrows cause.
[[noreturn]] void rethrowOnTarget(const kstd::cAbstractException& cause,
                                  const kucs::cString& target) {
    for (const kstd::cAbstractException* at = &cause; at != nullptr; at = at->history())
        if (const auto* os = dynamic_cast<const kstd::cOSErrorException*>(at))
            throw kstd::cOSErrorException(os->operation(), os->osErrorCode(), target);
    throw;
}

} // namespace

cAtomicSave::cAtomicSave(const kucs::cString& target) : mName(target) {
    try {
        if (target.empty())
            throw kstd::cOSErrorException(kstd::cAsciiString("open"), ENOENT, target);
        mTarget = finalPath(kpi::system().fileSystem, target);
        checkTarget();
        std::string os;
        if (kpi::cPosixFsImpl::tryOsPath(mTarget, os))
            removeDeadTemporaries(os);
        createTemporary();
    } catch (const kstd::cAbstractException& e) {
        removeTemporary();
        fail(e);
    }
}

cAtomicSave::~cAtomicSave() { removeTemporary(); }

void cAtomicSave::fail(const kstd::cAbstractException& cause) const {
    cIOExceptions::throwUnableWriteFile(cause, mName);
}

void cAtomicSave::checkTarget() const {
    const cFileInfo info = kpi::system().fileSystem.fileInfo(mTarget);
    if (!info.exists(true, nullptr, cFileInfoFlags::LastWrite))
        return;
    if (info.isDir(true))
        throw kstd::cOSErrorException(kstd::cAsciiString("open"), EISDIR, mTarget);
    std::string os;
    if (!kpi::cPosixFsImpl::tryOsPath(mTarget, os))
        return;
    // A device or a FIFO is no file's content: renaming over it would replace the node.
    struct stat st {};
    if (::stat(os.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        cIOExceptions::throwNotRegularFile(mTarget);
    int error = 0;
    if (!writable(os, info.permissions(true), error))
        throw kstd::cOSErrorException(kstd::cAsciiString("open"), error, mTarget);
}

void cAtomicSave::createTemporary() {
    cFs& fs = kpi::system().fileSystem;
    // No ending signal in this thread while the file is created; one that another thread
    // takes meanwhile finds the name in its slot and waits for the creation's end.
    const cEndingSignalsHeld held;
    for (unsigned int attempt = 1;; ++attempt) {
        mTemporary = mTarget + temporarySuffix();
        std::string os;
        if (kpi::cPosixFsImpl::tryOsPath(mTemporary, os))
            mPendingSlot = armCreating(os);
        waitIfEnding(mPendingSlot);
        mFile.emplace(fs, mTemporary);
        try {
            // Exclusive: fails on any existing entry, a symbolic link included.
            mFile->open(mTemporary, OpenWriteFs, CreateExclusive, WriteTruncate, true);
            armCreated(mPendingSlot);
            lockTemporary(os);
            break;
        } catch (const kstd::cAbstractException& e) {
            // An entry of that name that is not ours is never removed.
            disarmPending(mPendingSlot);
            mPendingSlot = -1;
            const bool taken = fs.exists(mTemporary, false, nullptr, cFileInfoFlags::LastWrite);
            mFile.reset();
            mTemporary = kucs::cString();
            if (!taken || attempt == cMaxAttempts)
                rethrowOnTarget(e, mTarget);
        }
    }
    const cFileInfo old = fs.fileInfo(mTarget);
    if (old.exists(true, nullptr, cFileInfoFlags::LastWrite))
        fs.setPermissions(mTemporary, old.permissions(true), true);
}

void cAtomicSave::lockTemporary(const std::string& os) {
    if (os.empty())
        return;
    // Held while the save lives: the file of a live writer is never taken for a dead one's.
    mLockFd = ::open(os.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (mLockFd >= 0)
        (void)::flock(mLockFd, LOCK_EX | LOCK_NB);
}

void cAtomicSave::unlockTemporary() noexcept {
    // After the rename or the removal: a signal in between finds no file, never the target.
    disarmPending(mPendingSlot);
    mPendingSlot = -1;
    if (mLockFd >= 0)
        ::close(mLockFd);
    mLockFd = -1;
}

void cAtomicSave::removeTemporary() noexcept {
    if (mCommitted || mTemporary.empty()) {
        unlockTemporary();
        return;
    }
    // The save already failed and reports that; a leftover file is all that is lost here.
    try {
        if (mFile)
            mFile->close();
    } catch (const kstd::cAbstractException&) {
    }
    try {
        cFs& fs = kpi::system().fileSystem;
        if (fs.exists(mTemporary, false, nullptr, cFileInfoFlags::LastWrite))
            fs.remove(mTemporary);
    } catch (const kstd::cAbstractException&) {
    }
    unlockTemporary();
    mTemporary = kucs::cString();
}

void cAtomicSave::write(const void* data, std::uint64_t count) {
    cFile& temp = file();
    try {
        const auto* bytes = static_cast<const char*>(data);
        for (std::uint64_t done = 0; done < count;) {
            const std::uint64_t written = temp.write(bytes + done, count - done);
            if (written == 0) // no progress: give up instead of looping
                throw kstd::cOSErrorException(kstd::cAsciiString("write"), EIO, mTarget);
            done += written;
        }
    } catch (const kstd::cAbstractException& e) {
        abandon(e);
    }
}

void cAtomicSave::abandon(const kstd::cAbstractException& cause) {
    removeTemporary();
    for (const kstd::cAbstractException* at = &cause; at != nullptr; at = at->history())
        if (const auto* os = dynamic_cast<const kstd::cOSErrorException*>(at))
            fail(kstd::cOSErrorException(os->operation(), os->osErrorCode(), mTarget));
    fail(cause);
}

void cAtomicSave::keepOwner() {
    std::string target;
    std::string temporary;
    struct stat old {};
    if (!kpi::cPosixFsImpl::tryOsPath(mTarget, target) ||
        !kpi::cPosixFsImpl::tryOsPath(mTemporary, temporary) || ::stat(target.c_str(), &old) != 0)
        return;
    // The permission bits were set at creation; a change of owner leaves them.
    (void)takeOwnerOf(temporary, old);
}

cFile& cAtomicSave::file() {
    if (!mFile || mCommitted)
        fail(kstd::cOSErrorException(kstd::cAsciiString("write"), EBADF, mTarget));
    return *mFile;
}

void cAtomicSave::commit() {
    cFile& temp = file();
    try {
        keepOwner();
        temp.sync();
        temp.close(); // the object stays: writers may still hold it
        kpi::system().fileSystem.rename(mTemporary, mTarget);
        mCommitted = true;
        unlockTemporary();
    } catch (const kstd::cAbstractException& e) {
        abandon(e);
    }
    std::string os;
    if (kpi::cPosixFsImpl::tryOsPath(mTarget, os))
        syncFolderOf(os);
}

int openLogFile(const kucs::cString& path, bool truncate) {
    int fd = -1;
    try {
        if (path.empty())
            throw kstd::cOSErrorException(kstd::cAsciiString("open"), ENOENT, path);
        const kucs::cString target = finalPath(kpi::system().fileSystem, path);
        const std::string os = kpi::cPosixFsImpl::osPath(target, "open");
        // No link is followed past the checks, and a FIFO without reader fails (ENXIO)
        // instead of waiting.
        if (const int fault = faults::check(faults::cStep::Open, os))
            throw kstd::cOSErrorException(kstd::cAsciiString("open"), fault, target);
        fd = ::open(os.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno == ENXIO)
            cIOExceptions::throwNotRegularFile(target);
        if (fd < 0)
            throw kstd::cOSErrorException(kstd::cAsciiString("open"), errno, target);
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            throw kstd::cOSErrorException(kstd::cAsciiString("open"), errno, target);
        if (S_ISDIR(st.st_mode))
            throw kstd::cOSErrorException(kstd::cAsciiString("open"), EISDIR, target);
        if (!S_ISREG(st.st_mode))
            cIOExceptions::throwNotRegularFile(target);
        if ((truncate && ::ftruncate(fd, 0) != 0) ||
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
            throw kstd::cOSErrorException(kstd::cAsciiString("open"), errno, target);
        return fd;
    } catch (const kstd::cAbstractException& e) {
        if (fd >= 0)
            ::close(fd);
        cIOExceptions::throwUnableWriteFile(e, path);
    }
}

void writeLogFile(int fd, const kucs::cString& path, const void* data, std::size_t count) {
    try {
        const auto* bytes = static_cast<const char*>(data);
        for (std::size_t done = 0; done < count;) {
            std::string os;
            if (faults::armed() && kpi::cPosixFsImpl::tryOsPath(path, os))
                if (const int fault = faults::hit(faults::cStep::Write, os, {}))
                    throw kstd::cOSErrorException(kstd::cAsciiString("write"), fault, path);
            const ssize_t n = ::write(fd, bytes + done, count - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw kstd::cOSErrorException(kstd::cAsciiString("write"), errno, path);
            if (n == 0) // no progress: give up instead of looping
                throw kstd::cOSErrorException(kstd::cAsciiString("write"), EIO, path);
            done += static_cast<std::size_t>(n);
        }
    } catch (const kstd::cAbstractException& e) {
        cIOExceptions::throwUnableWriteFile(e, path);
    }
}

} // namespace kio
