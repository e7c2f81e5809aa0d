// libFuzzer target: arbitrary bytes as what the programmer device sends the host during a
// resource transfer, chosen by the first byte: a transfer header, a buffer request, a
// parameter fetch reply or a buffer fetch reply. Bad input must end in a framework
// exception, never a crash, a hang, a write outside the window or a huge allocation.
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebufferfetchsend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourceparamfetchsend.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"
#include "silentdebugout.h"

#include <cstddef>
#include <cstdint>

namespace {

using tBytes = cAbstractResourceSendObject::tBytes;

/// The device side of a fetch: answers every request with the same reply.
class cReplier : public krmi::cConnectable {
public:
    cReplier(cAbstractResourceSendObject& o, const tBytes& reply) : mReply(reply) {
        o.sigResourceFetch.connect(krmi::slotCall(*this, &cReplier::slt), 1);
    }

private:
    piVoid slt(const kstd::cAsciiString&, const kstd::cAsciiString&, tBytes& b) {
        b = mReply;
        return {};
    }
    const tBytes& mReply;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (kovfuzz::silenceDebugOutput(), true);
    static_cast<void>(silenced);
    if (size < 1)
        return 0;
    tBytes bytes;
    bytes.append(reinterpret_cast<const char*>(data + 1), static_cast<unsigned int>(size - 1));
    cVMMPhysical buffer(static_cast<char>(0xFF));
    buffer.setBlock(0x1000, "resident", 8);
    try {
        switch (data[0] % 4) {
        case 0: {
            ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
            cTransferHeader header;
            header.deserialize(d);
            break;
        }
        case 1: {
            cResourceBufferSend sender("buf", 1, bytes, buffer, 0x20000);
            for (int i = 0; i < 4 && !sender.isFinished(); ++i)
                sender.sendPart("d");
            break;
        }
        case 2: {
            cResourceParamFetchSend fetcher("p", 1, 0x20000);
            cReplier device(fetcher, bytes);
            for (int i = 0; i < 3 && !fetcher.isFinished(); ++i)
                fetcher.sendPart("d");
            break;
        }
        default: {
            cResourceBufferFetchSend fetcher("buf", 0x1000, 0x3000, 1, buffer, 0x20000);
            cReplier device(fetcher, bytes);
            for (int i = 0; i < 3 && !fetcher.isFinished(); ++i)
                fetcher.sendPart("d");
            break;
        }
        }
    } catch (const kstd::cAbstractException&) {
    }
    return 0;
}
