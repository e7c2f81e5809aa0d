// The demo device side: requests as call frames to the process or the in-process chip,
// answers awaited with a time-out, reports passed on through the report signals.
#include "plugin/cdemoprogunit.h"

#include "demodevice/cdemodeviceexceptions.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/binaryle.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/cserializebinaryshared.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/ctime.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* cDemoProgUnitUnit = "demodevice/plugin/cdemoprogunit";

/// Longest single wait for the socket, so that the deadline is checked in time.
constexpr unsigned int cPumpMs = 50;

} // namespace

class cDemoProgUnit::cRequest {
public:
    /// The call frame goes into the device's reused array for the process; the in-process
    /// chip's reports may make calls inside a call, so each of its calls has arrays of its
    /// own.
    cRequest(cDemoProgUnit& owner, eDemoRow call)
        : row(call), seq(++owner.mSeq == 0 ? ++owner.mSeq : owner.mSeq),
          frame(owner.mAddress.empty() ? ownFrame : owner.mFrame, {eDemoKind::Call, seq, row}) {}

    /// Writes the call's arguments.
    [[nodiscard]] ksa::cSerializeBinary& out() noexcept { return frame.out(); }

    /// Reads the next result; an unreadable one fails with throwBadFrame.
    template <class T> void load(T& value) {
        try {
            if constexpr (requires { in->load(value); })
                in->load(value);
            else
                value << *in;
        } catch (const kstd::cAbstractException& e) {
            cDemoDeviceExceptions::throwBadFrame("unreadable answer", &e);
        }
    }
    /// Reads the next result, a byte array, into bytes: its bytes are copied from where they
    /// lie in the answer, into bytes' pool when it has room. Unreadable: throwBadFrame, and
    /// bytes stays as it was.
    void loadBytes(cByteArray& bytes) {
        tDemoBytesView view;
        try {
            unsigned int grow = 0;
            in->load(grow);
            unsigned int pos = 0;
            std::uint64_t size = 0;
            in->getNextBlockInfo(pos, size); // checked against the answer
            view = tDemoBytesView(answer, pos, static_cast<unsigned int>(size));
        } catch (const kstd::cAbstractException& e) {
            cDemoDeviceExceptions::throwBadFrame("unreadable answer", &e);
        }
        bytes.setSize(view.length());
        if (view.length() != 0)
            view.proxyCopyPartTo(bytes.data(), 0, view.length());
    }

    const eDemoRow row;
    const std::uint32_t seq;
    tDemoBytes ownFrame;
    cDemoFrameWriter frame;
    /// The end of the call's payload, sent from where it is behind the frame (process only).
    tDemoBytesView body;
    tDemoBytes ownAnswer;
    /// The answer payload and the reader standing behind its "Error" label.
    tDemoBytesView answer;
    std::unique_ptr<ksa::cDeserializeBinary> in;
};

cDemoProgUnit::cDemoProgUnit(kstd::cAsciiString address, unsigned int timeoutMs)
    : mAddress(std::move(address)), mTimeoutMs(timeoutMs) {
    mDeliver.setName("demo device reports");
    mDeliver.sigAction.connect(krmi::slotCall(*this, &cDemoProgUnit::sltDeliver), 1);
    mKeepAlive.setName("demo device keep-alive");
    mKeepAlive.sigAction.connect(krmi::slotCall(*this, &cDemoProgUnit::sltKeepAlive), 1);
}

cDemoProgUnit::~cDemoProgUnit() {
    mKeepAlive.stop();
    mpLink.reset();
    mpChip.reset();
}

void cDemoProgUnit::run(cRequest& request) {
    request.frame.finish(request.body.length());
    if (mAddress.empty()) {
        if (!mpChip)
            mpChip = std::make_unique<cDemoChip>(cDemoIdentity{"Demo", "0", ""}, *this);
        const tDemoBytesView call = request.frame.payload();
        ksa::cDeserializeBinary d{call};
        demoRunCall(*mpChip, demoReadHeader(d), d, call, request.ownAnswer);
        request.answer = tDemoBytesView(request.ownAnswer, 4, request.ownAnswer.length() - 4);
    } else {
        callProcess(request.row, request.seq, request.body);
        request.answer = tDemoBytesView(mAnswer, 0);
    }
    request.in = std::make_unique<ksa::cDeserializeBinary>(request.answer);
    const cDemoHeader header = demoReadHeader(*request.in);
    if (header.kind != eDemoKind::Answer || header.seq != request.seq || header.row != request.row)
        cDemoDeviceExceptions::throwBadFrame("answer to another call");
    kstd::cAsciiString error;
    try {
        request.in->findLabel("Error").load(error);
    } catch (const kstd::cAbstractException& e) {
        cDemoDeviceExceptions::throwBadFrame("unreadable answer", &e);
    }
    if (!error.empty())
        cDemoDeviceExceptions::throwDeviceFailed(static_cast<unsigned int>(request.row), error);
}

