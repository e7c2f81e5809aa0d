// Network connections over a fake socket: chunked transmission with progress and done
// reports, the busy transmitter, packet and continuous reception, peer closing, invalidation
// now and later, errors of the socket works, the blocking waits, and slots that destroy the
// connection.
#include "../debugcapture.h"
#include "../exceptiontext.h"
#include "../manualmainqueue.h"
#include "../pi/worktesthelpers.h"
#include "cnettestfakes.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using kce::cNetAbstractConnection;
using tByteArray = cNetAbstractConnection::tByteArray;
using tByteView = cNetAbstractConnection::tByteView;
using kovtest::cFakeSocket;
using kovtest::cSocketState;

tByteArray bytes(const std::string& s) {
    tByteArray a;
    a.append(s.data(), static_cast<unsigned int>(s.size()));
    return a;
}

/// n bytes that differ along the array.
tByteArray pattern(unsigned int n) {
    std::string s;
    for (unsigned int i = 0; i < n; ++i)
        s += static_cast<char>('a' + i % 26);
    return bytes(s);
}

std::string str(const tByteArray& a) {
    return a.size() ? std::string(a.data(0, a.size()), a.size()) : std::string();
}

/// Records the connection's signals in order: "progress", "done", "closed", "invalidated",
/// "data:<bytes>", "from:<address>", "error:<text>/<cause>".
class cRecorder : public krmi::cConnectable {
public:
    piVoid sltClosed(cNetAbstractConnection&) { return note("closed"); }
    piVoid sltInvalidated(cNetAbstractConnection& c) {
        invalidSeen = c.isInvalid();
        return note("invalidated");
    }
    piVoid sltData(cNetAbstractConnection&, const tByteArray& data) {
        lastData = &data;
        return note("data:" + str(data));
    }
    piVoid sltDataFrom(cNetAbstractConnection&, const tByteArray&,
                       const kce::cNetAbstractAddress& from) {
        const kstd::cAsciiString text = from.toString(1);
        return note("from:" + std::string(text.c_str(), text.length()));
    }
    piVoid sltProgress() { return note("progress"); }
    piVoid sltDone() { return note("done"); }
    piVoid sltError(cNetAbstractConnection&, const kstd::cAbstractException& e) {
        return note("error:" + kovtest::exceptionText(e) + "/" +
                    (e.history() ? kovtest::exceptionText(*e.history()) : ""));
    }

    /// Connects every signal but the error handler.
    void attach(cNetAbstractConnection& c) {
        c.sigClosedByPeer.connect(krmi::slotCall(*this, &cRecorder::sltClosed), 1);
        c.sigInvalidated.connect(krmi::slotCall(*this, &cRecorder::sltInvalidated), 1);
        c.sigDataReceived.connect(krmi::slotCall(*this, &cRecorder::sltData), 1);
        c.sigTxProgress.connect(krmi::slotCall(*this, &cRecorder::sltProgress), 1);
        c.sigTxDone.connect(krmi::slotCall(*this, &cRecorder::sltDone), 1);
    }
    void attachFrom(cNetAbstractConnection& c) {
        c.sigDataReceivedFrom().connect(krmi::slotCall(*this, &cRecorder::sltDataFrom), 1);
    }
    void attachErrors(cNetAbstractConnection& c) {
        c.errorHandler().connect(krmi::slotCall(*this, &cRecorder::sltError), 1);
    }

    std::vector<std::string> log;
    const tByteArray* lastData = nullptr;
    bool invalidSeen = false;
    /// Runs after each record.
    std::function<void()> after;

private:
    piVoid note(const std::string& entry) {
        log.push_back(entry);
        if (after)
            after();
        return {};
    }
};

using tLog = std::vector<std::string>;

