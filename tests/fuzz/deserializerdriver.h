// Fuzz helper: the second pass of the reader targets. The last input bytes pick operations
// of a reader from a table the target gives; a failure is expected and is swallowed.
#pragma once

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace kovfuzz {

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// Copies the input into input; false for more than 1 MiB, which the targets pass over.
inline bool takeInput(const std::uint8_t* data, std::size_t size, tBytes& input) {
    if (size > (1u << 20))
        return false;
    if (size != 0)
        input.append(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    return true;
}

/// The contexts the operations opened; released innermost first at the end of a pass.
using tContexts = std::vector<std::unique_ptr<ksa::cContext>>;
/// One operation on the reader; op is the byte that picked it.
using tReaderOp = void (*)(ksa::cAbstractDeserializer& d, std::uint8_t op, tContexts& contexts);
/// The reader's position, or null where a target does not check it.
using tReaderPos = unsigned int (*)(const ksa::cAbstractDeserializer& d);

/// Loads a value of type T.
template <class T> void loadValue(ksa::cAbstractDeserializer& d, std::uint8_t, tContexts&) {
    T v;
    d.load(v);
}

inline void loadBlock(ksa::cAbstractDeserializer& d, std::uint8_t, tContexts&) {
    tBytes v;
    d.loadBlock(v);
}

/// Opens the next context; bit 4 of op releases it at once.
inline void openContext(ksa::cAbstractDeserializer& d, std::uint8_t op, tContexts& contexts) {
    contexts.push_back(std::make_unique<ksa::cContext>(d.getContext(nullptr)));
    if (op & 0x10)
        contexts.back()->release();
}

inline void closeContext(ksa::cAbstractDeserializer&, std::uint8_t, tContexts& contexts) {
    if (!contexts.empty())
        contexts.pop_back();
}

inline void findLabel(ksa::cAbstractDeserializer& d, std::uint8_t, tContexts&) {
    (void)d.tryFindLabel(kstd::cAsciiString("a"));
}

inline void nextContextType(ksa::cAbstractDeserializer& d, std::uint8_t, tContexts&) {
    (void)d.getNextContextTypeName();
}

/// The queries of the current element, then a rewind.
inline void probeAndRewind(ksa::cAbstractDeserializer& d, std::uint8_t, tContexts&) {
    (void)d.eoc();
    (void)d.isLabel();
    (void)d.isContext();
    d.rewind();
}

/// Runs the operations picked by the last (at most 16) bytes of data, last byte first, each
/// ops[byte % ops.size()]. With position given, a failed operation must leave the reader's
/// position (else the run aborts).
inline void driveReader(ksa::cAbstractDeserializer& d, std::span<const tReaderOp> ops,
                        const std::uint8_t* data, std::size_t size, tReaderPos position = nullptr) {
    tContexts contexts;
    const std::size_t count = size < 16 ? size : 16;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t op = data[size - 1 - i];
        const unsigned int before = position != nullptr ? position(d) : 0;
        try {
            ops[op % ops.size()](d, op, contexts);
        } catch (const kstd::cAbstractException&) {
            if (position != nullptr && position(d) != before)
                std::abort(); // a failed operation must leave the position
        }
    }
    while (!contexts.empty())
        contexts.pop_back(); // innermost first
}

} // namespace kovfuzz
