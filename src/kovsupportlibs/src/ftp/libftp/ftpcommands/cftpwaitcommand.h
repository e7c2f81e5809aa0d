// cFTPWaitCommand: waits for the FTP server's greeting.
#pragma once

#include "../cbasicftpcmd.h"

/// Sends nothing; finishes on the greeting 220, any other reply is an error.
class cFTPWaitCommand : public cBasicFTPCmd {
public:
    cFTPWaitCommand();
    void handleReply(kce::cNetAbstractConnection& connection, const cFTPReply& reply) override;
};
