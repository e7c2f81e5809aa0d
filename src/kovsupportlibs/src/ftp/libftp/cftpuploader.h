// cFTPUploader: the one-job-at-a-time upload that the FTP component and the FTP script
// binding offer: started by one call, polled by another, failures reported by the poll.
#pragma once

#include "cputtransfer.h"
#include "kov_core/std/tautoptr.h"

#include <memory>
#include <vector>

namespace kucs {
class cString;
}

/// Owns at most one cPutTransfer; idle when it holds none. A finished or failed transfer
/// is dropped by the next poll.
class cFTPUploader {
public:
    cFTPUploader();
    cFTPUploader(const cFTPUploader&) = delete;
    cFTPUploader& operator=(const cFTPUploader&) = delete;
    ~cFTPUploader();

    /// The "ipv4" address of host ("a.b.c.d" or "a.b.c.d:port", 8-bit text with '?' for
    /// characters above 0x7F); port 21 when it gives none or 0. Raises the network layer's
    /// errors for bad text and the core-extension manager's when no extension has "ipv4".
    [[nodiscard]] static kstd::tAutoPtr<kce::cNetAbstractAddress>
    serverAddress(const kucs::cString& host);

    /// Starts uploading files (local paths, in order) to host. While a transfer is held
    /// (finished but not yet polled included) raises "Only one ftp transfer can be started
    /// at once within one script!". A file that cannot be opened raises the file layer's
    /// error; the transfer then goes on with the files before it.
    void put(const kucs::cString& host, const kucs::cString& user,
             const kucs::cString& password, const std::vector<kucs::cString>& files);
    /// 100 when idle, or (dropping the transfer) when it has finished; else 0..99, and
    /// currentFile (when not null) receives the file being sent. A failed transfer is
    /// dropped and its error raised, once.
    [[nodiscard]] unsigned int progress(kucs::cString* currentFile);
    /// Drops a held transfer, finished or not.
    void drop() noexcept;
    /// The reply time-out of transfers started from now on (milliseconds, 0: none).
    void setReplyTimeout(unsigned int ms) noexcept { mReplyTimeout = ms; }

private:
    std::unique_ptr<cPutTransfer> mpTransfer;
    unsigned int mReplyTimeout = cFTPTxTransfer::DefaultReplyTimeout;
};
