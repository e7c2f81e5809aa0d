// The upload of one file: EPSV, STOR and the data connection.
#include "cftpput.h"

#include "../cftpexceptions.h"
#include "../cftptxtransfer.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractipaddress.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"

#include <cassert>
#include <cstdint>

cFTPPut::cFTPPut(const tByteView& data, const kucs::cString& remoteName)
    : cBasicFTPCmd("Sending file..."), mData(data), mRemoteName(remoteName),
      mRemoteName8(remoteName.ascii('?')), mBytesLeft(data.size()) {
    for (unsigned int i = 0; i < mRemoteName8.length(); ++i)
        if (mRemoteName8.c_str()[i] == '\r' || mRemoteName8.c_str()[i] == '\n')
            cFTPExceptions::throwLineBreak("file name");
    setCommand("EPSV", kstd::cAsciiString());
}

cFTPPut::~cFTPPut() {
    // The connection goes before the client and the address it came from.
    mpDataConnection.reset();
    mpDataClient.reset();
}

void cFTPPut::handleReply(kce::cNetAbstractConnection& connection, const cFTPReply& reply) {
    switch (mStep) {
    case Step::Epsv:
        if (reply.code != 229)
            throwError(reply);
        openData(dataPort(reply.text));
        setCommand("STOR", mRemoteName8);
        start(connection);
        mStep = Step::Stor;
        mpDataClient->connect(1000);
        return;
    case Step::Stor:
        if (reply.code != 150)
            throwError(reply);
        mStep = Step::Preliminary;
        return;
    case Step::Preliminary:
    case Step::Sending:
        if (reply.code == 150)
            return;
        if (reply.code != 226)
            throwError(reply);
        mCompleteSeen = true;
        return;
    case Step::Sent:
        if (reply.code == 150)
            return;
        if (reply.code != 226)
            throwError(reply);
        finish();
        return;
    }
}

unsigned int cFTPPut::dataPort(const std::string& text) {
    const std::size_t first = text.find('|');
    if (first == std::string::npos)
        cFTPExceptions::throwInvalidResponse();
    std::size_t begin = text.find_first_not_of('|', first);
    const std::size_t end = begin == std::string::npos ? begin : text.find('|', begin);
    if (end == std::string::npos || end == begin || end - begin > 5)
        cFTPExceptions::throwInvalidResponse();
    unsigned int port = 0;
    for (; begin < end; ++begin) {
        const char c = text[begin];
        if (c < '0' || c > '9')
            cFTPExceptions::throwInvalidResponse();
        port = port * 10 + static_cast<unsigned int>(c - '0');
    }
    if (port == 0 || port > 65535)
        cFTPExceptions::throwInvalidResponse();
    return port;
}

void cFTPPut::openData(unsigned int port) {
    // The data connection goes to the control connection's host at the announced port.
    mpDataAddress = transfer().address().clone();
    kce::cNetAbstractIPAddress* const ip = mpDataAddress->isIPAddress();
    if (!ip)
        cFTPExceptions::throwInvalidAddressType();
    ip->setPort(port);
    mpDataClient = mpDataAddress->createClient(&transfer().wq());
    mpDataClient->sigConnected.connect(krmi::slotCall(*this, &cFTPPut::sltDataConnected), 1);
    mpDataClient->sigTimeout.connect(krmi::slotCall(*this, &cFTPPut::sltDataTimeout), 1);
}

piVoid cFTPPut::sltDataConnected() {
    transfer().guarded([this] {
        assert(mpDataClient && "mpDataClient != 0");
        if (!mpDataClient->isConnected())
            cFTPTxTransfer::throwConnectFailure(*mpDataClient);
        mpDataConnection = mpDataClient->connection();
        kce::cNetAbstractConnection& c = *mpDataConnection;
        c.sigTxProgress.connect(krmi::slotCall(*this, &cFTPPut::sltDataWritten), 1);
        c.sigTxDone.connect(krmi::slotCall(*this, &cFTPPut::sltDataWritten), 1);
        c.errorHandler().connect(krmi::slotCall(*this, &cFTPPut::sltDataError), 1);
        c.receive(true);
        c.schedule(&transfer().wq());
        mStep = Step::Sending;
        transfer().noteActivity();
        (void)c.sendRef(mData);
        // An empty file is sent at once, with or without a signal.
        if (mStep == Step::Sending && !c.isTxBusy())
            dataSent();
    });
    return {};
}

piVoid cFTPPut::sltDataTimeout() {
    transfer().guarded(
        [this] { cFTPExceptions::throwConnectTimeout(mpDataAddress->toString(1).c_str()); });
    return {};
}

piVoid cFTPPut::sltDataWritten() {
    transfer().guarded([this] {
        if (mStep != Step::Sending)
            return;
        transfer().noteActivity();
        if (!mpDataConnection->isTxBusy()) {
            dataSent();
            return;
        }
        mBytesLeft = mpDataConnection->txBytesLeft();
        mPercent = static_cast<unsigned int>(
            100 - static_cast<std::uint64_t>(mBytesLeft) * 100 / mData.size());
    });
    return {};
}

piVoid cFTPPut::sltDataError(kce::cNetAbstractConnection&, const kstd::cAbstractException& error) {
    transfer().fail(error);
    return {};
}

void cFTPPut::dataSent() {
    mStep = Step::Sent;
    mPercent = 100;
    mBytesLeft = 0;
    // Closing the data connection ends the file for the server.
    mpDataConnection->invalidateLater();
    if (mCompleteSeen)
        finish();
}
