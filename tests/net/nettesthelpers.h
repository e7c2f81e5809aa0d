// Helpers of the network extension tests: loading the extension once, running the main work
// queue against a deadline, loopback ports, and recorders of connection signals.
#pragma once

#include "../kov_core/exceptiontext.h"
#include "../kov_core/pi/worktesthelpers.h"
#include "../support/reservedport.h"
#include "../support/testpaths.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractipaddress.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace kovnet {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

inline tByteArray bytesOf(const std::string& s) {
    tByteArray a;
    a.append(s.data(), static_cast<unsigned int>(s.size()));
    return a;
}

inline std::string textOf(const tByteArray& a) {
    return a.size() == 0 ? std::string() : std::string(a.data(), a.size());
}

inline std::string textOf(const kstd::cAsciiString& s) {
    return std::string(s.c_str(), s.length());
}

/// n bytes of a pattern that shows a lost, doubled or swapped block.
inline std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 7 + (i >> 12)) & 0xFF);
    return s;
}

/// Loads the extension module into the system singleton's core-extension manager before the
/// first test and tears the singleton down after the last, so that nothing of it is left.
class cNetEnvironment : public ::testing::Environment {
public:
    void SetUp() override { kpi::system().coreExtensionMgr.load(kucs::cString(KOV_NET_EXTENSION)); }
    void TearDown() override { kpi::cSystem::cleanup(); }
};

/// A new address of type (through the core-extension manager) set from text.
inline kstd::tAutoPtr<kce::cNetAbstractAddress> makeAddress(const char* type,
                                                            const std::string& text) {
    kstd::tAutoPtr<kce::cNetAbstractAddress> address =
        kpi::system().coreExtensionMgr.createNetAddress(type);
    address->fromString(text.c_str());
    return address;
}

/// A short periodic work on the main queue while it lives, so that each wait of the queue
/// ends soon and a caller's deadline is checked in time.
class cQueueTick {
public:
    cQueueTick() {
        mTick.setName("test tick");
        kpi::system().workQueue.addJob(mTick);
        mTick.start(5, kpi::cWork::Periodic);
    }
    cQueueTick(const cQueueTick&) = delete;
    cQueueTick& operator=(const cQueueTick&) = delete;

private:
    kpi::cWork mTick;
};

/// Runs the main work queue until done() holds or limit has passed; returns done().
inline bool drive(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const cQueueTick tick;
    return kovtest::processUntil(kpi::system().workQueue, done, limit);
}

/// Runs the main work queue for ms milliseconds.
inline void driveFor(unsigned int ms) {
    (void)drive([] { return false; }, std::chrono::milliseconds(ms));
}

using kovtest::cReservedPort;

/// Owns a connection, schedules it on the main queue and records what its signals report.
/// With echo on it sends every received byte back, one transmission at a time.
class cPeer : public krmi::cConnectable {
public:
    cPeer(kstd::tAutoPtr<kce::cNetAbstractConnection> connection, bool continuous, bool echo)
        : mEcho(echo), mpConnection(connection) {
        kce::cNetAbstractConnection& c = *mpConnection;
        c.sigDataReceived.connect(krmi::slotCall(*this, &cPeer::sltData), 1);
        c.sigClosedByPeer.connect(krmi::slotCall(*this, &cPeer::sltClosed), 1);
        c.sigInvalidated.connect(krmi::slotCall(*this, &cPeer::sltInvalidated), 1);
        c.sigTxDone.connect(krmi::slotCall(*this, &cPeer::sltTxDone), 1);
        c.errorHandler().connect(krmi::slotCall(*this, &cPeer::sltError), 1);
        c.receive(continuous);
        c.schedule(nullptr);
    }
    ~cPeer() override { mpConnection.reset(); }
    cPeer(const cPeer&) = delete;
    cPeer& operator=(const cPeer&) = delete;

    [[nodiscard]] kce::cNetAbstractConnection& connection() { return *mpConnection; }
    /// Sends text now or, while a transmission runs, after it.
    void send(const std::string& text) {
        mBacklog += text;
        sendBacklog();
    }

