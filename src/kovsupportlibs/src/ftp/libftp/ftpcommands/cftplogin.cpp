// The login of an FTP upload.
#include "cftplogin.h"

cFTPLogin::cFTPLogin(const kstd::cAsciiString& user, const kstd::cAsciiString& password)
    : cBasicFTPCmd("Authentication..."), mPassword(password) {
    setCommand("user", user);
}

void cFTPLogin::handleReply(kce::cNetAbstractConnection& connection, const cFTPReply& reply) {
    if (mStep == 0 && reply.code == 331) {
        setCommand("pass", mPassword);
        mStep = 1;
        start(connection);
        return;
    }
    if (reply.code != 230)
        throwError(reply);
    finish();
}
