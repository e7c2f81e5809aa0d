// cFTPLogin: logs in with "user" and, when the server asks for it, "pass".
#pragma once

#include "../cbasicftpcmd.h"

/// Owns the password until it is sent. Step 0 after "user": 230 finishes, 331 sends
/// "pass"; step 1 after "pass": 230 finishes. Other replies are errors.
class cFTPLogin : public cBasicFTPCmd {
public:
    cFTPLogin(const kstd::cAsciiString& user, const kstd::cAsciiString& password);
    void handleReply(kce::cNetAbstractConnection& connection, const cFTPReply& reply) override;

private:
    int mStep = 0;
    kstd::cAsciiString mPassword;
};