void cDemoProgUnit::callProcess(eDemoRow row, std::uint32_t seq, const tDemoBytesView& body) {
    ensureLink();
    mAwaited = seq;
    mAnswered = false;
    mpLink->sendWithBody(mFrame, body);
    // However the call ends, the body is the caller's again.
    struct cOwnBody {
        cDemoLink& link;
        ~cOwnBody() { link.ownBody(); }
    } const owned{*mpLink};
    const kstd::cTime started;
    kstd::cTime heard;
    (void)mpLink->peerMoved();
    while (!mAnswered && !mpLink->lost()) {
        const std::uint64_t spent = started.diff().toMSec();
        // A process that takes nothing and sends nothing for the keep-alive limit has fallen
        // silent, as when idle: the link ends, and the process drops the action of the host
        // it lost.
        if (mpLink->peerMoved()) {
            heard = kstd::cTime();
        } else if (heard.diff().toMSec() >= cKeepAliveLimitMs) {
            mFellSilent = true;
            mpLink->abandon();
            break;
        }
        if (spent >= mTimeoutMs) {
            mAwaited = 0;
            cDemoDeviceExceptions::throwNoAnswer(mAddress, static_cast<unsigned int>(row),
                                                 mTimeoutMs);
        }
        mpLink->pump(
            static_cast<unsigned int>(std::min<std::uint64_t>(cPumpMs, mTimeoutMs - spent)));
    }
    mAwaited = 0;
    if (!mAnswered)
        lose();
}

void cDemoProgUnit::reportLost() {
    mKeepAlive.stop();
    if (mLostHandler && !mLostReported) {
        mLostReported = true;
        mLostHandler();
    }
}

void cDemoProgUnit::lose() {
    reportLost();
    if (mFellSilent)
        cDemoDeviceExceptions::throwNoKeepAliveAnswer(mAddress, cKeepAliveLimitMs / 1000);
    cDemoDeviceExceptions::throwConnectionLost(mAddress);
}

void cDemoProgUnit::ensureLink() {
    if (mpLink) {
        if (mpLink->lost())
            lose();
        return;
    }
    try {
        kstd::tAutoPtr<kce::cNetAbstractAddress> address =
            kpi::system().coreExtensionMgr.createNetAddress("ipv4");
        address->fromString(mAddress);
        kstd::tAutoPtr<kce::cNetAbstractClient> client = address->createClient(nullptr);
        client->connect(mTimeoutMs);
        // poll() waits briefly and throws once the attempt failed or timed out.
        while (!client->isConnected())
            client->poll();
        mpLink = std::make_unique<cDemoLink>(client->connection(), *this);
        mHeard = kstd::cTime();
        kpi::system().workQueue.addJob(mKeepAlive);
        mKeepAlive.start(cKeepAliveMs, kpi::cWork::Periodic);
    } catch (const kstd::cAbstractException& e) {
        cDemoDeviceExceptions::throwNotReachable(mAddress, &e);
    }
}

void cDemoProgUnit::linkPayload(cDemoLink&, tDemoBytes& payload) { take(payload); }

void cDemoProgUnit::takePayload(const tDemoBytesView& payload) {
    tDemoBytes bytes;
    bytes.appendProxy(payload);
    take(bytes);
}

void cDemoProgUnit::take(tDemoBytes& payload) {
    cDemoHeader header;
    {
        ksa::cDeserializeBinary d{tDemoBytesView(payload, 0)};
        header = demoReadHeader(d);
    }
    // Whatever the process sends shows that it is there.
    mHeard = kstd::cTime();
    if (header.kind == eDemoKind::Answer && mKeepAliveSeq != 0 && header.seq == mKeepAliveSeq) {
        mKeepAliveSeq = 0;
        return;
    }
    if (header.kind == eDemoKind::Report) {
        mReports.emplace_back();
        mReports.back().swap(payload);
        kpi::system().workQueue.addJob(mDeliver);
        mDeliver.start(0, kpi::cWork::SingleTask);
    } else if (header.kind == eDemoKind::Answer && mAwaited != 0 && header.seq == mAwaited) {
        mAnswer.swap(payload); // the link reuses the array of the answer before
        mAnswered = true;
    } // an answer that came after its time-out is dropped
}

void cDemoProgUnit::linkLost(cDemoLink&) { reportLost(); }

