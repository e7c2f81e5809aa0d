// One concept with cbridgeprotocol.cpp: each holds members of cBridgeProtocol.
// cBridgeProtocol's remote invocation transactions: the four requests, serving the peer's
// requests, the answer list and the wait that blocks in poll() until the answer is there.
#include "kov_cc/kov_bridge/bridge/cbridgecomponentsupport.h"
#include "kov_cc/kov_bridge/bridge/cbridgeframewriter.h"
#include "kov_cc/kov_bridge/bridge/cbridgenpilocalslotremotesignalconnector.h"
#include "kov_cc/kov_bridge/bridge/cbridgeprotocol.h"
#include "kov_cc/kov_bridge/bridge/cbridgeprotocolexceptions.h"
#include "kov_cc/kov_bridge/bridge/cbridgerminpisignal.h"
#include "kov_cc/kov_bridge/bridge/crmiexceptionfactory.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystime.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/ctime.h"
#include "kov_core/std/tvalueguard.h"
#include "kov_core/ucs/climessage.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace {

using tByteArray = cBridgeProtocol::tByteArray;

/// The overall deadline of a transaction, in answer time-outs.
constexpr std::uint64_t cDeadlineFactor = 10;

/// Milliseconds since start.
std::uint64_t elapsedMs(const kstd::cTime& start) {
    return kpi::cSysTime::diffTime(start).toMSec();
}

/// Rebuilds the exception chain of a type-7 answer. A class the factory does not list is
/// read as a runtime exception (base record and message) and arrives as a runtime
/// exception naming its type and carrying its message.
kstd::tAutoPtr<kstd::cAbstractException> rebuildChain(ksa::cAbstractDeserializer& d) {
    const cRMIExceptionFactory factory;
    kstd::tAutoPtr<kstd::cAbstractException> head;
    bool more = false;
    d.load(more);
    while (more) {
        kstd::cAsciiString name;
        d.load(name);
        kstd::tAutoPtr<kstd::cAbstractException> element;
        if (cRMIExceptionFactory::knows(name)) {
            element = factory.create(name);
            element->load(d);
        } else {
            kstd::cRuntimeException foreign;
            foreign.load(d);
            kstd::cAsciiString text;
            foreign.toMessage().untranslated(text);
            kucs::cLIMessage message;
            message << "$KTR$Remote exception %type%: %message%" << name << text;
            element = kstd::tAutoPtr<kstd::cAbstractException>(
                new kstd::cRuntimeException(message, nullptr, 0));
        }
        d.load(more);
        if (!head)
            head = element;
        else
            head->link(*element);
    }
    return head;
}

/// Reads the packet type and the transaction id that open an answer; returns the type.
unsigned int readAnswerHead(ksa::cAbstractDeserializer& reader) {
    unsigned int type = 0;
    unsigned int tid = 0;
    reader.load(type);
    reader.load(tid);
    return type;
}

} // namespace

unsigned int cBridgeProtocol::nextTransaction() {
    if (mWaitDepth >= cMaxWaitDepth)
        cBridgeProtocolExceptions::throwWaitsTooDeep(mWaitDepth);
    return ++mTransactionCounter;
}

void cBridgeProtocol::submitAndWait(cBridgeFrameWriter& frame, unsigned int tid,
                                    tByteArray& answer) {
    sendFrame(frame);
    cRMIStackItem& item = rmiWaitTransactionAnswer(tid);
    answer.swap(item.data());
    // The item found is not touched after its removal.
    for (auto it = mAnswers.begin(); it != mAnswers.end();) {
        auto next = it;
        ++next;
        if ((*it)->transactionId() == tid)
            mAnswers.erase(it);
        it = next;
    }
}

void cBridgeProtocol::writeRequestHead(ksa::cAbstractSerializer& w, unsigned int tid,
                                       const kcs::cComponentLocation& location, unsigned int index,
                                       const kstd::cAsciiString& name) {
    w.store(tid);
    location >> w;
    w.store(index);
    w.store(name);
}

