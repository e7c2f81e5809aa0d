// Test helpers of the bridge protocol tests: frames written byte by byte, a protocol on an
// in-memory connection with a scripted peer, and a component with a published signal.
#pragma once

#include "../kov_core/exceptiontext.h"
#include "../kov_core/kce/cnettestfakes.h"
#include "../kov_core/manualmainqueue.h"
#include "kov_cc/kov_bridge/bridge/cbridgeprotocol.h"
#include "kov_cc/kov_bridge/bridge/cbridgesettings.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cinterfacedesc.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/tarray.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kovbridge {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// Bytes from hex digits; blanks are skipped ("04000000 01000000").
inline std::string hex(const char* digits) {
    std::string out;
    int high = -1;
    for (const char* p = digits; *p; ++p) {
        if (*p == ' ')
            continue;
        const int v = (*p >= 'a') ? *p - 'a' + 10 : *p - '0';
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

/// A 32-bit unsigned value as the binary writer stores it: type id 4, then little-endian.
inline std::string u32(unsigned int v) {
    std::string s = hex("04000000");
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

/// A frame with payload: header (N, type), the repeated type, then body.
inline std::string frame(unsigned int type, const std::string& body = std::string()) {
    const std::string payload = u32(type) + body;
    return u32(static_cast<unsigned int>(payload.size())) + u32(type) + payload;
}

/// The bytes a binary writer produced.
inline std::string bytesOf(ksa::cSerializeBinary& w) {
    tByteArray bytes;
    w.swapData(bytes);
    return bytes.length() == 0 ? std::string() : std::string(bytes.data(), bytes.length());
}

/// The text of the cause of e (its next chain element), or "" without one.
inline std::string causeText(const kstd::cAbstractException& e) {
    return e.history() ? kovtest::exceptionText(*e.history()) : std::string();
}

/// An interface that publishes the signal "sigTick".
class cTickInterface : public kcs::cAbstractInterface {
public:
    cTickInterface()
        : kcs::cAbstractInterface(
              kcs::cInterfaceDesc(kcs::cInterfaceDesc::itProvider, "Tick", "test", 1, "")) {
        sigTick.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
        sigTick.exportSignal(*this, "sigTick", krmi::cAbstractSignal::itProvider, "Ticks.");
        krmi::cDirectSlotCall0<cTickInterface, piVoid>(*this, &cTickInterface::sltPing)
            .exportSlot("sltPing", "Counts its calls.");
    }
    piVoid sltPing() {
        ++pings;
        return {};
    }
    void connect(kcs::cAbstractInterface&) override {}
    void disconnect() override {}

    krmi::localSignal0<piVoid> sigTick;
    unsigned int pings = 0;
};

/// A component with one tick interface; local unless told otherwise.
class cHostComponent : public kcs::cAbstractComponent {
public:
    explicit cHostComponent(kcs::cModuleMgr& mgr, bool local = true)
        : kcs::cAbstractComponent(mgr), mLocal(local) {
        moduleInfo().setName("Host");
        addInterface(tick);
    }
    [[nodiscard]] bool isLocal() const override { return mLocal; }

    cTickInterface tick;

private:
    bool mLocal;
};

/// One end of a bridge connection on a fake socket: what arrives is scripted in
/// state.arrivals, what the protocol sends lands in state.sent.
struct cEnd {
    explicit cEnd(kcs::cModuleMgr& mgr, const cBridgeSettings& settings = cBridgeSettings(),
                  bool loopback = true)
        : component(mgr) {
        connection = new kce::cNetAbstractConnection(kstd::tAutoPtr<kce::cNetAbstractSocket>(
            new kovtest::cFakeSocket(state, "127.0.0.1:4711")));
        protocol = std::make_unique<cBridgeProtocol>(
            mgr, component, kstd::tAutoPtr<kce::cNetAbstractConnection>(connection), settings);
        protocol->setLoopbackPeer(loopback);
        protocol->sigInvalid.connect(invalids.slot(), 1);
    }

    /// Lets bytes arrive and the connection read them (frame errors reach the caller).
    void deliver(const std::string& bytes) {
        state.arrivals.push_back(bytes);
        connection->tryTransfer();
    }
    /// What was sent since the last call.
    std::string takeSent() {
        std::string out;
        out.swap(state.sent);
        return out;
    }

    kovtest::cSocketState state;
    cHostComponent component;
    kce::cNetAbstractConnection* connection = nullptr; ///< owned by the protocol
    std::unique_ptr<cBridgeProtocol> protocol;
    kovtest::cCounter invalids;
};

/// The main queue driven by hand and a module manager on it.
class cBridgeTest : public ::testing::Test {
protected:
    kovtest::cManualMainQueue queue;
    kcs::cModuleMgr mgr{kpi::system().coreExtensionMgr};
};

} // namespace kovbridge
