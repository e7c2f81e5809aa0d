// libFuzzer target: arbitrary bytes through the binary reader. Reserializing must either
// fail with a framework exception or produce a stream that reserializes to itself; a
// second pass drives typed loads, contexts and label searches chosen by the input bytes.
#include "deserializerdriver.h"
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

using kovfuzz::tBytes;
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

/// Writes the types of the rest of the stream.
void reserializeTypes(ksa::cAbstractDeserializer& d, std::uint8_t, kovfuzz::tContexts&) {
    ksa::cSerializeToTypeString types;
    d.reserialize(types);
}

unsigned int position(const ksa::cAbstractDeserializer& d) {
    return static_cast<const ksa::cDeserializeBinary&>(d).currentPos();
}

/// The operations of the second pass, picked by a byte modulo their count.
constexpr kovfuzz::tReaderOp cOps[] = {kovfuzz::loadValue<unsigned int>,
                                       kovfuzz::loadValue<int>,
                                       kovfuzz::loadValue<std::uint64_t>,
                                       kovfuzz::loadValue<double>,
                                       kovfuzz::loadValue<bool>,
                                       kovfuzz::loadValue<short>,
                                       kovfuzz::loadValue<unsigned char>,
                                       kovfuzz::loadValue<kstd::cAsciiString>,
                                       kovfuzz::loadValue<kucs::cString>,
                                       kovfuzz::loadBlock,
                                       kovfuzz::openContext,
                                       kovfuzz::closeContext,
                                       kovfuzz::findLabel,
                                       kovfuzz::nextContextType,
                                       reserializeTypes,
                                       kovfuzz::probeAndRewind};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tBytes input;
    if (!kovfuzz::takeInput(data, size, input))
        return 0;
    checkRoundTrip(input);

    // The last bytes choose the operations of the second pass.
    ksa::cDeserializeBinary reader{tConstByteRef(input, 0)};
    kovfuzz::driveReader(reader, cOps, data, size, position);
    return 0;
}
