// The tokenizer context instances the library exports (8-bit text, UTF-8 bytes and
// Unicode strings) and the stamps that name a context's state.
#include "kov_core/std/ttokenizercontext.h"

#include <atomic>

namespace kstd {

std::uint64_t newTokenizerContextStamp() noexcept {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

template class tTokenizerContext<cAsciiString>;
template class tTokenizerContext<tArray<char, tArrayByteLevelTraits<char>>>;
template class tTokenizerContext<kucs::cString>;

} // namespace kstd
