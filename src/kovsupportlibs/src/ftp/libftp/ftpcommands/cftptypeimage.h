// cFTPTypeImage: switches the server to binary transfers ("TYPE I"), so that uploaded files
// arrive byte for byte (the default ASCII type lets servers rewrite line ends).
#pragma once

#include "../cbasicftpcmd.h"

/// Sends "TYPE I"; finishes on 200, any other reply is an error.
class cFTPTypeImage : public cBasicFTPCmd {
public:
    cFTPTypeImage();
    void handleReply(kce::cNetAbstractConnection& connection, const cFTPReply& reply) override;
};
