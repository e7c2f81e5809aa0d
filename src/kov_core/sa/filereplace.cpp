// Whole-file replacement through the system's file system (kio::cFs, so implementations bound
// to its proxy see the save): temporary file beside the target, every byte written and
// synced, then a rename, which replaces the target atomically on the native file system.
#include "kov_core/sa/filereplace.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/io/cpermissions.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/csaexceptions.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/ucs/cstring.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <unistd.h>

namespace ksa {

namespace {

constexpr unsigned int cMaxLinks = 40;
constexpr int cMaxAttempts = 100;

/// Removes the temporary file unless it was handed over.
class cTempGuard {
public:
    cTempGuard(kio::cFs& fs, const kucs::cString& path) : mFs(fs), mPath(path) {}
    cTempGuard(const cTempGuard&) = delete;
    cTempGuard& operator=(const cTempGuard&) = delete;
    ~cTempGuard() {
        if (mKept)
            return;
        try {
            mFs.remove(mPath);
        } catch (const kstd::cAbstractException&) {
            // The save already failed and reports that; a leftover file is all that is lost.
        }
    }
    /// The file stays when the guard goes.
    void keep() noexcept { mKept = true; }

private:
    kio::cFs& mFs;
    kucs::cString mPath;
    bool mKept = false;
};

/// The path that is to be replaced: the final target of a chain of symbolic links, else the
/// name itself.
kucs::cString finalPath(kio::cFs& fs, const kucs::cString& name) {
    kucs::cString path = name;
    for (unsigned int links = 0; links < cMaxLinks; ++links) {
        const kio::cFileInfo info = fs.fileInfo(path);
        if (!info.exists(false, nullptr, kio::cFileInfoFlags::LastWrite) || !info.isSymLink())
            return path;
        const kucs::cString target = info.readLink();
        if (kio::cPath::isRelative(target) && kio::cPath::pathComponentLength(path) != 0) {
            kucs::cString dir;
            kio::cPath::storePathComponent(path, dir);
            path = dir + target;
        } else {
            path = target;
        }
    }
    throw kstd::cOSErrorException(kstd::cAsciiString("open"), ELOOP, name);
}

/// Distinguishes the temporary names of saves running at the same time in this process.
std::atomic<unsigned int> gTempCounter{0};

/// A new file beside target, created exclusively (same folder, so the rename stays within
/// one file system); path receives its name.
kio::cFile createBeside(kio::cFs& fs, const kucs::cString& target, kucs::cString& path) {
    const std::string pid = std::to_string(::getpid());
    for (int attempt = 0;; ++attempt) {
        const std::string suffix = ".tmp-" + pid + "-" + std::to_string(++gTempCounter);
        path = target + kucs::cString(suffix.c_str());
        if (fs.exists(path, false, nullptr, kio::cFileInfoFlags::LastWrite) &&
            attempt < cMaxAttempts)
            continue;
        return fs.openFile(path, kio::OpenWriteFs, kio::CreateExclusive, kio::WriteTruncate);
    }
}

} // namespace

void writeFileReplacing(const kucs::cString& fileName,
                        const kstd::tAbstractConstArrayProxy<char>& bytes) {
    if (fileName.empty())
        cSAExceptions::throwUnableWriteFile("open", ENOENT, fileName);
    kio::cFs& fs = kpi::system().fileSystem;
    try {
        const kucs::cString target = finalPath(fs, fileName);
        kucs::cString tempPath;
        kio::cFile temp = createBeside(fs, target, tempPath);
        cTempGuard guard(fs, tempPath);
        const kio::cFileInfo old = fs.fileInfo(target);
        if (old.exists(true, nullptr, kio::cFileInfoFlags::LastWrite))
            fs.setPermissions(tempPath, old.permissions(true), true);

        const unsigned int length = bytes.proxyLength();
        const unsigned int block = bytes.proxyPreferredBlockSize();
        for (unsigned int pos = 0; pos < length;) {
            const unsigned int rest = length - pos;
            const unsigned int n = block == 0 || block > rest ? rest : block;
            const std::uint64_t written = temp.write(bytes.proxyProvideData(pos, n), n);
            if (written == 0) // no progress: give up instead of looping
                throw kstd::cOSErrorException(kstd::cAsciiString("write"), EIO, tempPath);
            pos += static_cast<unsigned int>(written);
        }
        temp.sync();
        temp.close();
        fs.rename(tempPath, target);
        guard.keep();
    } catch (const kstd::cAbstractException& e) {
        cSAExceptions::throwUnableWriteFile(e, fileName);
    }
}

} // namespace ksa
