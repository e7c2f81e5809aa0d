// Test helpers of the programmer-device tests: a device side and a host side that record
// every handler call, and a device side that publishes all but one name of the contract.
#pragma once

#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tlist.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "lib_progunit/ifprogunit/cprogunitmanagerinterface.h"
#include "lib_progunit/ifprogunit/cprogunitproviderinterface.h"
#include "../support/testpaths.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovtest {

inline std::string text(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

inline std::string text(const cByteArray& ba) {
    return ba.size() == 0 ? std::string() : std::string(ba.data(), ba.data() + ba.size());
}

inline std::string text(const kucs::cString& s) { return text(s.ascii('?')); }

/// The untranslated text of m.
inline std::string text(const kucs::cLIMessage& m) {
    kstd::cAsciiString out;
    m.untranslated(out);
    return text(out);
}

/// The text of m in the shipped German locale file (data/gui/lang/de.lng), as UTF-8.
inline std::string shippedGerman(const kucs::cLIMessage& m) {
    kucs::cLILocale german;
    german.loadFromFile(kucs::cString(
        (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
    kucs::cString out;
    (void)german.translate(m, out, nullptr);
    const kucs::cString::tByteArray bytes = out.toUTF8();
    return std::string(bytes.data(false), bytes.length());
}

/// The keys as a list, in order (gang member keys).
inline kstd::tList<kstd::cAsciiString> keyList(const std::vector<const char*>& keys) {
    kstd::tList<kstd::cAsciiString> list;
    for (const char* key : keys)
        list.insert(list.end(), kstd::cAsciiString(key));
    return list;
}

/// The untranslated texts of the chain of e, joined by " / ".
inline std::string chainText(const kstd::cAbstractException& e) {
    std::string joined;
    for (const kstd::cAbstractException* p = &e; p; p = p->history())
        joined += (p == &e ? "" : " / ") + text(p->toMessage());
    return joined;
}

inline cByteArray bytes(const std::string& s) {
    cByteArray ba;
    ba.append(s.data(), static_cast<unsigned int>(s.size()));
    return ba;
}

/// The resource handlers of either side of the contract (Side), recorded in calls as
/// "<handler> <arguments>"; a check answers checkAnswer, a fetch hands out fetchAnswer.
template <class Side> class tResourceRecorder : public Side {
public:
    void edHandleResourceRequest(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override {
        record("edHandleResourceRequest", sDocId, sResourceName, ba);
    }
    void edHandleResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                               const kstd::cAsciiString& sResourceName,
                               const cByteArray& ba) override {
        record("edHandleResourceCheck", sDocId, sResourceName, ba);
        bo = checkAnswer;
    }
    void edHandleResourceChanged(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override {
        record("edHandleResourceChanged", sDocId, sResourceName, ba);
    }
    void edHandleResourceReceive(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override {
        record("edHandleResourceReceive", sDocId, sResourceName, ba);
    }
    void edHandleResourceFetch(const kstd::cAsciiString& sDocId,
                               const kstd::cAsciiString& sResourceName, cByteArray& ba) override {
        record("edHandleResourceFetch", sDocId, sResourceName, ba);
        ba = bytes(fetchAnswer);
    }

    std::vector<std::string> calls;
    bool checkAnswer = false;
    std::string fetchAnswer;

protected:
    void record(const char* handler, const kstd::cAsciiString& sDocId,
                const kstd::cAsciiString& sResourceName, const cByteArray& ba) {
        calls.push_back(std::string(handler) + " " + text(sDocId) + " " + text(sResourceName) +
                        " " + text(ba));
    }
};

/// A device that records each handler call as "<handler> <arguments>" and answers with the
/// values its members hold.
class cRecordingDevice : public tResourceRecorder<cProgUnitProviderInterface> {
public:
    cRecordingDevice() { fetchAnswer = "fetched"; }
    void edHandleDeviceInfoRequest(kstd::cAsciiString& sType, kstd::cAsciiString& sSerial,
                                   kstd::cAsciiString& sCustom) override {
        calls.push_back("edHandleDeviceInfoRequest");
        sType = type;
        sSerial = serial;
        sCustom = custom;
    }
    void edHandleReturnDeviceState(std::uint64_t& iFlags, kucs::cLIMessage& msg,
                                   std::uint32_t& iProgress) override {
        calls.push_back("edHandleReturnDeviceState");
        iFlags = flags;
        msg = kucs::cLIMessage(kstd::cAsciiString("ready"));
        iProgress = progress;
    }
    std::int64_t edHandleIOCTL(std::uint64_t iCode, cByteArray& baData) override {
        calls.push_back("edHandleIOCTL " + std::to_string(iCode) + " " + text(baData));
        baData = bytes("out");
        return ioctlResult;
    }
    void edHandleActionStart(const kstd::cAsciiString& sDocId,
                             const kstd::cAsciiString& sProviderModuleName,
                             std::uint64_t iProviderCheckSum, const kstd::cAsciiString& sActionName,
                             const cByteArray& baActionParams) override {
        calls.push_back("edHandleActionStart " + text(sDocId) + " " + text(sProviderModuleName) +
                        " " + std::to_string(iProviderCheckSum) + " " + text(sActionName) + " " +
                        text(baActionParams));
    }
    void edHandleActionCancel(const kstd::cAsciiString& sDocId,
                              const kstd::cAsciiString& rsCancelCondition) override {
        calls.push_back("edHandleActionCancel " + text(sDocId) + " " + text(rsCancelCondition));
    }
    std::uint64_t edHandleGetActionState(const kstd::cAsciiString& sDocId) override {
        calls.push_back("edHandleGetActionState " + text(sDocId));
        return actionState;
    }
    void edHandleResourceIOCTL(const kstd::cAsciiString& sDocId,
                               const kstd::cAsciiString& sResourceName, cByteArray& ba) override {
        record("edHandleResourceIOCTL", sDocId, sResourceName, ba);
        ba = bytes("ioctl");
    }
    void edHandlePropertiesRequest(const kstd::cAsciiString& sPropertiesName,
                                   cByteArray& baProperties) override {
        calls.push_back("edHandlePropertiesRequest " + text(sPropertiesName));
        baProperties = bytes("props");
    }
    void edHandlePropertiesStore(const kstd::cAsciiString& sPropertiesName,
                                 const cByteArray& baProperties) override {
        calls.push_back("edHandlePropertiesStore " + text(sPropertiesName) + " " +
                        text(baProperties));
    }

    kstd::cAsciiString type = "A";
    kstd::cAsciiString serial = "1";
    kstd::cAsciiString custom;
    std::uint64_t flags = 0;
    std::uint32_t progress = 0;
    std::int64_t ioctlResult = 0;
    std::uint64_t actionState = 0;
};

/// A host side that records each handler call as "<handler> <arguments>".
class cRecordingHost : public tResourceRecorder<cProgUnitManagerInterface> {
public:
    cRecordingHost() {
        checkAnswer = true;
        fetchAnswer = "host data";
    }
    void edHandleReceiveActionState(const kstd::cAsciiString& sDocId,
                                    const std::uint64_t& iState) override {
        calls.push_back("edHandleReceiveActionState " + text(sDocId) + " " +
                        std::to_string(iState));
    }
    void edHandleReceiveMessage(const kstd::cAsciiString& sDocId,
                                const cByteArray& baMessage) override {
        calls.push_back("edHandleReceiveMessage " + text(sDocId) + " " + text(baMessage));
    }
    void edHandleProgUnitStateChanged(std::uint64_t iFlags, const kucs::cLIMessage& msg,
                                      std::uint32_t iProgress) override {
        calls.push_back("edHandleProgUnitStateChanged " + std::to_string(iFlags) + " " +
                        text(msg.key()) + " " + std::to_string(iProgress));
    }
    void edHandlePropertiesChanged(const kstd::cAsciiString& sPropertiesName) override {
        calls.push_back("edHandlePropertiesChanged " + text(sPropertiesName));
    }
};

/// A device side of the contract's signatures that publishes every slot and signal except
/// the one named at construction. Its slots record their names (the resource slots record
/// the resource name they get); its signals ignore emits while unconnected, so that every
/// row can be probed.
class cPartialDevice : public kcs::cAbstractInterface {
public:
    krmi::signal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&, const cByteArray&>
        sigResourceRequest, sigResourceChanged, sigResourceSend;
    krmi::signal4<piVoid, kstd::cAsciiString&, bool&, const kstd::cAsciiString&, const cByteArray&>
        sigResourceCheck;
    krmi::signal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&, cByteArray&>
        sigResourceFetch;
    krmi::signal1<piVoid, const kstd::cAsciiString&> sigPropertiesChanged;
    krmi::signal2<piVoid, const kstd::cAsciiString&, const std::uint64_t&> sigSendActionState;
    krmi::signal2<piVoid, const kstd::cAsciiString&, const cByteArray&> sigSendMessage;
    krmi::signal3<piVoid, std::uint64_t, const kucs::cLIMessage&, std::uint32_t>
        sigDeviceStateChanged;

    explicit cPartialDevice(const std::string& missing)
        : kcs::cAbstractInterface(cProgUnitProviderInterface::desc()), mMissing(missing) {
        using S = kstd::cAsciiString;
        using C = cPartialDevice;
        slot(krmi::cDirectSlotCall3<C, piVoid, S&, S&, S&>(*this, &C::sltInfo),
             "sltHandleDeviceInfoRequest");
        slot(krmi::cDirectSlotCall2<C, std::int64_t, std::uint64_t, cByteArray&>(*this, &C::sltIO),
             "sltHandleIOCTL");
        slot(krmi::cDirectSlotCall5<C, piVoid, const S&, const S&, std::uint64_t, const S&,
                                    const cByteArray&>(*this, &C::sltStart),
             "sltHandleActionStart");
        slot(krmi::cDirectSlotCall2<C, piVoid, const S&, const S&>(*this, &C::sltCancel),
             "sltHandleActionCancel");
        slot(krmi::cDirectSlotCall1<C, std::uint64_t, const S&>(*this, &C::sltGetState),
             "sltHandleGetActionState");
        slot(krmi::cDirectSlotCall3<C, piVoid, std::uint64_t&, kucs::cLIMessage&, std::uint32_t&>(
                 *this, &C::sltDeviceState),
             "sltReturnDeviceState");
        for (const char* name : {"sltResourceRequest", "sltResourceChanged", "sltResourceReceive"})
            slot(krmi::cDirectSlotCall3<C, piVoid, const S&, const S&, const cByteArray&>(
                     *this, &C::sltResource),
                 name);
        slot(krmi::cDirectSlotCall4<C, piVoid, S&, bool&, const S&, const cByteArray&>(
                 *this, &C::sltCheck),
             "sltResourceCheck");
        for (const char* name : {"sltResourceFetch", "sltHandleResourceIOCTL"})
            slot(krmi::cDirectSlotCall3<C, piVoid, const S&, const S&, cByteArray&>(*this,
                                                                                    &C::sltFetch),
                 name);
        slot(krmi::cDirectSlotCall2<C, piVoid, const S&, cByteArray&>(*this, &C::sltPropsRequest),
             "sltHandlePropertiesRequest");
        slot(krmi::cDirectSlotCall2<C, piVoid, const S&, const cByteArray&>(*this,
                                                                            &C::sltPropsStore),
             "sltHandlePropertiesStore");
        signal(sigResourceRequest, "sigResourceRequest");
        signal(sigResourceCheck, "sigResourceCheck");
        signal(sigResourceChanged, "sigResourceChanged");
        signal(sigResourceSend, "sigResourceSend");
        signal(sigResourceFetch, "sigResourceFetch");
        signal(sigPropertiesChanged, "sigPropertiesChanged");
        signal(sigSendActionState, "sigSendActionState");
        signal(sigSendMessage, "sigSendMessage");
        signal(sigDeviceStateChanged, "sigDeviceStateChanged");
    }

    void connect(kcs::cAbstractInterface&) override {}
    void disconnect() override {}

    /// Names of the slots called, in call order.
    std::vector<std::string> calls;

private:
    template <class tCall> void slot(const tCall& call, const char* name) {
        if (mMissing != name)
            call.exportSlot(name, "");
    }
    void signal(krmi::cAbstractSignal& s, const char* name) {
        s.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
        if (mMissing != name)
            s.exportSignal(*this, name, krmi::cAbstractSignal::itProvider, "");
    }
    piVoid sltInfo(kstd::cAsciiString&, kstd::cAsciiString&, kstd::cAsciiString&) {
        calls.emplace_back("sltHandleDeviceInfoRequest");
        return {};
    }
    std::int64_t sltIO(std::uint64_t, cByteArray&) {
        calls.emplace_back("sltHandleIOCTL");
        return 0;
    }
    piVoid sltStart(const kstd::cAsciiString&, const kstd::cAsciiString&, std::uint64_t,
                    const kstd::cAsciiString&, const cByteArray&) {
        calls.emplace_back("sltHandleActionStart");
        return {};
    }
    piVoid sltCancel(const kstd::cAsciiString&, const kstd::cAsciiString&) {
        calls.emplace_back("sltHandleActionCancel");
        return {};
    }
    std::uint64_t sltGetState(const kstd::cAsciiString&) {
        calls.emplace_back("sltHandleGetActionState");
        return 0;
    }
    piVoid sltDeviceState(std::uint64_t&, kucs::cLIMessage&, std::uint32_t&) {
        calls.emplace_back("sltReturnDeviceState");
        return {};
    }
    piVoid sltResource(const kstd::cAsciiString&, const kstd::cAsciiString& sResourceName,
                       const cByteArray&) {
        calls.push_back(text(sResourceName));
        return {};
    }
    piVoid sltCheck(kstd::cAsciiString&, bool&, const kstd::cAsciiString&, const cByteArray&) {
        calls.emplace_back("sltResourceCheck");
        return {};
    }
    piVoid sltFetch(const kstd::cAsciiString&, const kstd::cAsciiString& sResourceName,
                    cByteArray&) {
        calls.push_back(text(sResourceName));
        return {};
    }
    piVoid sltPropsRequest(const kstd::cAsciiString&, cByteArray&) {
        calls.emplace_back("sltHandlePropertiesRequest");
        return {};
    }
    piVoid sltPropsStore(const kstd::cAsciiString&, const cByteArray&) {
        calls.emplace_back("sltHandlePropertiesStore");
        return {};
    }

    std::string mMissing;
};

} // namespace kovtest
