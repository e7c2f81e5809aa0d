// Names as contiguous bytes with their hash, for the lookups of scopes.
#include "kov_sl/core/cnamekey.h"

#include "kov_core/std/casciistring.h"

#include <cstdint>
#include <typeinfo>

namespace ksl {

cNameKey::cNameKey(const kstd::tConstArrayRef<char>& name)
    : mText(bytesOf(name, mStorage)), mHash(hashOf(mText)) {}

cNameKey::cNameKey(const kstd::cAsciiString& name)
    : mText(name.c_str(), name.length()), mHash(hashOf(mText)) {}

std::uint32_t cNameKey::hashOf(std::string_view text) noexcept {
    std::uint32_t h = 2166136261u;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

std::string_view cNameKey::bytesOf(const kstd::tConstArrayRef<char>& view, std::string& storage) {
    const unsigned int n = view.length();
    if (n == 0)
        return {};
    // The view's own range holds by construction: ask the proxy underneath directly, which
    // still checks [base, base + n) against its length.
    unsigned int base = 0;
    const kstd::tAbstractConstArrayProxy<char>* physical =
        view.kstd::tConstArrayRef<char>::constProxyPhysical(base);
    // Script texts are strings: their bytes are read in place (same range check).
    if (physical && typeid(*physical) == typeid(kstd::cAsciiString)) {
        const auto* text = static_cast<const kstd::cAsciiString*>(physical);
        if (std::uint64_t{base} + n <= text->length())
            return std::string_view(&(*text)[base], n);
    }
    if (physical && physical->proxyPreferredBlockSize() == 0)
        return std::string_view(physical->proxyProvideData(base, n), n);
    storage.resize(n);
    view.proxyCopyPartTo(storage.data(), 0, n);
    return storage;
}

} // namespace ksl
