// libFuzzer target: arbitrary bytes through the binary reader. Reserializing must either
// fail with a framework exception or produce a stream that reserializes to itself; a
// second pass drives typed loads, contexts and label searches chosen by the input bytes.
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/cserializetotypestring.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
using tConstByteRef = ksa::cDeserializeBinary::tConstByteRef;

bool sameBytes(ksa::cSerializeBinary& a, ksa::cSerializeBinary& b) {
    const auto x = a.data();
    const auto y = b.data();
    if (x.length() != y.length())
        return false;
    return x.length() == 0 || std::memcmp(x.proxyProvideData(0, x.length()),
                                          y.proxyProvideData(0, y.length()), x.length()) == 0;
}

/// Reserializes the whole input; what comes out must be a fixed point of reserializing.
/// The writers write into small arrays of their callers (their own arrays start at 256 KiB).
void checkRoundTrip(const tBytes& input) {
    ksa::cDeserializeBinary reader{tConstByteRef(input, 0)};
    tBytes firstBytes;
    tBytes secondBytes;
    ksa::cSerializeBinary first{ksa::cSerializeBinary::tByteRef(firstBytes, 0)};
    try {
        reader.reserialize(first);
    } catch (const kstd::cAbstractException&) {
        return;
    }
    if (reader.currentPos() != 0)
        std::abort(); // reserialize must restore the position
    const auto bytes = first.data();
    ksa::cDeserializeBinary again{tConstByteRef(bytes, 0)};
    ksa::cSerializeBinary second{ksa::cSerializeBinary::tByteRef(secondBytes, 0)};
    again.reserialize(second); // valid output must read back without error
    if (!sameBytes(first, second))
        std::abort();
}

/// Runs one operation picked by op; failures are expected and must keep the position.
void step(ksa::cDeserializeBinary& d, std::uint8_t op,
          std::vector<std::unique_ptr<ksa::cContext>>& contexts) {
    const unsigned int before = d.currentPos();
    try {
        switch (op % 16) {
        case 0: {
            unsigned int v;
            d.load(v);
            break;
        }
        case 1: {
            int v;
            d.load(v);
            break;
        }
        case 2: {
            std::uint64_t v;
            d.load(v);
            break;
        }
        case 3: {
            double v;
            d.load(v);
            break;
        }
        case 4: {
            bool v;
            d.load(v);
            break;
        }
        case 5: {
            short v;
            d.load(v);
            break;
        }
        case 6: {
            unsigned char v;
            d.load(v);
            break;
        }
        case 7: {
            kstd::cAsciiString v;
            d.load(v);
            break;
        }
        case 8: {
            kucs::cString v;
            d.load(v);
            break;
        }
        case 9: {
            tBytes v;
            d.loadBlock(v);
            break;
        }
        case 10:
            contexts.push_back(std::make_unique<ksa::cContext>(d.getContext(nullptr)));
            if (op & 0x10)
                contexts.back()->release();
            break;
        case 11:
            if (!contexts.empty())
                contexts.pop_back();
            break;
        case 12:
            (void)d.tryFindLabel(kstd::cAsciiString("a"));
            break;
        case 13:
            (void)d.getNextContextTypeName();
            break;
        case 14: {
            ksa::cSerializeToTypeString types;
            d.reserialize(types);
            break;
        }
        default:
            (void)d.eoc();
            (void)d.isLabel();
            (void)d.isContext();
            d.rewind();
            break;
        }
    } catch (const kstd::cAbstractException&) {
        if (d.currentPos() != before)
            std::abort(); // a failed operation must leave the position
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20))
        return 0;
    tBytes input;
    if (size != 0)
        input.append(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    checkRoundTrip(input);

    // The last bytes choose the operations of the second pass.
    ksa::cDeserializeBinary reader{tConstByteRef(input, 0)};
    std::vector<std::unique_ptr<ksa::cContext>> contexts;
    const std::size_t ops = size < 16 ? size : 16;
    for (std::size_t i = 0; i < ops; ++i)
        step(reader, data[size - 1 - i], contexts);
    while (!contexts.empty())
        contexts.pop_back(); // innermost first
    return 0;
}
