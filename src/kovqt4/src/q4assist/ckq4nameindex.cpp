// The name index: a hash map from the names' text to the objects, looked up without copying
// the name.
#include "kovqt4/src/q4assist/ckq4nameindex.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

std::string_view view(const kstd::cAsciiString& text) { return {text.c_str(), text.length()}; }

/// Hashes std::string keys and string_view look-ups alike.
struct cTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>()(text);
    }
};

} // namespace

struct cKQ4NameIndex::cMap {
    std::unordered_map<std::string, const void*, cTextHash, std::equal_to<>> objects;
};

cKQ4NameIndex::cKQ4NameIndex() : mpMap(std::make_unique<cMap>()) {}

cKQ4NameIndex::~cKQ4NameIndex() = default;

const void* cKQ4NameIndex::find(const kstd::cAsciiString& name) const {
    const auto it = mpMap->objects.find(view(name));
    return it == mpMap->objects.end() ? nullptr : it->second;
}

void cKQ4NameIndex::add(const kstd::cAsciiString& name, const void* object) {
    mpMap->objects.emplace(std::string(view(name)), object);
}

void cKQ4NameIndex::remove(const kstd::cAsciiString& name) noexcept {
    const auto it = mpMap->objects.find(view(name));
    if (it != mpMap->objects.end())
        mpMap->objects.erase(it);
}
