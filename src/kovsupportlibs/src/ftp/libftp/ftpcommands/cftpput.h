// cFTPPut: uploads one file over a passive data connection opened with "EPSV" and stored
// with "STOR".
#pragma once

#include "../cbasicftpcmd.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

namespace kstd {
class cAbstractException;
}

/// Borrows the viewed file content (the owner keeps it unchanged while the command lives);
/// owns the data address, client and connection. Steps: EPSV sent -> STOR sent and data
/// client connecting -> 150 seen -> data being sent -> data sent and closed -> finished on
/// 226. A 226 that comes while the data is still being sent finishes the command as soon
/// as it is sent; a 150 later than expected is ignored; every other reply is an error.
class cFTPPut : public cBasicFTPCmd {
public:
    using tByteView = kce::cNetAbstractConnection::tByteView;

    /// Uploads data under remoteName (sent as 8-bit text, '?' for characters above 0x7F).
    /// A name with CR or LF raises "FTP file name must not contain a line break!".
    cFTPPut(const tByteView& data, const kucs::cString& remoteName);
    ~cFTPPut() override;

    void handleReply(kce::cNetAbstractConnection& connection, const cFTPReply& reply) override;
    [[nodiscard]] unsigned int percent() const override { return mPercent; }
    void fileName(kucs::cString& out) const override { out = mRemoteName; }
    [[nodiscard]] std::uint64_t totalBytes() const override { return mData.size(); }
    [[nodiscard]] std::uint64_t doneBytes() const override { return mData.size() - mBytesLeft; }

private:
    enum class Step { Epsv, Stor, Preliminary, Sending, Sent };

    /// The data port of a 229 reply: the number between the "|" delimiters; "Invalid server
    /// response!" when there is none or it is not a port.
    [[nodiscard]] static unsigned int dataPort(const std::string& text);
    void openData(unsigned int port);
    void dataSent();
    piVoid sltDataConnected();
    piVoid sltDataTimeout();
    piVoid sltDataWritten();
    piVoid sltDataError(kce::cNetAbstractConnection& connection,
                        const kstd::cAbstractException& error);

    Step mStep = Step::Epsv;
    tByteView mData;
    kucs::cString mRemoteName;
    kstd::cAsciiString mRemoteName8;
    bool mCompleteSeen = false;
    kstd::tAutoPtr<kce::cNetAbstractAddress> mpDataAddress;
    kstd::tAutoPtr<kce::cNetAbstractClient> mpDataClient;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpDataConnection;
    unsigned int mPercent = 0;
    unsigned int mBytesLeft;
};