    std::string received;
    int chunks = 0;
    int closedByPeer = 0;
    /// The connection was already invalid when sigClosedByPeer came.
    bool invalidWhenClosed = false;
    int invalidated = 0;
    int txDone = 0;
    std::vector<std::string> errors;

private:
    piVoid sltData(kce::cNetAbstractConnection&, const tByteArray& data) {
        ++chunks;
        received += textOf(data);
        if (mEcho)
            send(textOf(data));
        return {};
    }
    piVoid sltClosed(kce::cNetAbstractConnection& c) {
        ++closedByPeer;
        invalidWhenClosed = c.isInvalid() || invalidated != 0;
        return {};
    }
    piVoid sltInvalidated(kce::cNetAbstractConnection&) {
        ++invalidated;
        return {};
    }
    piVoid sltTxDone() {
        ++txDone;
        sendBacklog();
        return {};
    }
    piVoid sltError(kce::cNetAbstractConnection&, const kstd::cAbstractException& e) {
        errors.push_back(kovtest::exceptionText(e));
        return {};
    }
    void sendBacklog() {
        if (mBacklog.empty() || mpConnection->isTxBusy() || mpConnection->isInvalid())
            return;
        tByteArray data = bytesOf(mBacklog);
        mBacklog.clear();
        mpConnection->sendSwap(data);
    }

    bool mEcho;
    std::string mBacklog;
    kstd::tAutoPtr<kce::cNetAbstractConnection> mpConnection;
};

/// A TCP server on a reserved loopback port that accepts every admitted peer into a cPeer.
class cServer : public krmi::cConnectable {
public:
    explicit cServer(bool continuous = true, bool echo = false)
        : mContinuous(continuous), mEcho(echo) {
        kstd::tAutoPtr<kce::cNetAbstractAddress> address = makeAddress("ipv4", mPort.text());
        mpServer = address->createServer(nullptr);
        mpServer->sigNewConnection.connect(krmi::slotCall(*this, &cServer::sltNewConnection), 1);
        mpServer->listen();
        mPort.release();
    }
    ~cServer() override {
        peers.clear();
        mpServer.reset();
    }
    cServer(const cServer&) = delete;
    cServer& operator=(const cServer&) = delete;

    [[nodiscard]] kce::cNetAbstractServer& server() { return *mpServer; }
    [[nodiscard]] std::string text() const { return mPort.text(); }
    [[nodiscard]] unsigned int port() const { return mPort.port(); }

    std::vector<std::unique_ptr<cPeer>> peers;
    std::vector<std::string> announced;

private:
    piVoid sltNewConnection(const kce::cNetAbstractAddress& peer) {
        announced.push_back(textOf(peer.toString(0)));
        if (mpServer->hasPendingConnection())
            peers.push_back(std::make_unique<cPeer>(mpServer->accept(), mContinuous, mEcho));
        return {};
    }

    cReservedPort mPort;
    bool mContinuous;
    bool mEcho;
    kstd::tAutoPtr<kce::cNetAbstractServer> mpServer;
};

/// A TCP client of text whose connection, once made, goes into a cPeer.
class cClient : public krmi::cConnectable {
public:
    explicit cClient(const std::string& text, bool continuous = true)
        : mContinuous(continuous), mpClient(makeAddress("ipv4", text)->createClient(nullptr)) {
        mpClient->sigConnected.connect(krmi::slotCall(*this, &cClient::sltConnected), 1);
    }
    ~cClient() override {
        peer.reset();
        mpClient.reset();
    }
    cClient(const cClient&) = delete;
    cClient& operator=(const cClient&) = delete;

    [[nodiscard]] kce::cNetAbstractClient& client() { return *mpClient; }

    std::unique_ptr<cPeer> peer;
    int announcements = 0;

private:
    piVoid sltConnected() {
        ++announcements;
        if (mpClient->isConnected())
            peer = std::make_unique<cPeer>(mpClient->connection(), mContinuous, false);
        return {};
    }

    bool mContinuous;
    kstd::tAutoPtr<kce::cNetAbstractClient> mpClient;
};

} // namespace kovnet
