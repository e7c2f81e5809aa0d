// cSearchPaths: the ordered directory list and the lookups of names in it.
#include "kov_core/io/csearchpaths.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/pi/csystem.h"

#include <utility>

namespace kio {

namespace {

bool contains(const kstd::tVector<kucs::cString>& list, const kucs::cString& text) {
    for (unsigned int i = 0; i < list.size(); ++i) {
        if (list[i] == text)
            return true;
    }
    return false;
}

} // namespace

cSearchPaths::cSearchPaths(const cFs& fileSystem) : mpFs(&fileSystem) {}

cSearchPaths::cSearchPaths() : cSearchPaths(kpi::system().fileSystem) {}

cSearchPaths::cSearchPaths(const cSearchPaths& other) = default;

cSearchPaths& cSearchPaths::operator=(const cSearchPaths& other) {
    cSearchPaths copy(other);
    swap(copy);
    return *this;
}

cSearchPaths::~cSearchPaths() = default;

void cSearchPaths::swap(cSearchPaths& other) noexcept {
    std::swap(mpFs, other.mpFs);
    mPaths.swap(other.mPaths);
}

void cSearchPaths::clear() { mPaths.clear(); }

bool cSearchPaths::addPath(const kucs::cString& path) {
    if (contains(mPaths, path))
        return false;
    mPaths.append(path);
    return true;
}

void cSearchPaths::add(const cSearchPaths& other) {
    // A copy, so that adding a list to itself sees a list that does not change.
    const kstd::tVector<kucs::cString> paths(other.mPaths);
    for (unsigned int i = 0; i < paths.size(); ++i)
        addPath(paths[i]);
}

void cSearchPaths::removePath(const kucs::cString& path) {
    for (unsigned int i = mPaths.size(); i > 0; --i) {
        if (mPaths[i - 1] == path)
            mPaths.remove(i - 1, kstd::tVector<kucs::cString>::Notify);
    }
}

const kucs::cString& cSearchPaths::operator[](unsigned int i) const { return mPaths.at(i); }

unsigned int cSearchPaths::size() const noexcept { return mPaths.size(); }

bool cSearchPaths::tryFindFile(const kucs::cString& name, kucs::cString& found, Type type) const {
    for (unsigned int i = 0; i < mPaths.size(); ++i) {
        found = mPaths[i];
        cFileInfo::setFileName(found, name, true);
        if (exists(found, type))
            return true;
    }
    found.clear();
    return false;
}

kucs::cString cSearchPaths::tryFindFile(const kucs::cString& name, Type type) const {
    kucs::cString found;
    tryFindFile(name, found, type);
    return found;
}

void cSearchPaths::candidates(const kucs::cString& name, kstd::tVector<kucs::cString>& out) const {
    collect(name, out, false, File);
}

void cSearchPaths::existingCandidates(const kucs::cString& name, kstd::tVector<kucs::cString>& out,
                                      Type type) const {
    collect(name, out, true, type);
}

bool cSearchPaths::exists(const kucs::cString& path, Type type) const {
    const cFileInfo info = mpFs->fileInfo(path);
    if (!info.exists(true, nullptr, cFileInfoFlags::LastWrite))
        return false;
    switch (type) {
    case File:
        return info.isFile(true);
    case Directory:
        return info.isDir(true);
    case Any:
        return info.isFile(true) || info.isDir(true);
    }
    return false;
}

void cSearchPaths::collect(const kucs::cString& name, kstd::tVector<kucs::cString>& out, bool test,
                           Type type) const {
    out.clear();
    const kucs::cString dir = cFileInfo(name).path();
    if (cPath::isAbsolute(dir)) {
        out.append(name);
        return;
    }
    kucs::cString candidate(name);
    for (unsigned int i = 0; i < mPaths.size(); ++i) {
        cPath p(mPaths[i], true);
        p.cd(dir);
        p.fixup();
        cFileInfo::setFilePath(candidate, p.path());
        if (contains(out, candidate) || (test && !exists(candidate, type)))
            continue;
        out.append(candidate);
    }
}

} // namespace kio
