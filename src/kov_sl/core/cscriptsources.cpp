// The registry of parsed script texts and the line and column of positions in them.
#include "kov_sl/core/cscriptsources.h"

#include "kov_sl/core/cnamekey.h"

#include <string>
#include <string_view>

namespace ksl {

const void* cScriptSources::keyOf(const kstd::tConstArrayRef<char>& view) noexcept {
    unsigned int base = 0;
    return view.kstd::tConstArrayRef<char>::constProxyPhysical(base);
}

void cScriptSources::add(const kstd::tConstArrayRef<char>& text, const kstd::cAsciiString& name,
                         unsigned int includeLevel) {
    if (const void* key = keyOf(text))
        mEntries[key] = cEntry{name, includeLevel};
}

void cScriptSources::remove(const kstd::tConstArrayRef<char>& text) noexcept {
    if (const void* key = keyOf(text))
        mEntries.erase(key);
}

const cScriptSources::cEntry* cScriptSources::find(const kstd::tConstArrayRef<char>& view) const {
    const void* key = keyOf(view);
    if (key == nullptr)
        return nullptr;
    const auto it = mEntries.find(key);
    return it == mEntries.end() ? nullptr : &it->second;
}

kstd::cAsciiString cScriptSources::fileName(const kstd::tConstArrayRef<char>& view) const {
    const cEntry* entry = find(view);
    return entry ? entry->mName : kstd::cAsciiString();
}

unsigned int cScriptSources::includeLevel(const kstd::tConstArrayRef<char>& view) const {
    const cEntry* entry = find(view);
    return entry ? entry->miIncludeLevel : 0;
}

cSourceLocation cScriptSources::locate(const kstd::tConstArrayRef<char>& view,
                                       unsigned int pos) const {
    cSourceLocation location;
    location.mFileName = fileName(view);
    lineAndColumn(view, pos, location.miLine, location.miColumn);
    return location;
}

void cScriptSources::lineAndColumn(const kstd::tConstArrayRef<char>& view, unsigned int pos,
                                   unsigned int& line, unsigned int& column) {
    // Count in the whole text: a function body is a view into its file.
    unsigned int base = 0;
    const kstd::tAbstractConstArrayProxy<char>* physical =
        view.kstd::tConstArrayRef<char>::constProxyPhysical(base);
    std::string storage;
    std::string_view bytes;
    unsigned int end = pos;
    if (physical != nullptr && base != 0) {
        const unsigned int whole = physical->proxyLength();
        const unsigned int upTo = base + (pos < view.length() ? pos : view.length());
        bytes = cNameKey::bytesOf(
            kstd::tConstArrayRef<char>(*physical, 0, upTo < whole ? upTo : whole), storage);
        end = base + pos;
    } else {
        bytes = cNameKey::bytesOf(view, storage);
    }
    const std::size_t stop = end < bytes.size() ? end : bytes.size();
    std::size_t lastFeed = std::string_view::npos;
    unsigned int feeds = 0;
    for (std::size_t i = 0; i < stop; ++i) {
        if (bytes[i] == '\n') {
            ++feeds;
            lastFeed = i;
        }
    }
    line = 1 + feeds;
    column =
        lastFeed == std::string_view::npos ? end + 1 : end - static_cast<unsigned int>(lastFeed);
}

} // namespace ksl