void cBridgeProtocol::checkAnswer(ksa::cAbstractDeserializer& reader, const tByteArray& answer,
                                  const kcs::cComponentLocation& location, unsigned int index,
                                  kcs::cRMIException::Operation operation,
                                  const kstd::cAsciiString& name) {
    if (readAnswerHead(reader) == ptRemoteException)
        rmiThrowRemoteException(location, index, operation, name, reader, answer.length() != 0);
}

template <class W, class R>
void cBridgeProtocol::submitSlotInvocation(const kcs::cComponentLocation& location,
                                           unsigned int index, const kstd::cAsciiString& slotName,
                                           W&& writeArguments, R&& readResults) {
    const unsigned int tid = nextTransaction();
    cBridgeFrameWriter request(ptSlotInvocation);
    ksa::cSerializeBinary& w = request.writer();
    writeRequestHead(w, tid, location, index, slotName);
    {
        ksa::cContext arguments(w.newContext(nullptr));
        writeArguments(w);
        arguments.release();
    }
    tByteArray answer;
    submitAndWait(request, tid, answer);
    ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(answer, 0)};
    checkAnswer(reader, answer, location, index, kcs::cRMIException::SlotCall, slotName);
    ksa::cContext results(reader.getContext(nullptr));
    readResults(reader);
    results.release();
}

piVoid cBridgeProtocol::rmiSltSubmitSlotCall(const kcs::cComponentLocation& location,
                                             unsigned int index, const kstd::cAsciiString& slotName,
                                             ksa::cReferenceFrame& frame) {
    submitSlotInvocation(
        location, index, slotName, [&](ksa::cAbstractSerializer& w) { frame.store(w); },
        [&](ksa::cAbstractDeserializer& r) { frame.load(r, true, false); });
    return {};
}

piVoid cBridgeProtocol::rmiSltSubmitSASlotCall(const kcs::cComponentLocation& location,
                                               unsigned int index,
                                               const kstd::cAsciiString& slotName,
                                               ksa::cAbstractDeserializer& arguments,
                                               ksa::cAbstractSerializer& results) {
    submitSlotInvocation(
        location, index, slotName, [&](ksa::cAbstractSerializer& w) { arguments.reserialize(w); },
        [&](ksa::cAbstractDeserializer& r) { r.reserialize(results); });
    return {};
}

void cBridgeProtocol::rmiSubmitNPISlotCall(unsigned int npiId, const kstd::cAsciiString& slotName,
                                           ksa::cReferenceFrame& frame) {
    const unsigned int tid = nextTransaction();
    cBridgeFrameWriter request(ptNPIInvocation);
    ksa::cSerializeBinary& w = request.writer();
    w.store(tid);
    w.store(npiId);
    w.store(slotName);
    {
        ksa::cContext arguments(w.newContext(nullptr));
        frame.store(w);
        arguments.release();
    }
    tByteArray answer;
    submitAndWait(request, tid, answer);
    ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(answer, 0)};
    if (readAnswerHead(reader) == ptRemoteException)
        rmiThrowRemoteException(npiId, kcs::cRMIException::SlotCall, slotName, reader,
                                answer.length() != 0);
    ksa::cContext results(reader.getContext(nullptr));
    // No local slot of that name answers with an empty context.
    if (!reader.eoc())
        frame.load(reader, true, false);
    results.release();
}

piVoid cBridgeProtocol::rmiSltSubmitSignalConnectionRequest(const kcs::cComponentLocation& location,
                                                            unsigned int index,
                                                            const kstd::cAsciiString& signalName,
                                                            krmi::cConnectable& target,
                                                            const kstd::cAsciiString& slotName) {
    const unsigned int npiId = mpComponentSupport->npiIdOf(target);
    mpComponentSupport->codNPISlotCall(npiId)
        .codSignal(signalName, index, location)
        .connect(target, slotName, krmi::cAbstractSignal::Resolving);
    const unsigned int tid = nextTransaction();
    cBridgeFrameWriter request(ptSignalConnection);
    ksa::cSerializeBinary& w = request.writer();
    writeRequestHead(w, tid, location, index, signalName);
    w.store(npiId);
    w.store(slotName);
    tByteArray answer;
    submitAndWait(request, tid, answer);
    ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(answer, 0)};
    checkAnswer(reader, answer, location, index, kcs::cRMIException::SignalConnection, signalName);
    return {};
}

