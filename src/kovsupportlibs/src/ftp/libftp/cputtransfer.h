// cPutTransfer: an FTP upload of local files, kept open while they are sent.
#pragma once

#include "cftptxtransfer.h"

#include <memory>
#include <vector>

namespace kio {
class cFile;
}

/// A cFTPTxTransfer on the main work queue that also owns the local files its uploads
/// read; the files are closed before the rest of the transfer goes.
class cPutTransfer : public cFTPTxTransfer {
public:
    cPutTransfer(kstd::tAutoPtr<kce::cNetAbstractAddress> address,
                 const kstd::cAsciiString& user, const kstd::cAsciiString& password);
    ~cPutTransfer() override;

    /// Opens the file at path for reading and queues its upload under its file name. Raises
    /// the file layer's error when it cannot be opened and "File <path> is too large for an
    /// FTP upload!" above 4 GiB - 1; files queued before stay queued.
    void addFile(const kucs::cString& path);

private:
    std::vector<std::unique_ptr<kio::cFile>> mFiles;
};
