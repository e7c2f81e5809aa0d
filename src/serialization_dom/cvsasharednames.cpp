// ksa::cVSASharedNames: looking a name up in the table and replacing its entry.
#include "serialization_dom/cvsasharednames.h"

#include <cstdint>
#include <cstring>

namespace ksa {

namespace {

constexpr std::size_t cEntries = 256;

} // namespace

cVSASharedNames::cVSASharedNames() : mEntries(cEntries) {}

const cVSASharedString& cVSASharedNames::shared(const char* name) {
    // FNV-1a over the bytes, the length counted on the way.
    std::uint32_t hash = 2166136261u;
    std::size_t n = 0;
    for (; name[n] != 0; ++n)
        hash = (hash ^ static_cast<unsigned char>(name[n])) * 16777619u;
    std::optional<cVSASharedString>& entry = mEntries[(hash ^ (hash >> 16)) % cEntries];
    if (entry) {
        const kstd::cAsciiString& held = entry->text();
        if (held.length() == n && std::memcmp(held.c_str(), name, n) == 0)
            return *entry;
    }
    entry.emplace(name);
    return *entry;
}

} // namespace ksa