/// A connection on a fake socket, scheduled on its own I/O queue, with a recorder attached.
struct cNetFixture : ::testing::Test {
    cNetFixture() {
        socket = new cFakeSocket(state);
        connection.reset(
            new cNetAbstractConnection(kstd::tAutoPtr<kce::cNetAbstractSocket>(socket)));
        recorder.attach(*connection);
        connection->schedule(&queue);
    }

    cSocketState state;
    kovtest::cIOQueue queue;
    cFakeSocket* socket; // owned by the connection
    kstd::tAutoPtr<cNetAbstractConnection> connection;
    cRecorder recorder;
};

using cNetAbstractConnectionTest = cNetFixture;

} // namespace

TEST_F(cNetAbstractConnectionTest, SendsInChunksOfTheLargestSendAndReportsBeforeReturning) {
    state.maxSend = 100;
    const tByteArray data = pattern(250);
    connection->send(data);
    EXPECT_EQ(state.given, (std::vector<unsigned int>{100, 100, 50}));
    EXPECT_EQ(state.sent, str(data));
    EXPECT_EQ(recorder.log, (tLog{"progress", "progress", "progress", "done"}));
    EXPECT_FALSE(connection->isTxBusy());
    EXPECT_FALSE(socket->writableWork.isStarted());

    recorder.log.clear();
    connection->send(tByteArray());
    EXPECT_EQ(recorder.log, (tLog{"done"})) << "an empty transmission completes at once";

    recorder.log.clear();
    connection->tryTransfer();
    EXPECT_TRUE(recorder.log.empty()) << "no transmission, nothing to report";
}

TEST_F(cNetAbstractConnectionTest, RefusesASecondTransmissionWhileTheSocketTakesNothing) {
    state.budget = 0;
    const tByteArray data = pattern(30);
    connection->send(data);
    EXPECT_TRUE(connection->isTxBusy());
    EXPECT_EQ(connection->txBytesLeft(), 30u);
    EXPECT_TRUE(socket->writableWork.isStarted());
    EXPECT_TRUE(recorder.log.empty());

    tByteArray other = pattern(5);
    const std::vector<std::function<void()>> secondSends = {
        [&] { connection->send(other); },
        [&] { connection->sendSwap(other); },
        [&] { (void)connection->sendRef(tByteView(other, 0)); },
    };
    for (const auto& secondSend : secondSends) {
        try {
            secondSend();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), "Unable to send packet - transmitter is busy!");
        }
    }
    EXPECT_EQ(connection->txBytesLeft(), 30u) << "the running transmission is untouched";
    EXPECT_EQ(str(other), str(pattern(5)));

    state.budget = 20;
    queue.fire(socket->writableWork);
    EXPECT_EQ(connection->txBytesLeft(), 10u);
    EXPECT_TRUE(socket->writableWork.isStarted());
    state.budget = 100;
    queue.fire(socket->writableWork);
    EXPECT_EQ(state.sent, str(data));
    EXPECT_EQ(recorder.log, (tLog{"progress", "progress", "done"}));
    EXPECT_FALSE(socket->writableWork.isStarted());
}

TEST_F(cNetAbstractConnectionTest, SendSwapHandsBackTheFormerDataAndSendRefSendsInPlace) {
    connection->send(bytes("first"));
    tByteArray second = bytes("second");
    connection->sendSwap(second);
    EXPECT_EQ(str(second), "first");
    const tByteArray third = bytes("third");
    (void)connection->sendRef(tByteView(third, 1, 3));
    EXPECT_EQ(state.sent, "firstsecondhir");
}

TEST_F(cNetAbstractConnectionTest, SocketReportingMoreThanItWasGivenIsABug) {
    state.reported = 7;
    try {
        connection->send(pattern(5));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Bug in socket implementation: Returned size (7) > given size (5)!");
    }
    EXPECT_EQ(connection->txBytesLeft(), 5u);
}

