// Data-model round trip: a model of N typed 64-bit nodes (values from a fixed seed) written
// with serialize (flags 1) into cSerializeBinary and read back with deserializeExisting from
// cDeserializeBinary, against a plain equivalent that writes the same values with the same
// per-value layout (u32 type id, 8 value bytes) into a std::vector<std::uint8_t> by hand and
// reads them back into the same nodes. Compare the items per second of
// BM_ModelRoundTrip_Binary and BM_ModelRoundTrip_Plain at equal N; the ratio is the cost of
// the model walk, the node's virtual serialization and the serializer's checks.
// BM_ModelRoundTrip_Labels writes and reads labels (each node's name), as a labelled stream
// does; its ratio to BM_ModelRoundTrip_Plain is the figure the targets use.
// BM_ModelRoundTrip_PlainLabels is the hand-written labelled counterpart (a label record with
// the name before each value, the name compared where it stands on reading): the part of the
// labelled cost that any labelled format pays.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tBytes = ksa::cDeserializeBinary::tByteArray;

/// The model and its nodes, built once per case outside the timed loop.
struct cModelFixture {
    explicit cModelFixture(unsigned int n) : model("Bench") {
        std::mt19937_64 random(42);
        nodes.reserve(n);
        for (unsigned int i = 0; i < n; ++i) {
            nodes.push_back(
                std::make_unique<tIntNode>(kstd::cAsciiString(("n" + std::to_string(i)).c_str()),
                                           static_cast<std::int64_t>(random())));
            model.addNode(*nodes.back());
        }
    }
    ~cModelFixture() { model.clear(); }

    kmva::cDMDataModel model;
    std::vector<std::unique_ptr<tIntNode>> nodes;
};

void roundTrip(benchmark::State& state, bool labels) {
    const unsigned int n = static_cast<unsigned int>(state.range(0));
    cModelFixture fixture(n);
    std::size_t bytes = 0;
    for (auto _ : state) {
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(!labels);
        fixture.model.serialize(s, 1);
        tBytes data;
        s.swapData(data);
        bytes = data.size();
        ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(data, 0));
        d.setPreferNoLabels(!labels);
        if (labels)
            d.findLabel(fixture.model.name());
        fixture.model.deserializeExisting(d, 1);
        benchmark::DoNotOptimize(fixture.nodes.back()->object());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ModelRoundTrip_Binary(benchmark::State& state) { roundTrip(state, false); }
void BM_ModelRoundTrip_Labels(benchmark::State& state) { roundTrip(state, true); }

/// Id of a signed 64-bit value in the binary format's layout.
constexpr std::uint32_t cInt64Id = 7;

void BM_ModelRoundTrip_Plain(benchmark::State& state) {
    const unsigned int n = static_cast<unsigned int>(state.range(0));
    cModelFixture fixture(n);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> out;
        out.reserve(static_cast<std::size_t>(n) * 12);
        for (const auto& node : fixture.nodes) {
            const std::int64_t value = node->object();
            std::uint8_t record[12];
            std::memcpy(record, &cInt64Id, 4);
            std::memcpy(record + 4, &value, 8);
            out.insert(out.end(), record, record + 12);
        }
        bytes = out.size();
        std::size_t pos = 0;
        for (const auto& node : fixture.nodes) {
            if (out.size() - pos < 12)
                throw std::runtime_error("short input");
            std::uint32_t id = 0;
            std::memcpy(&id, out.data() + pos, 4);
            if (id != cInt64Id)
                throw std::runtime_error("type mismatch");
            std::memcpy(&node->object(), out.data() + pos + 4, 8);
            pos += 12;
        }
        benchmark::DoNotOptimize(fixture.nodes.back()->object());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

/// Id of a label record in the binary format's layout.
constexpr std::uint32_t cLabelId = 13;

void BM_ModelRoundTrip_PlainLabels(benchmark::State& state) {
    const unsigned int n = static_cast<unsigned int>(state.range(0));
    cModelFixture fixture(n);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> out;
        out.reserve(static_cast<std::size_t>(n) * 24);
        for (const auto& node : fixture.nodes) {
            const kstd::cAsciiString& name = node->name();
            const std::uint32_t length = name.length();
            const std::int64_t value = node->object();
            std::uint8_t head[8];
            std::memcpy(head, &cLabelId, 4);
            std::memcpy(head + 4, &length, 4);
            out.insert(out.end(), head, head + 8);
            out.insert(out.end(), name.c_str(), name.c_str() + length);
            std::uint8_t record[12];
            std::memcpy(record, &cInt64Id, 4);
            std::memcpy(record + 4, &value, 8);
            out.insert(out.end(), record, record + 12);
        }
        bytes = out.size();
        std::size_t pos = 0;
        for (const auto& node : fixture.nodes) {
            const kstd::cAsciiString& name = node->name();
            const std::uint32_t length = name.length();
            std::uint32_t id = 0;
            std::uint32_t found = 0;
            if (out.size() - pos < 8)
                throw std::runtime_error("short input");
            std::memcpy(&id, out.data() + pos, 4);
            std::memcpy(&found, out.data() + pos + 4, 4);
            if (id != cLabelId || found != length || out.size() - pos - 8 < length + 12u ||
                std::memcmp(out.data() + pos + 8, name.c_str(), length) != 0)
                throw std::runtime_error("label not found");
            pos += 8 + length;
            std::memcpy(&id, out.data() + pos, 4);
            if (id != cInt64Id)
                throw std::runtime_error("type mismatch");
            std::memcpy(&node->object(), out.data() + pos + 4, 8);
            pos += 12;
        }
        benchmark::DoNotOptimize(fixture.nodes.back()->object());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK(BM_ModelRoundTrip_Binary)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ModelRoundTrip_Plain)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ModelRoundTrip_Labels)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ModelRoundTrip_PlainLabels)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
