// The one-job upload of the FTP component and script binding.
#include "cftpuploader.h"

#include "cftpexceptions.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractipaddress.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/ucs/cstring.h"

#include <string_view>

cFTPUploader::cFTPUploader() = default;

cFTPUploader::~cFTPUploader() = default;

kstd::tAutoPtr<kce::cNetAbstractAddress> cFTPUploader::serverAddress(const kucs::cString& host) {
    kstd::tAutoPtr<kce::cNetAbstractAddress> address =
        kpi::system().coreExtensionMgr.createNetAddress("ipv4");
    address->fromString(host.ascii('?'));
    kce::cNetAbstractIPAddress* const ip = address->isIPAddress();
    if (ip && ip->port() == 0)
        ip->setPort(21);
    return address;
}

void cFTPUploader::put(const kucs::cString& host, const kucs::cString& user,
                       const kucs::cString& password, const std::vector<kucs::cString>& files) {
    if (mpTransfer)
        cFTPExceptions::throwOnlyOneTransfer();
    // Names go out on the control connection: refuse a line break before anything is sent.
    for (const kucs::cString& path : files) {
        const kstd::cAsciiString name = kio::cFileInfo(path).fileName().ascii('?');
        if (std::string_view(name.c_str(), name.length()).find_first_of("\r\n") !=
            std::string_view::npos)
            cFTPExceptions::throwLineBreak("file name");
    }
    mpTransfer = std::make_unique<cPutTransfer>(serverAddress(host), user.ascii('?'),
                                                password.ascii('?'));
    mpTransfer->setReplyTimeout(mReplyTimeout);
    mpTransfer->noteActivity();
    for (const kucs::cString& path : files)
        mpTransfer->addFile(path);
}

unsigned int cFTPUploader::progress(kucs::cString* currentFile) {
    if (!mpTransfer)
        return 100;
    if (const kstd::cRuntimeException* failure = mpTransfer->failure()) {
        const kstd::cRuntimeException error(*failure);
        mpTransfer.reset();
        throw error;
    }
    if (mpTransfer->isFinished()) {
        mpTransfer.reset();
        return 100;
    }
    const unsigned int percent = mpTransfer->progress();
    if (currentFile)
        mpTransfer->currentFileName(*currentFile);
    return percent == 100 ? 99 : percent;
}

void cFTPUploader::drop() noexcept { mpTransfer.reset(); }
