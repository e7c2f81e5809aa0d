// libFuzzer target: arbitrary bytes from the network through the demo device's frame reader,
// cut into chunks, on either end. The first byte picks the end (bit 0: 0 the plug-in's
// device side, which queues reports and passes them on through its signals; 1 the device
// process's call handling on a chip) and bits 1-7 the chunk size. Every failure must be a
// framework exception; the reader never holds more than one frame of the limit and a chunk.
#include "../kov_core/manualmainqueue.h"
#include "demodevice/cdemochip.h"
#include "demodevice/cdemodispatch.h"
#include "demodevice/cdemoframe.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "plugin/cdemoprogunit.h"
#include "silentdebugout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

/// Drops the chip's reports.
class cNoReports : public cDemoReports {
public:
    void reportActionState(const kstd::cAsciiString&, std::uint64_t) override {}
    void reportMessage(const kstd::cAsciiString&, const tDemoBytes&) override {}
    void reportDeviceState(std::uint64_t, const kucs::cLIMessage&, std::uint32_t) override {}
    void reportResourceRequest(const kstd::cAsciiString&, const kstd::cAsciiString&,
                               const tDemoBytes&) override {}
};

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    kovfuzz::silenceDebugOutput();
    static kovtest::cManualMainQueue queue;
    const bool deviceEnd = (data[0] & 1) != 0;
    const unsigned int chunk = (data[0] >> 1) + 1U;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    std::size_t left = size - 1;

    cNoReports reports;
    cDemoChip chip(cDemoIdentity{"Demo", "1", ""}, reports);
    cDemoProgUnit device(kstd::cAsciiString(), 1000);
    cDemoFrameReader reader;
    tDemoBytes answer;
    try {
        while (left != 0) {
            const unsigned int n = left < chunk ? static_cast<unsigned int>(left) : chunk;
            reader.append(bytes, n);
            bytes += n;
            left -= n;
            check(reader.pending() <= cDemoFrameLimit + 4 + chunk);
            tDemoBytesView payload;
            while (reader.next(payload)) {
                if (deviceEnd) {
                    ksa::cDeserializeBinary d{payload};
                    const cDemoHeader header = demoReadHeader(d);
                    if (header.kind == eDemoKind::Call)
                        demoRunCall(chip, header, d, payload, answer);
                } else {
                    device.takePayload(payload);
                }
            }
        }
    } catch (const kstd::cAbstractException&) {
        // refused input ends the stream, as it ends the link
    }
    kovtest::cManualMainQueue::process(); // reports and finishing actions
    return 0;
}
