// cPath: parsing, normalization, joining, relative forms and the directory-part rules of
// path texts.
#include "kov_core/io/cpath.h"

#include "kov_core/pi/cplatform.h"

#include <utility>
#include <vector>

namespace kio {

namespace {

using kucs::cString;

bool isLetter(unsigned int c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isSeparator(unsigned int c) noexcept { return c == '/' || c == '\\'; }

/// Whether text starts with "X:", X a letter.
bool startsWithDrive(const cString& text) noexcept {
    return text.length() >= 2 && text[1] == ':' && isLetter(text[0]);
}

/// The code points [from, to) of text as a new string.
cString part(const cString& text, unsigned int from, unsigned int to) {
    cString result;
    if (to > from)
        result.append(text.data(true) + from, to - from);
    return result;
}

/// Whether the code points of text from pos on start with the ASCII text s.
bool matchesAt(const cString& text, unsigned int pos, const char* s) noexcept {
    for (unsigned int i = 0; s[i] != 0; ++i) {
        if (pos + i >= text.length() || text[pos + i] != static_cast<unsigned char>(s[i]))
            return false;
    }
    return true;
}

bool endsWithSeparator(const cString& text) noexcept {
    return !text.empty() && isSeparator(text[text.length() - 1]);
}

/// The components of text between separators ("/" and backslash), as [start, end) ranges;
/// empty components are left out.
std::vector<std::pair<unsigned int, unsigned int>> components(const cString& text) {
    std::vector<std::pair<unsigned int, unsigned int>> result;
    unsigned int start = 0;
    for (unsigned int i = 0; i <= text.length(); ++i) {
        if (i == text.length() || isSeparator(text[i])) {
            if (i > start)
                result.emplace_back(start, i);
            start = i + 1;
        }
    }
    return result;
}

bool sameComponent(const cString& a, std::pair<unsigned int, unsigned int> ra, const cString& b,
                   std::pair<unsigned int, unsigned int> rb) noexcept {
    if (ra.second - ra.first != rb.second - rb.first)
        return false;
    for (unsigned int i = 0; i < ra.second - ra.first; ++i) {
        if (a[ra.first + i] != b[rb.first + i])
            return false;
    }
    return true;
}

/// The positions of every "/" in text.
std::vector<unsigned int> slashPositions(const cString& text) {
    std::vector<unsigned int> result;
    for (unsigned int i = 0; i < text.length(); ++i) {
        if (text[i] == '/')
            result.push_back(i);
    }
    return result;
}

enum class TokenKind { Name, Up, Here, Slash };

} // namespace

cPath::cPath(const kucs::cString& text, bool normalize) { set(text, normalize); }

cPath::cPath(const cPath& other) = default;

cPath& cPath::operator=(const cPath& other) {
    cPath copy(other);
    swap(copy);
    return *this;
}

cPath::~cPath() = default;

void cPath::swap(cPath& other) noexcept {
    mText.swap(other.mText);
    std::swap(mDriveLetter, other.mDriveLetter);
}

void cPath::set(const kucs::cString& text, bool normalize) {
    cString parsed(text);
    if (parsed.empty())
        parsed.append('.');
    parsed.replace('\\', '/');
    if (parsed[parsed.length() - 1] != '/')
        parsed.append('/');
    char drive = 0;
    if (startsWithDrive(parsed)) {
        drive = static_cast<char>(cString::upperCase(parsed[0]));
        parsed.erase(0, 2);
    }
    if (normalize) {
        cString normalized;
        if (normalizeText(parsed, normalized))
            drive = 0;
        parsed.swap(normalized);
    }
    mText.swap(parsed);
    mDriveLetter = drive;
}

bool cPath::normalizeText(const kucs::cString& text, kucs::cString& out) {
    const bool relative = isRelative(text);
    cString result;
    bool first = true;
    bool underrun = false;
    const unsigned int n = text.length();
    unsigned int pos = 0;
    while (pos < n) {
        // "." and ".." are components only where a component starts: a dot that ends a
        // name belongs to the name. A leading drive "X:" is a name of its own.
        const bool componentStart =
            pos == 0 || text[pos - 1] == '/' || (pos == 2 && startsWithDrive(text));
        TokenKind kind = TokenKind::Name;
        unsigned int length = 0;
        if (text[pos] == '/') {
            kind = TokenKind::Slash;
            length = 1;
        } else if (componentStart && matchesAt(text, pos, "../")) {
            kind = TokenKind::Up;
            length = 3;
        } else if (componentStart && matchesAt(text, pos, "./")) {
            kind = TokenKind::Here;
            length = 2;
        } else if (pos == 0 && startsWithDrive(text)) {
            length = 2;
        } else {
            while (pos + length < n && text[pos + length] != '/')
                ++length;
        }
        const unsigned int start = pos;
        pos += length;

        if (kind == TokenKind::Up) {
            bool found = false;
            unsigned int p = 0;
            for (unsigned int i = result.length() >= 2 ? result.length() - 1 : 0; i > 0; --i) {
                if (isSeparator(result[i - 1])) {
                    found = true;
                    p = i - 1;
                    break;
                }
            }
            if (found) {
                if (underrun && result.length() - p - 1 == 3 && matchesAt(result, p + 1, "../"))
                    result.appendC("../");
                else
                    result.truncate(p + 1);
                continue;
            }
            if (!relative)
                continue; // ".." at the root of an absolute path stays at the root
            if (!result.empty()) {
                if (result == "./") {
                    result = "../";
                    continue;
                }
                if (result != "../") {
                    result.clear();
                    continue;
                }
            }
            underrun = true;
        }
        if (kind == TokenKind::Here && !first)
            continue;
        first = false;
        if (kind == TokenKind::Slash && !result.empty() && result[result.length() - 1] == '/')
            continue;
        result.append(text.data() + start, length);
    }
    if (result.empty())
        result.appendC("./");
    out.swap(result);
    return underrun;
}

kucs::cString cPath::path() const {
    if (mDriveLetter == 0 || !isAbsolute())
        return mText;
    cString result;
    result.append(mDriveLetter);
    result.append(':');
    result.append(mText);
    return result;
}

kucs::cString cPath::osPath() const {
    cString result = path();
    result.replace('/', static_cast<unsigned char>(kpi::cPlatform::osSpecificPathDelimiter()));
    return result;
}

bool cPath::isRelative(const kucs::cString& text) {
    return text.empty() || (text[0] != '/' && !startsWithDrive(text));
}

kucs::cString cPath::getParts(unsigned int n) const {
    const cString p = path();
    const std::vector<unsigned int> slashes = slashPositions(p);
    if (slashes.empty())
        return p;
    if (slashes.size() < std::size_t(n) + 1)
        return cString();
    return part(p, 0, slashes[n] + 1);
}

kucs::cString cPath::getPart(unsigned int n) const {
    const cString p = path();
    const std::vector<unsigned int> slashes = slashPositions(p);
    if (slashes.empty())
        return p;
    if (slashes.size() < std::size_t(n) + 2)
        return cString();
    return part(p, slashes[n] + 1, slashes[n + 1]);
}

void cPath::cd(const kucs::cString& sub) {
    if (isAbsolute(sub)) {
        set(sub, true);
        return;
    }
    if (sub.empty())
        return;
    mText.append(sub);
    if (!endsWithSeparator(sub))
        mText.append('/');
}

void cPath::cd(const cPath& sub) { cd(sub.path()); }

void cPath::fixup() {
    cString normalized;
    if (normalizeText(mText, normalized))
        mDriveLetter = 0;
    mText.swap(normalized);
}

cPath& cPath::makeAbsolute(const cPath& base) {
    if (isAbsolute())
        return *this;
    cString joined = base.path();
    joined.append(mText);
    cString normalized;
    if (normalizeText(joined, normalized))
        mDriveLetter = 0;
    mText.swap(normalized);
    return *this;
}

void cPath::makeRelative(const cPath& base) {
    if (!base.isAbsolute() || !isAbsolute())
        return;
    const auto own = components(mText);
    const auto other = components(base.mText);
    std::size_t common = 0;
    while (common < own.size() && common < other.size() &&
           sameComponent(mText, own[common], base.mText, other[common]))
        ++common;
    cString result;
    for (std::size_t i = common; i < other.size(); ++i) {
        const auto r = other[i];
        if (!(r.second - r.first == 1 && base.mText[r.first] == '.'))
            result.appendC("../");
    }
    for (std::size_t i = common; i < own.size(); ++i) {
        result.append(mText.data() + own[i].first, own[i].second - own[i].first);
        result.append('/');
    }
    if (result.empty())
        result.appendC("./");
    mText.swap(result);
}

kucs::cString cPath::relativeTo(const kucs::cString& filePath) const {
    cString dir;
    storePathComponent(filePath, dir);
    if (isAbsolute(dir))
        return filePath;
    const cString name = part(filePath, pathComponentLength(filePath), filePath.length());
    cPath q(*this);
    q.cd(dir);
    q.fixup();
    if (!q.isAbsolute())
        q.makeAbsolute(cPath());
    cString result = q.path();
    result.append(name);
    return result;
}

bool cPath::operator==(const cPath& other) const {
    if (mDriveLetter != other.mDriveLetter)
        return false;
    cString own;
    cString others;
    normalizeText(mText, own);
    normalizeText(other.mText, others);
    return own == others;
}

unsigned int cPath::pathComponentLength(const kucs::cString& text) {
    const bool drive = startsWithDrive(text);
    bool separatorSeen = false;
    bool dotRun = false;
    bool nameChar = false;
    unsigned int lastSeparator = 0;
    unsigned int lastDot = 0;
    for (unsigned int i = 0; i < text.length(); ++i) {
        const unsigned int c = text[i];
        if (isSeparator(c) || (c == ':' && i < 3 && drive)) {
            nameChar = false;
            separatorSeen = true;
            lastSeparator = i;
        } else if (c != '.') {
            nameChar = true;
        } else if (!nameChar) {
            dotRun = true; // a dot that starts a component
            lastDot = i;
        }
    }
    if (dotRun && lastDot + 1 == text.length()) {
        separatorSeen = true; // the text ends with a "." or ".." component
        lastSeparator = lastDot;
    }
    return separatorSeen ? lastSeparator + 1 : 0;
}

void cPath::storePathComponent(const kucs::cString& text, kucs::cString& out) {
    cString dir = part(text, 0, pathComponentLength(text));
    if (dir.empty())
        dir.appendC("./");
    else if (!endsWithSeparator(dir))
        dir.append('/');
    out.swap(dir);
}

const unsigned short* cPath::fastFixupWin32(const kucs::cString& text,
                                            kstd::tArray<unsigned short>& buffer,
                                            kucs::cString* out) {
    buffer.clear();
    bool pending = false;
    for (unsigned int i = 0; i < text.length(); ++i) {
        const unsigned int c = text[i];
        if (isSeparator(c)) {
            pending = true;
            continue;
        }
        if (pending) {
            buffer.append(static_cast<unsigned short>('\\'));
            if (out != nullptr)
                out->append('\\');
            pending = false;
        }
        const auto unit = static_cast<unsigned short>(c);
        buffer.append(unit);
        if (out != nullptr)
            out->append(static_cast<unsigned int>(unit));
    }
    if (pending) {
        buffer.append(static_cast<unsigned short>('\\'));
        if (out != nullptr)
            out->append('\\');
    }
    buffer.append(static_cast<unsigned short>(0));
    return buffer.data();
}

} // namespace kio
