// cFTPKSLBinding: the script binding that lets scripts upload files by FTP with "ftpPut"
// and poll the upload with "ftpProgress".
#pragma once

#include "ftp/libftp/cftpuploader.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_sl/core/cabstractbinding.h"

#include <vector>

namespace ksl {
class cInterpreter;
}
namespace kucs {
class cString;
}

/// Holds at most one upload (see cFTPUploader); borrows the interpreter it is bound to.
/// unbind() and the destructor drop a held upload, finished or not.
class cFTPKSLBinding : public ksl::cAbstractBinding, public krmi::cConnectable {
public:
    using cPutTransfer = ::cPutTransfer;

    cFTPKSLBinding();
    cFTPKSLBinding(const cFTPKSLBinding&) = delete;
    cFTPKSLBinding& operator=(const cFTPKSLBinding&) = delete;
    ~cFTPKSLBinding() override;

    /// Adds "ftpPut" and "ftpProgress" to interpreter's global scope.
    void bind(ksl::cInterpreter& interpreter) override;
    /// Drops the upload and forgets the interpreter.
    void unbind() override;

    /// Starts an upload; see cFTPUploader::put.
    void ftpPut(const kucs::cString& host, const kucs::cString& user,
                const kucs::cString& password, const std::vector<kucs::cString>& files);
    /// Polls the upload; see cFTPUploader::progress. currentFile is written only while an
    /// upload runs. A failed upload raises its error once.
    [[nodiscard]] unsigned int ftpProgress(kucs::cString& currentFile);
    /// The reply time-out of uploads started from now on (milliseconds, 0: none).
    void setReplyTimeout(unsigned int ms) noexcept { mUploader.setReplyTimeout(ms); }

private:
    ksl::cInterpreter* mpInterpreter = nullptr;
    cFTPUploader mUploader;
};