piVoid cDemoProgUnit::sltKeepAlive() {
    if (!mpLink || mpLink->lost()) {
        mKeepAlive.stop();
        return {};
    }
    // A waiting call watches the process itself.
    if (mAwaited != 0) {
        mHeard = kstd::cTime();
        return {};
    }
    if (mKeepAliveSeq != 0 || mpLink->sending()) {
        // The answer may wait in the socket when this work comes first on a busy queue; while
        // bytes wait to go out, the process cannot answer yet, but takes them when it runs.
        mpLink->pump(0);
        if (mpLink->lost() || (mKeepAliveSeq == 0 && !mpLink->sending()))
            return {};
        if (mpLink->peerMoved()) {
            mHeard = kstd::cTime();
            mSilentTicks = 0;
            return {};
        }
        // Silent for the limit, in time and in ticks of this work: a host whose queue was
        // held up has not given the process its time yet.
        if (++mSilentTicks >= cKeepAliveLimitMs / cKeepAliveMs &&
            mHeard.diff().toMSec() >= cKeepAliveLimitMs) {
            mFellSilent = true;
            mpLink->abandon(); // linkLost follows from inside
        }
        return {};
    }
    mSilentTicks = 0;
    mKeepAliveSeq = ++mSeq == 0 ? ++mSeq : mSeq;
    {
        cDemoFrameWriter frame(mKeepAliveFrame, {eDemoKind::Call, mKeepAliveSeq,
                                                 eDemoRow::DeviceState});
        frame.finish();
    }
    mHeard = kstd::cTime();
    mpLink->send(mKeepAliveFrame);
    (void)mpLink->peerMoved(); // the call going out is no sign of the process
    return {};
}

piVoid cDemoProgUnit::sltDeliver() {
    while (!mReports.empty()) {
        tDemoBytes payload;
        payload.swap(mReports.front());
        mReports.pop_front();
        try {
            ksa::cDeserializeBinary d{tDemoBytesView(payload, 0)};
            demoDeliverReport(*this, demoReadHeader(d), d);
        } catch (const kstd::cAbstractException& e) {
            // Nobody waits for a report: its failure can only be written down.
            kstd::cAsciiString text;
            e.toMessage().untranslated(text);
            kpi::cDebugStdErr& out = kpi::system().debugOut;
            const kp::cLocker::cLock lock(out.mutex().lock());
            out.debugMessage(cDemoProgUnitUnit, __LINE__)
                << "Demo device report failed: " << text << "\n"
                << kpi::cAbstractOut::clearDebugMessage();
        }
    }
    return {};
}

void cDemoProgUnit::reportActionState(const kstd::cAsciiString& docId, std::uint64_t state) {
    sigSendActionState(docId, state);
}

void cDemoProgUnit::reportMessage(const kstd::cAsciiString& docId, const tDemoBytes& message) {
    sigSendMessage(docId, message);
}

void cDemoProgUnit::reportDeviceState(std::uint64_t flags, const kucs::cLIMessage& message,
                                      std::uint32_t progress) {
    sigDeviceStateChanged(flags, message, progress);
}

void cDemoProgUnit::reportResourceRequest(const kstd::cAsciiString& docId,
                                          const kstd::cAsciiString& name,
                                          const tDemoBytes& request) {
    sigResourceRequest(docId, name, request);
}

void cDemoProgUnit::edHandleDeviceInfoRequest(kstd::cAsciiString& sType,
                                              kstd::cAsciiString& sSerial,
                                              kstd::cAsciiString& sCustom) {
    cRequest r(*this, eDemoRow::DeviceInfo);
    run(r);
    kstd::cAsciiString type, serial, custom;
    r.load(type);
    r.load(serial);
    r.load(custom);
    sType = type;
    sSerial = serial;
    sCustom = custom;
}

void cDemoProgUnit::edHandleReturnDeviceState(std::uint64_t& iFlags, kucs::cLIMessage& msg,
                                              std::uint32_t& iProgress) {
    cRequest r(*this, eDemoRow::DeviceState);
    run(r);
    std::uint64_t flags = 0;
    kucs::cLIMessage message;
    unsigned int progress = 0;
    r.load(flags);
    r.load(message);
    r.load(progress);
    iFlags = flags;
    msg = message;
    iProgress = progress;
}

std::int64_t cDemoProgUnit::edHandleIOCTL(std::uint64_t iCode, cByteArray& baData) {
    cRequest r(*this, eDemoRow::IOCTL);
    r.out().store(iCode);
    baData >> r.out();
    run(r);
    std::int64_t result = 0;
    cByteArray data;
    r.load(result);
    r.load(data);
    baData = data;
    return result;
}