TEST_F(cNetAbstractConnectionTest, PacketArrivingInPartsIsReportedOnceWhole) {
    recorder.attachFrom(*connection);
    tByteArray packet(10);
    connection->receive(packet);
    EXPECT_TRUE(socket->readableWork.isStarted());

    state.arrivals = {"abcd"};
    queue.fire(socket->readableWork);
    EXPECT_TRUE(recorder.log.empty());
    state.arrivals = {"efghijKLM"};
    queue.fire(socket->readableWork);
    EXPECT_EQ(recorder.log, (tLog{"data:abcdefghij", "from:10.0.0.9:4000"}));
    EXPECT_EQ(recorder.lastData, &packet) << "received straight into the caller's buffer";
    EXPECT_EQ(state.arrivals.front(), "KLM") << "nothing read beyond the packet";

    // The readable work stops at the first run that finds nothing to do.
    EXPECT_TRUE(socket->readableWork.isStarted());
    queue.fire(socket->readableWork);
    EXPECT_FALSE(socket->readableWork.isStarted());
    EXPECT_EQ(recorder.log.size(), 2u);

    tByteArray empty;
    connection->receive(empty);
    connection->waitRx(0);
    EXPECT_EQ(recorder.log.size(), 2u) << "an empty packet reports nothing";
}

TEST_F(cNetAbstractConnectionTest, ContinuousReceptionReportsOneChunkPerEventAfterAnyPacket) {
    recorder.attachFrom(*connection);
    connection->receive(true);
    state.arrivals = {"one", "two"};
    queue.fire(socket->readableWork);
    EXPECT_EQ(recorder.log, (tLog{"data:one", "from:10.0.0.9:4000"}));
    queue.fire(socket->readableWork);
    EXPECT_EQ(recorder.log.back(), "from:10.0.0.9:4000");
    EXPECT_EQ(recorder.log[2], "data:two");

    // A pending packet is filled first; no chunk is taken meanwhile.
    recorder.log.clear();
    tByteArray packet(4);
    connection->receive(packet);
    state.arrivals = {"wx", "yzab"};
    queue.fire(socket->readableWork);
    EXPECT_EQ(recorder.log, (tLog{"data:wxyz", "from:10.0.0.9:4000"}));
    queue.fire(socket->readableWork);
    EXPECT_EQ(recorder.log[2], "data:ab");

    connection->receive(false);
    queue.fire(socket->readableWork);
    EXPECT_FALSE(socket->readableWork.isStarted());
}

TEST_F(cNetAbstractConnectionTest, PeerClosingDropsPendingTransfersAndInvalidatesLater) {
    tByteArray packet = bytes("0123456789");
    connection->receive(packet);
    state.budget = 0;
    connection->send(pattern(8));
    state.arrivals = {"abc"};
    state.peerClosed = true;
    connection->waitRx(0); // returns without error once the close is seen

    EXPECT_EQ(recorder.log, (tLog{"closed"}));
    EXPECT_FALSE(connection->isTxBusy());
    EXPECT_TRUE(connection->toInvalidateLater());
    EXPECT_FALSE(connection->isInvalid());
    EXPECT_EQ(state.closes, 0);

    const kovtest::cDebugCapture debug;
    queue.fire(socket->exceptionWork); // sees the close again
    ASSERT_TRUE(kovtest::processUntil(queue, [&] { return connection->isInvalid(); }));
    EXPECT_EQ(recorder.log, (tLog{"closed", "invalidated"})) << "the close is reported once";
    EXPECT_EQ(state.raised, 0);
    EXPECT_EQ(state.closes, 1);
}

