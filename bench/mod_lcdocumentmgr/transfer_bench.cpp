// Resource transfer throughput: a 64 MiB parameter and a 64 MiB buffer window cut into parts
// of 128 KiB for a device side that records every part, and the CRC-16 of the buffer
// window, each beside memcpy of the same 64 MiB in the same run (BM_Memcpy). Compare the
// bytes per second of each case with BM_Memcpy; items per second are parts per second.
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourceparamsend.h"
#include "mod_lcdocumentmgr/hostjobctrl/ctransferheader.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using tBytes = cAbstractResourceSendObject::tBytes;
constexpr std::uint32_t kSize = 64u << 20;
constexpr std::uint32_t kBlock = 0x20000;

const std::vector<char>& payload() {
    static const std::vector<char> bytes = [] {
        std::vector<char> v(kSize);
        std::mt19937 rng(42);
        for (char& c : v)
            c = static_cast<char>(rng());
        return v;
    }();
    return bytes;
}

/// The device side: records the size of every part it receives.
class cRecorder : public krmi::cConnectable {
public:
    explicit cRecorder(cAbstractResourceSendObject& o) {
        o.sigResourceSend.connect(krmi::slotCall(*this, &cRecorder::slt), 1);
    }
    std::vector<unsigned int> sizes;

private:
    piVoid slt(const kstd::cAsciiString&, const kstd::cAsciiString&, const tBytes& part) {
        sizes.push_back(part.length());
        return {};
    }
};

/// A device request for the window [0, kSize) with an empty version list.
tBytes bufferRequest() {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    cTransferHeader("ResourceBuffer", "buf", "send", 1, 0, "", "", "").serialize(s);
    s.newLabel("Meta");
    {
        ksa::cContext meta(s.newContext(nullptr));
        s.newLabel("Offset").store(std::uint64_t{0});
        s.newLabel("Size").store(std::uint64_t{kSize});
        s.newLabel("VersionList");
        ksa::cContext list(s.newContext(nullptr));
        list.release();
        meta.release();
    }
    tBytes out;
    s.swapData(out);
    return out;
}

/// Sends every part of sender to a recording device side; returns the number of parts.
std::size_t sendAll(cAbstractResourceSendObject& sender) {
    cRecorder device(sender);
    while (!sender.isFinished())
        sender.sendPart("doc");
    benchmark::DoNotOptimize(device.sizes.data());
    return device.sizes.size();
}

void setCounters(benchmark::State& state, std::size_t parts) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSize);
    state.SetItemsProcessed(static_cast<std::int64_t>(parts));
}

void BM_Memcpy(benchmark::State& state) {
    const std::vector<char>& src = payload();
    std::vector<char> dst(kSize);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kSize);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSize);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_ParamSend_64MiB(benchmark::State& state) {
    kstd::tSharedObject<tBytes> bytes(new tBytes);
    bytes->append(payload().data(), kSize);
    std::size_t parts = 0;
    for (auto _ : state) {
        cResourceParamSend sender("p", 1, bytes, kBlock);
        parts += sendAll(sender);
    }
    setCounters(state, parts);
}
BENCHMARK(BM_ParamSend_64MiB)->Unit(benchmark::kMillisecond);

void BM_BufferSend_64MiB(benchmark::State& state) {
    cVMMPhysical buffer(static_cast<char>(0xFF));
    buffer.setBlock(0, payload().data(), kSize);
    const tBytes request = bufferRequest();
    std::size_t parts = 0;
    for (auto _ : state) {
        cResourceBufferSend sender("buf", 1, request, buffer, kBlock);
        parts += sendAll(sender);
    }
    setCounters(state, parts);
}
BENCHMARK(BM_BufferSend_64MiB)->Unit(benchmark::kMillisecond);

void BM_BufferChecksum_64MiB(benchmark::State& state) {
    cVMMPhysical buffer(static_cast<char>(0xFF));
    buffer.setBlock(0, payload().data(), kSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(bufferChecksum(buffer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSize);
}
BENCHMARK(BM_BufferChecksum_64MiB)->Unit(benchmark::kMillisecond);

} // namespace
