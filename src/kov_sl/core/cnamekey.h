// ksl::cNameKey: a name of the script language as contiguous bytes with its hash, computed
// once per lookup so that scopes compare hash and length before they compare bytes.
#pragma once

#include "kov_core/std/tconstarrayref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kstd {
class cAsciiString;
}

namespace ksl {

/// The bytes of a name and their hash. Borrows the bytes of a contiguous source (an array,
/// a string, a view into one) and copies them only from a source that holds its elements
/// in blocks; the source must outlive the key.
class cNameKey {
public:
    explicit cNameKey(const kstd::tConstArrayRef<char>& name);
    explicit cNameKey(const kstd::cAsciiString& name);
    explicit cNameKey(std::string_view name) noexcept : mText(name), mHash(hashOf(name)) {}
    cNameKey(const cNameKey&) = delete;
    cNameKey& operator=(const cNameKey&) = delete;

    [[nodiscard]] std::string_view text() const noexcept { return mText; }
    [[nodiscard]] std::uint32_t hash() const noexcept { return mHash; }
    /// Whether a name with this hash and these bytes is the same name.
    [[nodiscard]] bool matches(std::uint32_t hash, std::string_view text) const noexcept {
        return hash == mHash && text.size() == mText.size() && text == mText;
    }

    /// FNV-1a over the bytes. Cost: O(size).
    [[nodiscard]] static std::uint32_t hashOf(std::string_view text) noexcept;
    /// The viewed bytes as one contiguous run; storage receives a copy only when the
    /// proxy does not keep them in one block.
    [[nodiscard]] static std::string_view bytesOf(const kstd::tConstArrayRef<char>& view,
                                                  std::string& storage);

private:
    std::string mStorage;
    std::string_view mText;
    std::uint32_t mHash;
};

} // namespace ksl
