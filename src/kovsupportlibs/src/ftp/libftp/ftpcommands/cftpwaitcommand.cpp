// The greeting wait of an FTP upload.
#include "cftpwaitcommand.h"

cFTPWaitCommand::cFTPWaitCommand() : cBasicFTPCmd("Waiting for ftp server...") {}

void cFTPWaitCommand::handleReply(kce::cNetAbstractConnection&, const cFTPReply& reply) {
    if (reply.code != 220)
        throwError(reply);
    finish();
}
