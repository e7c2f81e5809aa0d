// Whole-file replacement: temporary file in the target's folder, every byte written and
// synced, then rename(2), which replaces the target atomically.
#include "kov_core/sa/filereplace.h"

#include "kov_core/sa/csaexceptions.h"
#include "kov_core/ucs/cstring.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ksa {

namespace {

/// An open temporary file that is closed and removed unless it was handed over.
class cTempFile {
public:
    cTempFile(std::string path, int fd) : mPath(std::move(path)), mFd(fd) {}
    cTempFile(const cTempFile&) = delete;
    cTempFile& operator=(const cTempFile&) = delete;
    ~cTempFile() {
        if (mFd >= 0)
            ::close(mFd);
        if (!mKept)
            ::unlink(mPath.c_str());
    }

    [[nodiscard]] int fd() const noexcept { return mFd; }
    [[nodiscard]] const std::string& path() const noexcept { return mPath; }
    /// Closes the descriptor; returns the close(2) result.
    int close() noexcept {
        const int rc = ::close(mFd);
        mFd = -1;
        return rc;
    }
    /// The file stays when the object goes.
    void keep() noexcept { mKept = true; }

private:
    std::string mPath;
    int mFd;
    bool mKept = false;
};

/// The path that is to be replaced: the target of a symbolic link, else the name itself.
std::string finalPath(const std::string& name) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(name.c_str(), resolved) != nullptr)
            return resolved;
    }
    return name;
}

/// Creates a new file beside target (same folder, so rename stays within one file system).
cTempFile createBeside(const std::string& target, const kucs::cString& fileName) {
    static unsigned int counter = 0;
    for (int attempt = 0;; ++attempt) {
        const std::string path =
            target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return cTempFile(path, fd);
        if (errno != EEXIST || attempt >= 100)
            cSAExceptions::throwUnableWriteFile("open", errno, fileName);
    }
}

void writeAll(int fd, const char* p, unsigned int n, const kucs::cString& fileName) {
    while (n > 0) {
        const ssize_t written = ::write(fd, p, n);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            cSAExceptions::throwUnableWriteFile("write", errno, fileName);
        if (written == 0) // no progress: give up instead of looping
            cSAExceptions::throwUnableWriteFile("write", EIO, fileName);
        p += written;
        n -= static_cast<unsigned int>(written);
    }
}

} // namespace

void writeFileReplacing(const kucs::cString& fileName,
                        const kstd::tAbstractConstArrayProxy<char>& bytes) {
    const kucs::cString::tByteArray utf8 = fileName.toUTF8();
    const std::string name(utf8.data(true) ? utf8.data(true) : "", utf8.length());
    if (name.empty())
        cSAExceptions::throwUnableWriteFile("open", ENOENT, fileName);
    if (name.find('\0') != std::string::npos)
        cSAExceptions::throwUnableWriteFile("open", EINVAL, fileName);
    const std::string target = finalPath(name);

    cTempFile temp = createBeside(target, fileName);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && ::fchmod(temp.fd(), st.st_mode & 07777) != 0)
        cSAExceptions::throwUnableWriteFile("fchmod", errno, fileName);

    const unsigned int length = bytes.proxyLength();
    const unsigned int block = bytes.proxyPreferredBlockSize();
    for (unsigned int pos = 0; pos < length;) {
        const unsigned int rest = length - pos;
        const unsigned int n = block == 0 || block > rest ? rest : block;
        writeAll(temp.fd(), bytes.proxyProvideData(pos, n), n, fileName);
        pos += n;
    }
    if (::fsync(temp.fd()) != 0)
        cSAExceptions::throwUnableWriteFile("fsync", errno, fileName);
    if (temp.close() != 0)
        cSAExceptions::throwUnableWriteFile("close", errno, fileName);
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        cSAExceptions::throwUnableWriteFile("rename", errno, fileName);
    temp.keep();
}

} // namespace ksa
