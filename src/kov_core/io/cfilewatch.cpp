// The file watch: opening the file, the polling work, the comparison of time and size and the
// file that goes away and comes back.
#include "kov_core/io/cfilewatch.h"

#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfileinfoimpl.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <sys/stat.h>

namespace kio {

cFileWatch::cFileWatch(const kucs::cString& path)
    : mFile(kpi::system().fileSystem.fileOpenRead(path)), mLast(stamp()) {
    sigChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigGone.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    kstd::cAsciiString name("File I/O change notifier (");
    name += path.ascii('?');
    name += ")";
    mWork.setName(name);
    mWork.sigAction.connect(krmi::slotCall(*this, &cFileWatch::poll), 1);
    kpi::schedule(mWork);
}

cFileWatch::~cFileWatch() = default;

void cFileWatch::start(unsigned int ms) { mWork.start(ms, kpi::cWork::Periodic); }

void cFileWatch::stop() { mWork.stop(); }

piVoid cFileWatch::poll() {
    cStamp now;
    try {
        now = stamp();
    } catch (const kstd::cAbstractException& e) {
        // Told once: the polls that follow wait quietly for the file to come back.
        if (!mGone) {
            mGone = true;
            sigGone(e);
        }
        return {};
    }
    // A file that is back counts as changed, whatever its stamp.
    if (mGone || !(now == mLast)) {
        mGone = false;
        mLast = now;
        sigChanged();
    }
    return {};
}

cFileWatch::cStamp cFileWatch::stamp() const {
    struct stat info {};
    kpi::cPosixFileInfoImpl::information(mFile.name(), true, info);
    return cStamp{static_cast<std::int64_t>(info.st_mtim.tv_sec),
                  static_cast<std::int64_t>(info.st_mtim.tv_nsec),
                  static_cast<std::uint64_t>(info.st_size)};
}

} // namespace kio
