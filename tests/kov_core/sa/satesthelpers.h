// Helpers of the serialization tests: little-endian byte images written item by item, and a
// capture of the system's debug output.
#pragma once

#include "../debugcapture.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/tarray.h"

#include <cstdint>
#include <string>

namespace kovsatest {

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// Builds a byte image: little-endian numbers and raw text, in call order.
class cImage {
public:
    cImage& u8(unsigned int v) {
        mBytes.push_back(static_cast<char>(v));
        return *this;
    }
    cImage& u16(unsigned int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    cImage& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    cImage& u64(std::uint64_t v) {
        return u32(static_cast<std::uint32_t>(v)).u32(static_cast<std::uint32_t>(v >> 32));
    }
    cImage& text(const std::string& s) {
        mBytes += s;
        return *this;
    }
    /// A type-10 item: u32 10, u32 length, the bytes.
    cImage& ascii(const std::string& s) {
        return u32(10).u32(static_cast<std::uint32_t>(s.size())).text(s);
    }
    [[nodiscard]] const std::string& str() const noexcept { return mBytes; }
    [[nodiscard]] tBytes array() const {
        tBytes a;
        if (!mBytes.empty())
            a.append(mBytes.data(), static_cast<unsigned int>(mBytes.size()));
        return a;
    }

private:
    std::string mBytes;
};

/// The bytes of a view as a string, for comparisons with an image.
template <class View> std::string bytesOf(const View& view) {
    const unsigned int n = view.length();
    return n == 0 ? std::string() : std::string(view.proxyProvideData(0, n), n);
}

using kovtest::cDebugCapture;

} // namespace kovsatest
