// The device record: the key names of a definition file's path, item splitting and the ev
// rule.
#include "mod_lcchiptree/ccfgdevicefile.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/std/arraychecks.h"
#include "kov_core/std/casciistring.h"

#include <climits>
#include <utility>

namespace {

constexpr const char* cCfgDeviceFileUnit = "mod_lcchiptree/ccfgdevicefile";

/// The keys in reading order (the slots of cCfgDeviceFile).
constexpr std::string_view cKeys[] = {"dn", "fm", "mn", "ed", "ev", "md", "pk"};

bool isPathSeparator(char c) noexcept { return c == '/' || c == '\\'; }
bool isTokenSeparator(char c) noexcept { return c == '.' || isPathSeparator(c); }
bool isItemDelimiter(char c) noexcept {
    return c == '.' || c == ',' || c == ' ' || c == '\t' || c == '+' || c == '-';
}

/// Where the keys of a path are read: the tail from split on and the prefix from
/// prefixStart to split. valid is false when the path gives no keys.
struct cKeyRegions {
    bool valid = false;
    std::uint32_t split = 0;
    std::uint32_t prefixStart = 0;
};

cKeyRegions keyRegions(std::string_view path) noexcept {
    cKeyRegions r;
    std::size_t found[3] = {0, 0, 0};
    unsigned int count = 0;
    for (std::size_t i = path.size(); i > 0 && count < 3; --i)
        if (isPathSeparator(path[i - 1]))
            found[count++] = i - 1;
    if (count < 2 || found[0] == 0 || found[1] == 0)
        return r;
    r.valid = true;
    r.split = static_cast<std::uint32_t>(found[1] + 1);
    r.prefixStart = count == 3 ? static_cast<std::uint32_t>(found[2]) : 0;
    return r;
}

/// The next token of text at or after pos (empty at the end); pos moves behind it.
std::string_view nextToken(std::string_view text, std::size_t& pos) noexcept {
    while (pos < text.size() && isTokenSeparator(text[pos]))
        ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !isTokenSeparator(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

/// The slot of the first key token begins with; cKeyCount when none.
unsigned int keySlotOf(std::string_view token) noexcept {
    if (token.size() < 2)
        return std::size(cKeys);
    for (unsigned int slot = 0; slot < std::size(cKeys); ++slot)
        if (token[0] == cKeys[slot][0] && token[1] == cKeys[slot][1])
            return slot;
    return std::size(cKeys);
}

/// The first token of text that is exactly a key; empty when none.
std::string_view keyOnlyTokenIn(std::string_view text) noexcept {
    std::size_t pos = 0;
    for (std::string_view token = nextToken(text, pos); !token.empty();
         token = nextToken(text, pos))
        if (token.size() == 2 && keySlotOf(token) < std::size(cKeys))
            return token;
    return {};
}

} // namespace

void cCfgDeviceFile::clear() noexcept {
    mPath.clear();
    mSplit = 0;
    for (cRange& r : mKeys)
        r = cRange();
    mIcon = cRange();
    mLinks = tSortLinks();
    miVersion = 0;
    miFamilyMask = 0;
}

void cCfgDeviceFile::fromPath(std::string_view path) {
    // Filled apart and taken over at the end: a failing fill leaves the record as it was.
    cCfgDeviceFile filled;
    filled.mPath.assign(path);
    const cKeyRegions regions = keyRegions(path);
    if (regions.valid) {
        filled.mSplit = regions.split;
        filled.readKeys(regions.split, static_cast<std::uint32_t>(path.size()));
        filled.readKeys(regions.prefixStart, regions.split);
        std::uint32_t mask = 0;
        std::string_view icon;
        filled.miVersion = familyMask(filled.ev(), mask, &icon);
        filled.mIcon = filled.rangeOf(icon);
        filled.miFamilyMask = filled.ed() == "VORTA" ? mask : 0;
    }
    *this = std::move(filled);
}

void cCfgDeviceFile::readKeys(std::uint32_t start, std::uint32_t end) {
    const std::string_view text = std::string_view(mPath).substr(start, end - start);
    std::size_t pos = 0;
    for (std::string_view token = nextToken(text, pos); !token.empty();
         token = nextToken(text, pos)) {
        const unsigned int slot = keySlotOf(token);
        if (slot == std::size(cKeys))
            continue;
        // Cutting the value of a bare key fails as the array view's cut does.
        if (token.size() == 2)
            (void)kstd::checkSubRange(2, 2, 2, "tConstArrayRef", "cut");
        const std::string_view value = token.substr(2);
        if (mKeys[slot].length != 0) {
            const std::string_view old = key(static_cast<KeySlot>(slot));
            kpi::debugLine(cCfgDeviceFileUnit, __LINE__, "Ambiguous definition for ",
                           std::string(cKeys[slot]).c_str(), ":", std::string(token).c_str(),
                           " last value: ", std::string(old).c_str(),
                           "\nsrc: ", std::string(text).c_str());
        }
        mKeys[slot] = rangeOf(value);
    }
}

cCfgDeviceFile::cRange cCfgDeviceFile::rangeOf(std::string_view text) const noexcept {
    if (text.empty())
        return cRange();
    return cRange{static_cast<std::uint32_t>(text.data() - mPath.data()),
                  static_cast<std::uint32_t>(text.size())};
}

std::optional<std::string_view> cCfgDeviceFile::part(unsigned int number) const noexcept {
    switch (number) {
    case Dn:
        return dn();
    case Mn:
        return mn();
    case Fm:
        return fm();
    case Ed:
        return ed();
    case Ev:
        return ev();
    case Md:
        return md();
    case Pk:
        return pk();
    default:
        return std::nullopt;
    }
}

kstd::cAsciiString cCfgDeviceFile::path() const { return kstd::cAsciiString(mPath.c_str()); }

std::string cCfgDeviceFile::compositeText() const {
    std::string text;
    text.reserve(ed().size() + ev().size() + md().size() + 2);
    text.append(ed()).append(".").append(ev()).append(".").append(md());
    return text;
}

cCfgDeviceFile::cItem cCfgDeviceFile::splitItem(std::string_view text) noexcept {
    cItem result;
    std::size_t i = 0;
    while (i < text.size() && isItemDelimiter(text[i])) {
        if (text[i] == '+')
            result.sign = 1;
        else if (text[i] == '-')
            result.sign = -1;
        ++i;
    }
    if (i == text.size()) {
        result.item = text;
        return result;
    }
    std::size_t end = i;
    while (end < text.size() && !isItemDelimiter(text[end]))
        ++end;
    result.item = text.substr(i, end - i);
    result.rest = text.substr(end);
    return result;
}

bool cCfgDeviceFile::isNumber(std::string_view text, int& number) noexcept {
    if (text.empty())
        return false;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            value = INT_MAX; // stays a valid version; the digits are still checked
    }
    number = static_cast<int>(value);
    return true;
}

std::uint32_t cCfgDeviceFile::familyBits(std::string_view code) noexcept {
    struct cCode {
        std::string_view upper;
        std::string_view lower;
        std::uint32_t bits;
    };
    static constexpr cCode cCodes[] = {{"V3", "v3", 1},    {"V4", "v4", 2},    {"V5M", "v5m", 4},
                                       {"V5D", "v5d", 8},  {"V5P", "v5p", 16}, {"V5F", "v5f", 32},
                                       {"V5X", "v5x", 60}, {"QN", "qn", 63}};
    for (const cCode& c : cCodes)
        if (code == c.upper || code == c.lower)
            return c.bits;
    return 0;
}

int cCfgDeviceFile::familyMask(std::string_view ev, std::uint32_t& mask, std::string_view* icon) {
    mask = 0;
    if (ev.empty())
        return 0;
    cItem item = splitItem(ev);
    int version = 0;
    if (isNumber(item.item, version))
        item = splitItem(item.rest);
    std::uint32_t included = 0;
    std::uint32_t excluded = 0;
    while (!item.item.empty()) {
        const std::uint32_t bits = familyBits(item.item);
        if (item.sign == -1) {
            excluded |= bits;
        } else {
            included |= bits;
            if (icon != nullptr && icon->empty())
                *icon = item.item;
        }
        item = splitItem(item.rest);
    }
    mask = included & ~excluded;
    if (mask != 0)
        mask |= static_cast<std::uint32_t>(version) << 16;
    return version;
}

bool cCfgDeviceFile::isKeyWithoutValue(std::string_view token) noexcept {
    return token.size() == 2 && keySlotOf(token) < std::size(cKeys);
}

std::string_view cCfgDeviceFile::keyWithoutValue(std::string_view path) noexcept {
    const cKeyRegions regions = keyRegions(path);
    if (!regions.valid)
        return {};
    const std::string_view inTail = keyOnlyTokenIn(path.substr(regions.split));
    if (!inTail.empty())
        return inTail;
    return keyOnlyTokenIn(path.substr(regions.prefixStart, regions.split - regions.prefixStart));
}