piVoid cBridgeProtocol::rmiSltSubmitSignalDisconnectionRequest(
    const kcs::cComponentLocation& location, unsigned int index,
    const kstd::cAsciiString& signalName, const krmi::cConnectable& target) {
    const kcs::cAbstractComponent& owner = mModuleMgr.findComponent(target);
    const kcs::cAbstractInterface& targetInterface = owner.findInterface(target);
    // The request names the target by component and interface, not by NPI id, so the peer
    // cannot tell which of its signal connectors stands for it: the emissions stop here.
    if (const unsigned int npiId = mpComponentSupport->hasNpiId(target))
        (void)mpComponentSupport->codNPISlotCall(npiId)
            .codSignal(signalName, index, location)
            .disconnect(target);
    const unsigned int tid = nextTransaction();
    cBridgeFrameWriter request(ptSignalDisconnection);
    ksa::cSerializeBinary& w = request.writer();
    writeRequestHead(w, tid, location, index, signalName);
    owner.location() >> w;
    w.store(targetInterface.index());
    tByteArray answer;
    submitAndWait(request, tid, answer);
    ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(answer, 0)};
    checkAnswer(reader, answer, location, index, kcs::cRMIException::SignalConnection, signalName);
    return {};
}

template <class F> void cBridgeProtocol::answerRequest(unsigned int tid, F&& serve) {
    cBridgeFrameWriter answer(ptInvocationAnswer);
    answer.writer().store(tid);
    // A failure is answered in a fresh frame, so that the chain stands right behind the
    // transaction id whatever the failed call had written. Send errors leave the handler.
    cBridgeFrameWriter failure(ptRemoteException);
    failure.writer().store(tid);
    try {
        serve(answer.writer());
    } catch (const kstd::cAbstractException& e) {
        e.storeRecursive(failure.writer());
        sendFrame(failure);
        return;
    } catch (const std::exception& e) {
        kucs::cLIMessage message;
        message << "$KTR$Remote call failed: %what%" << e.what();
        kstd::cRuntimeException(message, nullptr, 0).storeRecursive(failure.writer());
        sendFrame(failure);
        return;
    }
    sendFrame(answer);
}

void cBridgeProtocol::rmiHandleRMIInvocationRequest(ksa::cAbstractDeserializer& reader, bool npi) {
    unsigned int tid = 0;
    unsigned int npiId = 0;
    kcs::cComponentLocation location;
    unsigned int index = 0;
    kstd::cAsciiString slotName;
    reader.load(tid);
    if (npi) {
        reader.load(npiId);
    } else {
        location << reader;
        reader.load(index);
    }
    reader.load(slotName);
    answerRequest(tid, [&](ksa::cAbstractSerializer& w) {
        if (npi)
            mpComponentSupport->rmiInvokeSlot(tid, npiId, slotName, reader, w);
        else
            mpComponentSupport->rmiInvokeSlot(tid, location, index, slotName, reader, w);
    });
}

void cBridgeProtocol::rmiHandleRMIInvocationAnswer(ksa::cAbstractDeserializer& reader,
                                                   const tByteArray& payload) {
    unsigned int tid = 0;
    reader.load(tid);
    if (mWaitDepth == 0) {
        writeAnswerWithoutRequest(tid);
        return;
    }
    mAnswers.guardedInsert(mAnswers.end(),
                           kstd::tAutoPtr<cRMIStackItem>(new cRMIStackItem(tid, payload)));
}

void cBridgeProtocol::rmiHandleRMISignalConnectionRequest(ksa::cAbstractDeserializer& reader) {
    unsigned int tid = 0;
    kcs::cComponentLocation location;
    unsigned int index = 0;
    kstd::cAsciiString signalName;
    unsigned int npiId = 0;
    kstd::cAsciiString slotName;
    reader.load(tid);
    location << reader;
    reader.load(index);
    reader.load(signalName);
    reader.load(npiId);
    reader.load(slotName);
    answerRequest(tid, [&](ksa::cAbstractSerializer&) {
        mpComponentSupport->rmiInvokeConnection(tid, location, index, signalName, npiId, slotName);
    });
}

