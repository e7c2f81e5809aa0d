// cFileInfo: forwarding to the file-information implementation, the name split of a path
// and the static editing of its parts.
#include "kov_core/io/cfileinfo.h"

#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cabstractendec.h"

#include <cstdint>
#include <utility>

namespace kio {

namespace {

using kucs::cString;

bool endsWithSeparator(const cString& text) noexcept {
    return !text.empty() && (text[text.length() - 1] == '/' || text[text.length() - 1] == '\\');
}

/// The code points [from, to) of text as a new string.
cString part(const cString& text, unsigned int from, unsigned int to) {
    cString result;
    if (to > from)
        result.append(text.data(true) + from, to - from);
    return result;
}

/// Index of the first "." at or after from, or the length of text.
unsigned int firstDot(const cString& text, unsigned int from) noexcept {
    unsigned int i = from;
    while (i < text.length() && text[i] != '.')
        ++i;
    return i;
}

/// Whether the n code points of text from pos on equal those of s.
bool sameAt(const cString& text, unsigned int pos, const cString& s) noexcept {
    if (std::uint64_t(pos) + s.length() > text.length())
        return false;
    for (unsigned int i = 0; i < s.length(); ++i) {
        if (text[pos + i] != s[i])
            return false;
    }
    return true;
}

cString decoded(const kstd::cAsciiString& bytes) {
    cString result;
    kpi::system().fileSystem.endec().decode(kucs::cString::tConstByteRef(bytes, 0, bytes.length()),
                                            result);
    return result;
}

/// The permission bit of the hidden mark.
constexpr std::uint64_t hiddenBit = std::uint64_t(1) << 13;

} // namespace

cFileInfo::cFileInfo(const kucs::cString& path, const cFs& fileSystem)
    : mpFs(&fileSystem), mImpl(fileSystem.createFileInfoImpl(path)) {}

cFileInfo::cFileInfo(const kucs::cString& path) : cFileInfo(path, kpi::system().fileSystem) {}

cFileInfo::cFileInfo(const kstd::cAsciiString& path) : cFileInfo(decoded(path)) {}

cFileInfo::cFileInfo(const cFileInfo& other) = default;

cFileInfo& cFileInfo::operator=(const cFileInfo& other) {
    cFileInfo copy(other);
    swap(copy);
    return *this;
}

cFileInfo::~cFileInfo() = default;

void cFileInfo::swap(cFileInfo& other) noexcept {
    std::swap(mpFs, other.mpFs);
    mImpl.swap(other.mImpl);
}

const kucs::cString& cFileInfo::fullPath() const { return (*mImpl).filePath(); }

kucs::cString cFileInfo::pathComponent() const {
    cString out;
    cPath::storePathComponent(fullPath(), out);
    return out;
}

cPath cFileInfo::toPath() const { return cPath(pathComponent(), true); }

kucs::cString cFileInfo::fileBaseName() const {
    const cString& p = fullPath();
    const unsigned int start = cPath::pathComponentLength(p);
    return part(p, start, firstDot(p, start));
}

kucs::cString cFileInfo::fileExtension() const {
    const cString& p = fullPath();
    return part(p, firstDot(p, cPath::pathComponentLength(p)), p.length());
}

kucs::cString cFileInfo::fileName() const {
    const cString& p = fullPath();
    return part(p, cPath::pathComponentLength(p), p.length());
}

kucs::cString cFileInfo::fullAbsolutePath() const {
    cPath p(path(), true);
    p.makeAbsolute(cPath());
    cString result = p.path();
    result.append(fileName());
    return result;
}

kucs::cString cFileInfo::fullRelativePath(const cPath& base) const {
    cPath p(path(), true);
    p.makeRelative(base);
    cString result = p.path();
    result.append(fileName());
    return result;
}

kucs::cString cFileInfo::readLink() const { return (*mImpl).readLink(); }

bool cFileInfo::exists(bool followLinks, kstd::cDateTime* stamp,
                       cFileInfoFlags::TimeStamp kind) const {
    return mpFs->exists(fullPath(), followLinks, stamp, kind);
}

bool cFileInfo::isFile(bool followLinks) const { return type(followLinks) == cFileInfoFlags::File; }

bool cFileInfo::isDir(bool followLinks) const {
    return type(followLinks) == cFileInfoFlags::Directory;
}

bool cFileInfo::isSymLink() const { return type(false) == cFileInfoFlags::SymLink; }

bool cFileInfo::isDeadSymLink() const {
    return exists(false, nullptr, cFileInfoFlags::LastWrite) &&
           !exists(true, nullptr, cFileInfoFlags::LastWrite);
}

bool cFileInfo::isHidden() const { return (permissions(true).permission() & hiddenBit) != 0; }

cPermissions cFileInfo::permissions(bool followLinks) const {
    return (*mImpl).readPermissions(followLinks);
}

kstd::cDateTime cFileInfo::timeStamp(cFileInfoFlags::TimeStamp kind, bool followLinks) const {
    return (*mImpl).timeStamp(kind, followLinks);
}

unsigned long long cFileInfo::size(bool followLinks) const { return (*mImpl).size(followLinks); }

cFileInfoFlags::FileType cFileInfo::type(bool followLinks) const {
    return (*mImpl).type(followLinks);
}

void cFileInfo::setFileName(kucs::cString& path, const kucs::cString& name, bool asDirectory) {
    if (!asDirectory)
        path.truncate(cPath::pathComponentLength(path));
    if (!path.empty() && !endsWithSeparator(path))
        path.append('/');
    path.append(name);
}

void cFileInfo::setFilePath(kucs::cString& path, const kucs::cString& directory) {
    cString result(directory);
    if (!result.empty() && !endsWithSeparator(result))
        result.append('/');
    result.append(part(path, cPath::pathComponentLength(path), path.length()));
    path.swap(result);
}

void cFileInfo::setFileNamePrefix(kucs::cString& path, const kucs::cString& prefix) {
    const unsigned int start = cPath::pathComponentLength(path);
    if (!sameAt(path, start, prefix))
        path.insert(start, prefix.data(true), prefix.length());
}

void cFileInfo::setFileNameSuffix(kucs::cString& path, const kucs::cString& suffix) {
    const unsigned int d = firstDot(path, cPath::pathComponentLength(path));
    const bool present =
        d >= suffix.length() ? sameAt(path, d - suffix.length(), suffix) : sameAt(path, d, suffix);
    if (!present)
        path.insert(d, suffix.data(true), suffix.length());
}

void cFileInfo::setFileNameExtension(kucs::cString& path, const kucs::cString& extension) {
    path.truncate(firstDot(path, cPath::pathComponentLength(path)));
    path.append(extension);
}

} // namespace kio
