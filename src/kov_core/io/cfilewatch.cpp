// The file watch: opening the file, the polling work and the time comparison.
#include "kov_core/io/cfilewatch.h"

#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

namespace kio {

cFileWatch::cFileWatch(const kucs::cString& path)
    : mFile(kpi::system().fileSystem.fileOpenRead(path)),
      mLastModified(mFile.lastModified().utcTime()) {
    sigChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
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
    const kstd::cTime modified = mFile.lastModified().utcTime();
    if (!(modified == mLastModified)) {
        mLastModified = modified;
        sigChanged();
    }
    return {};
}

} // namespace kio