void cDemoProgUnit::edHandleActionStart(const kstd::cAsciiString& sDocId,
                                        const kstd::cAsciiString& sProviderModuleName,
                                        std::uint64_t iProviderCheckSum,
                                        const kstd::cAsciiString& sActionName,
                                        const cByteArray& baActionParams) {
    cRequest r(*this, eDemoRow::ActionStart);
    r.out().store(sDocId);
    r.out().store(sProviderModuleName);
    r.out().store(iProviderCheckSum);
    r.out().store(sActionName);
    baActionParams >> r.out();
    run(r);
}

void cDemoProgUnit::edHandleActionCancel(const kstd::cAsciiString& sDocId,
                                         const kstd::cAsciiString& rsCancelCondition) {
    cRequest r(*this, eDemoRow::ActionCancel);
    r.out().store(sDocId);
    r.out().store(rsCancelCondition);
    run(r);
}

std::uint64_t cDemoProgUnit::edHandleGetActionState(const kstd::cAsciiString& sDocId) {
    cRequest r(*this, eDemoRow::GetActionState);
    r.out().store(sDocId);
    run(r);
    std::uint64_t state = 0;
    r.load(state);
    return state;
}

namespace {

/// The three arguments of the resource calls, in table order.
void storeResource(ksa::cSerializeBinary& s, const kstd::cAsciiString& docId,
                   const kstd::cAsciiString& name, const cByteArray& data) {
    s.store(docId);
    s.store(name);
    data >> s;
}

} // namespace

void cDemoProgUnit::edHandleResourceRequest(const kstd::cAsciiString& sDocId,
                                            const kstd::cAsciiString& sResourceName,
                                            const cByteArray& ba) {
    cRequest r(*this, eDemoRow::ResourceRequest);
    storeResource(r.out(), sDocId, sResourceName, ba);
    run(r);
}

void cDemoProgUnit::edHandleResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                                          const kstd::cAsciiString& sResourceName,
                                          const cByteArray& ba) {
    cRequest r(*this, eDemoRow::ResourceCheck);
    r.out().store(sDocId);
    r.out().store(bo);
    r.out().store(sResourceName);
    ba >> r.out();
    run(r);
    kstd::cAsciiString docId;
    bool answer = false;
    r.load(docId);
    r.load(answer);
    sDocId = docId;
    bo = answer;
}

void cDemoProgUnit::edHandleResourceChanged(const kstd::cAsciiString& sDocId,
                                            const kstd::cAsciiString& sResourceName,
                                            const cByteArray& ba) {
    cRequest r(*this, eDemoRow::ResourceChanged);
    storeResource(r.out(), sDocId, sResourceName, ba);
    run(r);
}

void cDemoProgUnit::edHandleResourceReceive(const kstd::cAsciiString& sDocId,
                                            const kstd::cAsciiString& sResourceName,
                                            const cByteArray& ba) {
    cRequest r(*this, eDemoRow::ResourceSend);
    if (mAddress.empty() || ba.length() == 0) {
        storeResource(r.out(), sDocId, sResourceName, ba);
    } else {
        // The part's bytes go out from where they are, behind the record's block header.
        r.out().store(sDocId);
        r.out().store(sResourceName);
        r.out().store(ba.growStep());
        char header[8];
        ksa::le::putU32(header, ksa::cSerializeBinaryShared::RawBytes);
        ksa::le::putU32(header + 4, ba.length());
        r.out().storeEncoded(header, sizeof header);
        r.body = tDemoBytesView(ba, 0);
    }
    run(r);
}

void cDemoProgUnit::edHandleResourceFetch(const kstd::cAsciiString& sDocId,
                                          const kstd::cAsciiString& sResourceName, cByteArray& ba) {
    cRequest r(*this, eDemoRow::ResourceFetch);
    storeResource(r.out(), sDocId, sResourceName, ba);
    run(r);
    r.loadBytes(ba);
}

void cDemoProgUnit::edHandleResourceIOCTL(const kstd::cAsciiString& sDocId,
                                          const kstd::cAsciiString& sResourceName, cByteArray& ba) {
    cRequest r(*this, eDemoRow::ResourceIOCTL);
    storeResource(r.out(), sDocId, sResourceName, ba);
    run(r);
    cByteArray data;
    r.load(data);
    ba = data;
}

void cDemoProgUnit::edHandlePropertiesRequest(const kstd::cAsciiString& sPropertiesName,
                                              cByteArray& baProperties) {
    cRequest r(*this, eDemoRow::PropertiesRequest);
    r.out().store(sPropertiesName);
    run(r);
    cByteArray data;
    r.load(data);
    baProperties = data;
}

void cDemoProgUnit::edHandlePropertiesStore(const kstd::cAsciiString& sPropertiesName,
                                            const cByteArray& baProperties) {
    cRequest r(*this, eDemoRow::PropertiesStore);
    r.out().store(sPropertiesName);
    baProperties >> r.out();
    run(r);
}
