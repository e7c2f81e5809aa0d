// cComponent of KCFTPClient: the component "FTPClient", which uploads files to an FTP
// server through its public slots and is polled for the outcome.
#pragma once

#include "ftp/libftp/cftpuploader.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace kcs {
class cModuleMgr;
}
namespace ksa {
class cReferenceFrame;
}

/// Holds at most one upload (see cFTPUploader); the destructor drops it. Stores no settings
/// and publishes no interface.
class cComponent : public kcs::cAbstractComponent {
public:
    using cPutTransfer = ::cPutTransfer;

    /// Publishes "putFiles", "isFinished", "progress", "currentFileName" and
    /// "isServiceAvailable".
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    ~cComponent() override;

    /// Starts uploading files to host ("a.b.c.d[:port]", port 21 by default); see
    /// cFTPUploader::put.
    piVoid putFiles(const kucs::cString& host, const kucs::cString& user,
                    const kucs::cString& password, kstd::tVector<kucs::cString> files);
    /// progress() is 100.
    bool isFinished();
    /// 0 to 100; 100 once the upload has finished (dropping it) or when there is none. A
    /// failed upload raises its error once.
    std::int64_t progress();
    /// The file being sent after a progress() poll; empty without an upload.
    kucs::cString currentFileName();
    /// A TCP connection to host's FTP port can be made within 1000 ms; never raises.
    bool isServiceAvailable(const kucs::cString& host);
    /// The reply time-out of uploads started from now on (milliseconds, 0: none).
    void setReplyTimeout(unsigned int ms) noexcept { mUploader.setReplyTimeout(ms); }

private:
    cFTPUploader mUploader;
    kucs::cString mCurrentFile;
};
