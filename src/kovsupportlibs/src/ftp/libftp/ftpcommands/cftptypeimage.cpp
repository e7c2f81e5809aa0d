// The switch to binary transfers of an FTP upload.
#include "cftptypeimage.h"

cFTPTypeImage::cFTPTypeImage() : cBasicFTPCmd("Setting binary mode...") {
    setCommand("TYPE", "I");
}

void cFTPTypeImage::handleReply(kce::cNetAbstractConnection&, const cFTPReply& reply) {
    if (reply.code != 200)
        throwError(reply);
    finish();
}
