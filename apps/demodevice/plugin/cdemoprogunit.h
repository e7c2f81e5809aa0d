// cDemoProgUnit: the device side that the plug-in lcUnitDemo publishes. It forwards every
// request to the demo device process over a frame link, or, without an address, runs the
// same chip in this process.
#pragma once

#include "demodevice/cdemochip.h"
#include "demodevice/cdemodispatch.h"
#include "demodevice/cdemolink.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/ctime.h"
#include "lib_progunit/ifprogunit/cprogunitproviderinterface.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace ksa {
class cDeserializeBinary;
class cSerializeBinary;
} // namespace ksa

/// Owns the in-process chip or the link to the process (each made on the first request:
/// construction starts no work and opens no socket) and the reports received but not yet
/// passed on. Each request is answered before the handler returns; a remote one fails with
/// an error when the process does not answer within the time-out, falls silent (takes and
/// sends nothing for cKeepAliveLimitMs: the link ends, and the process drops what it ran
/// for this host) or the connection is lost (a lost link is not made again). Reports of the process are passed on by a work at the next pass of the main
/// queue, in the order they came. While the link stands and no call waits, a keep-alive (a
/// device-state call) goes out every cKeepAliveMs unless bytes wait to go out; a process
/// that sends nothing, and takes none of what waits, for cKeepAliveLimitMs (and as many
/// ticks of the keep-alive) loses the link. The lost handler runs at once when the link is
/// lost, whether or not a call waits.
class cDemoProgUnit : public cProgUnitProviderInterface, public cDemoReports, public cDemoLinkUser {
public:
    /// Time between two keep-alive calls, and how long the process may stay silent.
    static constexpr unsigned int cKeepAliveMs = 500;
    static constexpr unsigned int cKeepAliveLimitMs = 2000;

    /// address: "127.0.0.1:<port>" of the process, empty for the in-process chip.
    cDemoProgUnit(kstd::cAsciiString address, unsigned int timeoutMs);
    cDemoProgUnit(const cDemoProgUnit&) = delete;
    cDemoProgUnit& operator=(const cDemoProgUnit&) = delete;
    ~cDemoProgUnit() override;

    void edHandleDeviceInfoRequest(kstd::cAsciiString& sType, kstd::cAsciiString& sSerial,
                                   kstd::cAsciiString& sCustom) override;
    void edHandleReturnDeviceState(std::uint64_t& iFlags, kucs::cLIMessage& msg,
                                   std::uint32_t& iProgress) override;
    std::int64_t edHandleIOCTL(std::uint64_t iCode, cByteArray& baData) override;
    void edHandleActionStart(const kstd::cAsciiString& sDocId,
                             const kstd::cAsciiString& sProviderModuleName,
                             std::uint64_t iProviderCheckSum, const kstd::cAsciiString& sActionName,
                             const cByteArray& baActionParams) override;
    void edHandleActionCancel(const kstd::cAsciiString& sDocId,
                              const kstd::cAsciiString& rsCancelCondition) override;
    std::uint64_t edHandleGetActionState(const kstd::cAsciiString& sDocId) override;
    void edHandleResourceRequest(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override;
    void edHandleResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                               const kstd::cAsciiString& sResourceName,
                               const cByteArray& ba) override;
    void edHandleResourceChanged(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override;
    void edHandleResourceReceive(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override;
    void edHandleResourceFetch(const kstd::cAsciiString& sDocId,
                               const kstd::cAsciiString& sResourceName, cByteArray& ba) override;
    void edHandleResourceIOCTL(const kstd::cAsciiString& sDocId,
                               const kstd::cAsciiString& sResourceName, cByteArray& ba) override;
    void edHandlePropertiesRequest(const kstd::cAsciiString& sPropertiesName,
                                   cByteArray& baProperties) override;
    void edHandlePropertiesStore(const kstd::cAsciiString& sPropertiesName,
                                 const cByteArray& baProperties) override;

    // Reports of the chip, passed on through the report signals.
    void reportActionState(const kstd::cAsciiString& docId, std::uint64_t state) override;
    void reportMessage(const kstd::cAsciiString& docId, const tDemoBytes& message) override;
    void reportDeviceState(std::uint64_t flags, const kucs::cLIMessage& message,
                           std::uint32_t progress) override;
    void reportResourceRequest(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                               const tDemoBytes& request) override;

    /// take, which keeps the payload's array (the link gets one back).
    void linkPayload(cDemoLink& link, tDemoBytes& payload) override;
    /// A payload received from the process: a report is queued for the next pass of the main
    /// queue, the awaited answer kept, anything else dropped. Unreadable headers throw
    /// cDemoDeviceExceptions::throwBadFrame.
    void takePayload(const tDemoBytesView& payload);
    /// Runs the lost handler (once).
    void linkLost(cDemoLink& link) override;
    /// Called once, when the connection to the process is lost (closed, failed, or silent
    /// past the keep-alive limit), before a call that finds it lost fails: the component lets
    /// the device go.
    void setLostHandler(std::function<void()> handler) { mLostHandler = std::move(handler); }

private:
    /// One request on its way: its payload, then the answer with a reader standing behind
    /// the answer's "Error" label.
    class cRequest;

    /// Sends the call and fills request with the answer; throws as the class comment says
    /// and with cDemoDeviceExceptions::throwDeviceFailed when the device failed the call.
    void run(cRequest& request);
    /// Sends the call frame in mFrame, followed by body (borrowed only during the call), to
    /// the process and waits for its answer in mAnswer.
    void callProcess(eDemoRow row, std::uint32_t seq, const tDemoBytesView& body);
    /// takePayload for an array whose pool may be taken: a report or the awaited answer
    /// keeps it, payload then holds another array.
    void take(tDemoBytes& payload);
    void ensureLink();
    /// Runs the lost handler, then fails with cDemoDeviceExceptions::throwNoKeepAliveAnswer
    /// when the process fell silent, else with throwConnectionLost.
    [[noreturn]] void lose();
    piVoid sltDeliver();
    /// The keep-alive tick: ends a link silent past the limit, else sends the next call.
    piVoid sltKeepAlive();
    void reportLost();

    kstd::cAsciiString mAddress;
    unsigned int mTimeoutMs;
    std::function<void()> mLostHandler;
    bool mLostReported = false;
    /// The link ended because the process fell silent (idle or during a call).
    bool mFellSilent = false;
    std::unique_ptr<cDemoChip> mpChip;
    std::unique_ptr<cDemoLink> mpLink;
    std::uint32_t mSeq = 0;
    /// The sequence number awaited, 0 while no request waits.
    std::uint32_t mAwaited = 0;
    bool mAnswered = false;
    /// The frame of the call being made, written in place; after sending it holds the array
    /// of the transmission before.
    tDemoBytes mFrame;
    /// The last answer payload (of the process; of the in-process chip with its prefix).
    tDemoBytes mAnswer;
    std::deque<tDemoBytes> mReports;
    kpi::cWork mDeliver;
    kpi::cWork mKeepAlive;
    /// The sequence number of the keep-alive call not answered yet, 0 for none.
    std::uint32_t mKeepAliveSeq = 0;
    /// Keep-alive ticks since the keep-alive call went out unanswered.
    unsigned int mSilentTicks = 0;
    /// When the process was last heard from (or the keep-alive went out).
    kstd::cTime mHeard;
    tDemoBytes mKeepAliveFrame;
};