TEST_F(cNetAbstractConnectionTest, InvalidConnectionRefusesEveryTransfer) {
    connection->invalidate();
    connection->invalidate();
    EXPECT_EQ(recorder.log, (tLog{"invalidated"}));
    EXPECT_TRUE(recorder.invalidSeen);
    EXPECT_EQ(state.closes, 2);

    tByteArray data = pattern(3);
    struct cCase {
        const char* message;
        std::function<void()> call;
    };
    const cCase cases[] = {
        {"Network connection closed unexpectedly (1)!",
         [&] { (void)connection->sendRef(tByteView(data, 0)); }},
        {"Network connection closed unexpectedly (2)!", [&] { connection->send(data); }},
        {"Network connection closed unexpectedly (3)!", [&] { connection->sendSwap(data); }},
        {"Network connection closed unexpectedly! (4)", [&] { connection->receive(data); }},
        {"Network connection closed unexpectedly! (w)", [&] { connection->tryTransfer(); }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.message);
        }
    }
    connection->receive(true);
    EXPECT_FALSE(socket->readableWork.isStarted());
    state.arrivals = {"x"};
    EXPECT_FALSE(connection->canRead());
    EXPECT_TRUE(state.given.empty());
}

TEST_F(cNetAbstractConnectionTest, DelayedInvalidationWaitsForARunningTransmission) {
    state.budget = 0;
    connection->send(pattern(10));
    connection->invalidateLater();
    connection->invalidateLater();
    EXPECT_TRUE(connection->toInvalidateLater());
    queue.process();
    EXPECT_FALSE(connection->isInvalid()) << "the transmission still runs";
    EXPECT_TRUE(connection->toInvalidateLater());

    state.budget = 100;
    queue.fire(socket->writableWork);
    ASSERT_TRUE(kovtest::processUntil(queue, [&] { return connection->isInvalid(); }));
    EXPECT_EQ(recorder.log, (tLog{"progress", "done", "invalidated"}));
    EXPECT_EQ(state.sent, str(pattern(10)));
    EXPECT_FALSE(connection->toInvalidateLater());
}

TEST_F(cNetAbstractConnectionTest, ErrorsOfSocketWorksGoToTheHandlerOrTheQueue) {
    state.budget = 0;
    connection->send(pattern(4));
    const kovtest::cDebugCapture debug;
    try {
        queue.fire(socket->exceptionWork);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Network connection error!");
        ASSERT_NE(e.history(), nullptr);
        EXPECT_EQ(kovtest::exceptionText(*e.history()), "socket broke");
    }
    EXPECT_EQ(state.raised, 1);
    EXPECT_TRUE(debug.contains("cNetAbstractConnection::sltSocketException()"));
    EXPECT_FALSE(connection->isTxBusy()) << "the transmission is cleared";
    EXPECT_TRUE(recorder.log.empty());

    connection->errorHandler(); // asked for, nothing connected
    EXPECT_THROW(queue.fire(socket->exceptionWork), krmi::cUnconnectedSignalException);

    recorder.attachErrors(*connection);
    queue.fire(socket->exceptionWork);
    EXPECT_EQ(recorder.log, (tLog{"error:Network connection error!/socket broke"}));
}

TEST_F(cNetAbstractConnectionTest, WaitsFailWithTheirOwnErrorsAndFreeTheBuffer) {
    tByteArray packet = bytes("0123456789");
    connection->receive(packet);
    try {
        connection->waitRx(20);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Transfer timeout after 20 milliseconds!");
    }
    state.arrivals = {"late"};
    queue.fire(socket->readableWork);
    EXPECT_EQ(str(packet), "0123456789") << "the buffer is not written after the wait";
    EXPECT_TRUE(recorder.log.empty());

    // A failing slot ends the wait with the connection error, its cause linked.
    recorder.after = [&] {
        kucs::cLIMessage message;
        message << "$KTR$slot failed";
        throw kstd::cRuntimeException(message, nullptr, 0);
    };
    connection->receive(packet);
    state.arrivals = {"abcdefghij"};
    try {
        connection->waitRx(0);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Unable to complete request - remote connection has been closed unexpectedly!");
        ASSERT_NE(e.history(), nullptr);
        EXPECT_EQ(kovtest::exceptionText(*e.history()), "slot failed");
    }
    recorder.after = nullptr;

    state.refusals = 3;
    connection->send(pattern(6));
    EXPECT_TRUE(connection->isTxBusy());
    connection->flushTx(0);
    EXPECT_FALSE(connection->isTxBusy());
    EXPECT_EQ(state.sent, str(pattern(6)));

    state.budget = 0;
    connection->send(pattern(6));
    try {
        connection->flushTx(20);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Transfer timeout after 20 milliseconds!");
    }
    connection->invalidate();
    try {
        connection->flushTx(0);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Remote connection has been closed unexpectedly!");
        ASSERT_NE(e.history(), nullptr);
        EXPECT_EQ(kovtest::exceptionText(*e.history()),
                  "Network connection closed unexpectedly! (w)");
    }
}

