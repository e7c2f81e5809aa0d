// Programming the demo device in-process: the chip's "program" action requests a 64 MiB
// buffer window, the host's buffer sender cuts it into parts of 128 KiB and each part goes
// through the device interface to the demo chip, which writes it into its memory. Compare
// the bytes per second with BM_Memcpy of the same run (transfer_bench.cpp); items per
// second are parts per second. Each iteration programs a fresh chip, so every page travels.
#include "demodevice/plugin/cdemoprogunit.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "lib_progunit/ifprogunit/cprogunitmanagerinterface.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t kChip = cDemoChip::cChipSize;
constexpr std::uint32_t kBlock = 0x20000;
const kstd::cAsciiString kDoc("doc/bench");

/// The host side: answers the chip's buffer request with a buffer sender over the document
/// buffer and drives it part by part, as the document resource control does.
class cProgramHost : public cProgUnitManagerInterface {
public:
    explicit cProgramHost(cVMMPhysical& buffer) : mBuffer(buffer) {}

    /// Sends every part; returns how many.
    std::size_t pump() {
        std::size_t parts = 0;
        while (mpSender && !mpSender->isFinished()) {
            mpSender->sendPart(kDoc);
            ++parts;
        }
        mpSender.reset();
        return parts;
    }
    std::uint64_t lastState = 0;

    void edHandleResourceRequest(const kstd::cAsciiString&, const kstd::cAsciiString& name,
                                 const cByteArray& ba) override {
        mpSender = std::make_unique<cResourceBufferSend>(name, 0, ba, mBuffer, kBlock);
        mpSender->sigResourceSend.connect(krmi::slotCall(*this, &cProgramHost::sltSend), 1);
    }
    void edHandleResourceCheck(kstd::cAsciiString&, bool&, const kstd::cAsciiString&,
                               const cByteArray&) override {}
    void edHandleResourceChanged(const kstd::cAsciiString&, const kstd::cAsciiString&,
                                 const cByteArray&) override {}
    void edHandleResourceReceive(const kstd::cAsciiString&, const kstd::cAsciiString&,
                                 const cByteArray&) override {}
    void edHandleResourceFetch(const kstd::cAsciiString&, const kstd::cAsciiString&,
                               cByteArray&) override {}
    void edHandleReceiveActionState(const kstd::cAsciiString&, const std::uint64_t& s) override {
        lastState = s;
    }
    void edHandleReceiveMessage(const kstd::cAsciiString&, const cByteArray&) override {}
    void edHandleProgUnitStateChanged(std::uint64_t, const kucs::cLIMessage&,
                                      std::uint32_t) override {}
    void edHandlePropertiesChanged(const kstd::cAsciiString&) override {}

private:
    piVoid sltSend(const kstd::cAsciiString& doc, const kstd::cAsciiString& name,
                   const cByteArray& part) {
        sigResourceSend(doc, name, part);
        return {};
    }

    cVMMPhysical& mBuffer;
    std::unique_ptr<cResourceBufferSend> mpSender;
};

void BM_DemoProgram_64MiB(benchmark::State& state) {
    cVMMPhysical buffer(static_cast<char>(0xFF));
    {
        std::vector<char> image(kChip);
        std::mt19937 rng(42);
        for (char& c : image)
            c = static_cast<char>(rng());
        buffer.setBlock(0, image.data(), kChip);
    }
    std::size_t parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto device = std::make_unique<cDemoProgUnit>(kstd::cAsciiString(), 1000);
        cProgramHost host(buffer);
        host.connect(*device);
        state.ResumeTiming();
        host.edActionStart(kDoc, kstd::cAsciiString(), 0, kstd::cAsciiString("program"), cByteArray());
        parts += host.pump();
        // The finishing work reports state 2 at the next pass.
        while (host.lastState != 2)
            kpi::system().workQueue.process();
        state.PauseTiming();
        device.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kChip);
    state.SetItemsProcessed(static_cast<std::int64_t>(parts));
}
BENCHMARK(BM_DemoProgram_64MiB)->Unit(benchmark::kMillisecond);

} // namespace
