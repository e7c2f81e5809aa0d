// Test doubles of the signal tests: a receiver whose slots log their calls and may run an
// action, an object with slots to publish, a signal that records the notifications it
// gets, a capture of the debug output and a binary round trip.
#pragma once

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <functional>
#include <string>
#include <vector>

namespace kovtest {

/// A connectable whose slots append its name (and arguments) to a shared log and then run
/// the action, if one is set.
class cReceiver : public krmi::cConnectable {
public:
    cReceiver(std::string name, std::vector<std::string>& log)
        : mName(std::move(name)), mLog(log) {}

    piVoid slt() {
        mLog.push_back(mName);
        if (action)
            action();
        return {};
    }
    piVoid sltText(int number, const std::string& text) {
        mLog.push_back(mName + ":" + std::to_string(number) + ":" + text);
        return {};
    }
    /// Adds the receiver's weight to the running total.
    piVoid sltAdd(int& total) {
        total += weight;
        return {};
    }
    int sltTwice(int value) {
        mLog.push_back(mName);
        return 2 * value;
    }

    std::function<void()> action;
    int weight = 1;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

/// A connectable with slots of several signatures to publish.
class cCalculator : public krmi::cConnectable {
public:
    int sltScale(int value) {
        ++calls;
        return value * factor;
    }
    piVoid sltAppend(const kstd::cAsciiString& text, kstd::cAsciiString& out) {
        ++calls;
        out += text;
        return {};
    }
    unsigned int sltCalls() { return calls; }
    piVoid sltFail(int) {
        ++calls;
        throw kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$boom", nullptr, 0);
    }

    int factor = 3;
    unsigned int calls = 0;
};

/// The bytes a binary writer wrote, and a reader on them.
class cBinaryRoundTrip {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Takes the written bytes over (the writer starts again empty).
    explicit cBinaryRoundTrip(ksa::cSerializeBinary& writer) {
        writer.swapData(mBytes);
        mReader.setData(ksa::cDeserializeBinary::tConstByteRef(mBytes, 0));
    }
    /// The first n bytes only.
    cBinaryRoundTrip(ksa::cSerializeBinary& writer, unsigned int n) {
        writer.swapData(mBytes);
        mBytes.setSize(n);
        mReader.setData(ksa::cDeserializeBinary::tConstByteRef(mBytes, 0));
    }
    cBinaryRoundTrip(const cBinaryRoundTrip&) = delete;
    cBinaryRoundTrip& operator=(const cBinaryRoundTrip&) = delete;

    [[nodiscard]] unsigned int size() const { return mBytes.size(); }
    ksa::cDeserializeBinary& reader() { return mReader; }

private:
    tByteArray mBytes;
    ksa::cDeserializeBinary mReader;
};

/// The texts of the chain starting at e, one per element.
inline std::vector<std::string> chainTexts(const kstd::cAbstractException& e) {
    std::vector<std::string> texts;
    for (const kstd::cAbstractException* p = &e; p; p = p->history()) {
        kstd::cAsciiString text;
        p->toMessage().untranslated(text);
        texts.emplace_back(text.c_str(), text.length());
    }
    return texts;
}

/// A signal of no use but to record which objects notified it, in order, and, when order
/// is set, itself into the shared order of notifications.
class cRecordingSignal : public krmi::cAbstractSignal {
public:
    bool notifyConnectableDestroyed(krmi::cConnectable& object) override {
        destroyed.push_back(&object);
        if (order)
            order->push_back(this);
        return false;
    }
    void connect(krmi::cConnectable&, const kstd::cAsciiString&, SlotResolving) override {}
    bool disconnect(const krmi::cConnectable&) override { return false; }
    void addParameterInfo(krmi::cPublicSignal&) override {}

    std::vector<const krmi::cConnectable*> destroyed;
    std::vector<const krmi::cAbstractSignal*>* order = nullptr;
};

/// The exception's message with its values filled in, untranslated; "" without one.
inline std::string messageText(const kstd::cAbstractException& e) {
    const kucs::cLIMessage* const message = e.liMessage();
    if (!message)
        return {};
    kstd::cAsciiString text;
    message->untranslated(text);
    return std::string(text.c_str(), text.length());
}

/// Collects what is written to the system's debug output while it lives.
class cCaptureDebugOut : public kpi::cAbstractOut {
public:
    cCaptureDebugOut() { kpi::system().debugOut.link(this); }
    ~cCaptureDebugOut() override { kpi::system().debugOut.link(nullptr); }
    cCaptureDebugOut(const cCaptureDebugOut&) = delete;
    cCaptureDebugOut& operator=(const cCaptureDebugOut&) = delete;

    void printChar(char c) override { text += c; }
    [[nodiscard]] bool contains(const std::string& part) const {
        return text.find(part) != std::string::npos;
    }

    std::string text;
};

} // namespace kovtest
