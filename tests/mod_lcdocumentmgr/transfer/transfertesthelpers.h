// Test helpers of the resource transfer: a recorder of emitted parts, a device double that
// answers fetch requests with prepared replies, readers of the parts' fields, and a host side
// of the device interface for tests against the demo device.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/ifprogunit/cprogunitmanagerinterface.h"
#include "mod_lcdocumentmgr/hostjobctrl/cabstractresourcesendobject.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kovtransfer {

using tBytes = cAbstractResourceSendObject::tBytes;

inline std::string text(const kstd::cAsciiString& s) { return std::string(s.c_str(), s.length()); }

inline tBytes bytesOf(const std::string& s) {
    tBytes b;
    if (!s.empty())
        b.append(s.data(), static_cast<unsigned int>(s.size()));
    return b;
}

inline std::string str(const tBytes& b) {
    return b.length() != 0 ? std::string(b.data(), b.length()) : std::string();
}

/// Records every part an object emits, and answers its fetch requests with the queued
/// replies (an empty queue leaves the request bytes unchanged).
class cPartRecorder : public krmi::cConnectable {
public:
    explicit cPartRecorder(cAbstractResourceSendObject& o) {
        o.sigResourceSend.connect(krmi::slotCall(*this, &cPartRecorder::sltSend), 1);
        o.sigResourceFetch.connect(krmi::slotCall(*this, &cPartRecorder::sltFetch), 1);
    }

    std::vector<tBytes> parts;
    std::vector<tBytes> requests;
    std::deque<tBytes> replies;
    std::string lastDocId;

private:
    piVoid sltSend(const kstd::cAsciiString& doc, const kstd::cAsciiString&, const tBytes& b) {
        lastDocId = text(doc);
        parts.push_back(b);
        return {};
    }
    piVoid sltFetch(const kstd::cAsciiString&, const kstd::cAsciiString&, tBytes& b) {
        requests.push_back(b);
        if (!replies.empty()) {
            b = replies.front();
            replies.pop_front();
        }
        return {};
    }
};

/// A reader over part bytes that keeps them alive.
struct cPartReader {
    explicit cPartReader(const tBytes& bytes) : data(bytes), d(ksa::cDeserializeBinary::tConstByteRef(data, 0)) {
        header.deserialize(d);
    }
    tBytes data;
    ksa::cDeserializeBinary d;
    cTransferHeader header;

    template <class T> T meta(const char* label) {
        d.rewind();
        d.findLabel("Meta");
        ksa::cContext c(d.getContext(nullptr));
        T value{};
        d.findLabel(label).load(value);
        c.release();
        return value;
    }
    bool hasMeta(const char* label) {
        d.rewind();
        d.findLabel("Meta");
        ksa::cContext c(d.getContext(nullptr));
        const bool found = d.tryFindLabel(label);
        c.release();
        return found;
    }
    tBytes dataBlock(const char* label) {
        d.rewind();
        d.findLabel(label);
        ksa::cContext c(d.getContext(nullptr));
        tBytes b;
        d.findLabel("Data").loadBlock(b);
        c.release();
        return b;
    }
};

/// Writes a header and opens "Meta"; the caller writes the fields, then calls data().
class cReplyWriter {
public:
    explicit cReplyWriter(const cTransferHeader& h) {
        s.setPreferNoLabels(false);
        cTransferHeader copy(h);
        copy.serialize(s);
        s.newLabel("Meta");
        mMeta = std::make_unique<ksa::cContext>(s.newContext(nullptr));
    }
    /// Closes "Meta" and writes label/Data (label null: no data context); gives the bytes.
    tBytes finish(const char* label, const tBytes& data) {
        mMeta->release();
        if (label != nullptr) {
            s.newLabel(label);
            ksa::cContext c(s.newContext(nullptr));
            s.newLabel("Data").storeBlock(data.length() != 0 ? data.data() : nullptr,
                                          data.length());
            c.release();
        }
        tBytes out;
        s.swapData(out);
        return out;
    }
    ksa::cSerializeBinary s;

private:
    std::unique_ptr<ksa::cContext> mMeta;
};

/// The message text, untranslated with its arguments, of a device's LogMessage record.
inline std::string messageText(const tBytes& record) {
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(record, 0)};
    d.findLabel("LogMessage");
    ksa::cContext context(d.getContext(nullptr));
    kucs::cLIMessage message;
    d.findLabel("LIMessage");
    message << d;
    kstd::cAsciiString out;
    message.untranslated(out);
    return text(out);
}

/// A host side of the device interface whose handlers do nothing; tests override what they
/// answer or record.
class cHostSide : public cProgUnitManagerInterface {
public:
    void edHandleResourceRequest(const kstd::cAsciiString&, const kstd::cAsciiString&,
                                 const tBytes&) override {}
    void edHandleResourceCheck(kstd::cAsciiString&, bool&, const kstd::cAsciiString&,
                               const tBytes&) override {}
    void edHandleResourceChanged(const kstd::cAsciiString&, const kstd::cAsciiString&,
                                 const tBytes&) override {}
    void edHandleResourceReceive(const kstd::cAsciiString&, const kstd::cAsciiString&,
                                 const tBytes&) override {}
    void edHandleResourceFetch(const kstd::cAsciiString&, const kstd::cAsciiString&,
                               tBytes&) override {}
    void edHandleReceiveActionState(const kstd::cAsciiString&, const std::uint64_t&) override {}
    void edHandleReceiveMessage(const kstd::cAsciiString&, const tBytes&) override {}
    void edHandleProgUnitStateChanged(std::uint64_t, const kucs::cLIMessage&,
                                      std::uint32_t) override {}
    void edHandlePropertiesChanged(const kstd::cAsciiString&) override {}
};

} // namespace kovtransfer