TEST_F(cNetAbstractConnectionTest, SlotMayDestroyTheConnection) {
    const kovtest::cDebugCapture debug; // the signal reports its end during its emission
    connection->receive(true);
    bool destroyed = false;
    recorder.after = [&] {
        if (!destroyed) {
            destroyed = true;
            connection.reset();
        }
    };
    state.arrivals = {"bye"};
    queue.fire(socket->readableWork);
    EXPECT_EQ(connection.get(), nullptr);
    EXPECT_EQ(recorder.log, (tLog{"data:bye", "invalidated"}));
    EXPECT_EQ(state.closes, 1);
}

TEST(cNetAbstractConnectionSetupTest, NeedsASocketAndSchedulesOnTheMainQueueByDefault) {
    {
        const kovtest::cDebugCapture debug;
        try {
            cNetAbstractConnection{kstd::tAutoPtr<kce::cNetAbstractSocket>()};
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_NE(kovtest::exceptionText(e).find("(mpSocket.get())"), std::string::npos);
        }
    }

    const kovtest::cManualMainQueue mainQueue;
    const std::string name = "network connection delayed invalidation for 10.0.0.5)";
    cSocketState state;
    {
        auto* socket = new cFakeSocket(state);
        cNetAbstractConnection connection{kstd::tAutoPtr<kce::cNetAbstractSocket>(socket)};
        EXPECT_TRUE(socket->exceptionWork.isStarted());
        EXPECT_FALSE(socket->readableWork.isStarted());
        EXPECT_FALSE(socket->writableWork.isStarted());
        EXPECT_EQ(mainQueue.count(name), 0u);
        connection.schedule(nullptr);
        EXPECT_EQ(mainQueue.count(name), 1u);
        unsigned int socketWorks = 0;
        for (const auto& entry : mainQueue.queue().jobs()) {
            const kpi::cWork* w = entry.get();
            socketWorks += w == &socket->readableWork || w == &socket->writableWork ||
                           w == &socket->exceptionWork;
        }
        EXPECT_EQ(socketWorks, 3u);
    }
    EXPECT_EQ(state.closes, 1) << "destruction invalidates";
    mainQueue.process();
    EXPECT_EQ(mainQueue.count(name), 0u);
}

// waitActivity sleeps in poll() on the socket's descriptors: it returns as soon as the
// descriptor of a pending packet is readable (a broken wait would block for the minute).
TEST(cNetAbstractConnectionWaitTest, WaitActivityReturnsWhenThePendingPacketCanBeRead) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    cSocketState state;
    auto* socket = new cFakeSocket(state);
    socket->readableWork.aioData().fdAIOData().addFd(pair[0], kpi::cFDAIOData::Read);
    cNetAbstractConnection c{kstd::tAutoPtr<kce::cNetAbstractSocket>(socket)};
    tByteArray buffer(4);
    buffer.setSize(4);
    c.receive(buffer);
    ASSERT_EQ(::write(pair[1], "x", 1), 1);
    c.waitActivity(60000);
    c.invalidate();
    c.waitActivity(60000); // invalid: at once
    ::close(pair[0]);
    ::close(pair[1]);
}