void cBridgeProtocol::rmiHandleRMISignalDisconnectionRequest(ksa::cAbstractDeserializer& reader) {
    unsigned int tid = 0;
    kcs::cComponentLocation location;
    unsigned int index = 0;
    kstd::cAsciiString signalName;
    kcs::cComponentLocation targetLocation;
    unsigned int targetIndex = 0;
    reader.load(tid);
    location << reader;
    reader.load(index);
    reader.load(signalName);
    targetLocation << reader;
    reader.load(targetIndex);
    // The requester has stopped the emissions on its end; here the request is checked, so
    // that a wrong component, interface or signal comes back as a remote exception.
    answerRequest(tid, [&](ksa::cAbstractSerializer&) {
        (void)mModuleMgr.findComponent(location).getInterface(index).findSignal(signalName);
    });
}

cRMIStackItem& cBridgeProtocol::rmiWaitTransactionAnswer(unsigned int transactionId) {
    const kstd::tValueGuard<unsigned int> waiting(mWaitDepth);
    ++mWaitDepth;
    const std::uint64_t silenceLimit = mSettings.transactionAnswerTimeout();
    const std::uint64_t deadline = cDeadlineFactor * silenceLimit;
    const kstd::cTime start;
    kstd::cTime silenceStart;
    unsigned int lastSeen = 0;
    for (;;) {
        try {
            // An invalid connection is not polled: its own error would hide why.
            if (!invalid())
                mpConnection->tryTransfer();
            if (invalid())
                cBridgeProtocolExceptions::throwConnectionInvalid();
        } catch (const kstd::cAbstractException& e) {
            cBridgeProtocolExceptions::throwTransactionProblem(transactionId, e);
        }
        for (cRMIStackItem* item : mAnswers) {
            if (item->transactionId() == transactionId)
                return *item;
        }
        if (mReceivedFrameCounter != lastSeen) {
            lastSeen = mReceivedFrameCounter;
            silenceStart = kstd::cTime();
        }
        const std::uint64_t silent = elapsedMs(silenceStart);
        const std::uint64_t total = elapsedMs(start);
        if (silent > silenceLimit)
            cBridgeProtocolExceptions::throwTransactionTimeout(transactionId);
        if (total > deadline)
            cBridgeProtocolExceptions::throwTransactionDeadline(
                transactionId, static_cast<unsigned int>(std::min<std::uint64_t>(deadline, ~0U)));
        // Sleep until the socket has something for us or the nearer limit is passed (one
        // millisecond beyond it, so that the check above fires).
        const std::uint64_t left = std::min(silenceLimit - silent, deadline - total) + 1;
        if (mpConnection)
            mpConnection->waitActivity(static_cast<unsigned int>(left));
    }
}

void cBridgeProtocol::rmiThrowRemoteException(const kcs::cComponentLocation& location,
                                              unsigned int index,
                                              kcs::cRMIException::Operation operation,
                                              const kstd::cAsciiString& name,
                                              ksa::cAbstractDeserializer& reader, bool hasData) {
    kcs::cRMIException error(location, index, operation, name);
    if (hasData) {
        const kstd::tAutoPtr<kstd::cAbstractException> chain = rebuildChain(reader);
        if (chain)
            error.link(*chain);
    }
    throw error;
}

void cBridgeProtocol::rmiThrowRemoteException(unsigned int npiId,
                                              kcs::cRMIException::Operation operation,
                                              const kstd::cAsciiString& name,
                                              ksa::cAbstractDeserializer& reader, bool hasData) {
    kcs::cRMIException error(npiId, operation, name);
    if (hasData) {
        const kstd::tAutoPtr<kstd::cAbstractException> chain = rebuildChain(reader);
        if (chain)
            error.link(*chain);
    }
    throw error;
}
