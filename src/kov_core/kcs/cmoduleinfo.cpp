// The module information: summary line and record.
#include "kov_core/kcs/cmoduleinfo.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace kcs {

cModuleInfo::cModuleInfo() = default;

cModuleInfo::~cModuleInfo() = default;

void cModuleInfo::swap(cModuleInfo& other) noexcept {
    mName.swap(other.mName);
    mAuthor.swap(other.mAuthor);
    mDescription.swap(other.mDescription);
    mBuildInfo.swap(other.mBuildInfo);
    mContext.swap(other.mContext);
}

kstd::cAsciiString cModuleInfo::toString() const {
    kstd::cAsciiString s(mName);
    s += " (build ";
    s.addUNum(mBuildInfo.buildCount());
    s += ")";
    s += " Written by ";
    s += mAuthor;
    s += " builded on \"";
    s += mBuildInfo.buildHost();
    s += "\" (";
    s += mBuildInfo.buildDate();
    s += ") using ";
    s += mBuildInfo.compiler();
    s += " - ";
    s += mBuildInfo.compilerVersion();
    return s;
}

ksa::cAbstractSerializer& cModuleInfo::operator>>(ksa::cAbstractSerializer& s) const {
    s.store(mName);
    s.store(mAuthor);
    s.store(mDescription);
    mBuildInfo >> s;
    s.store(mContext);
    return s;
}

ksa::cAbstractDeserializer& cModuleInfo::operator<<(ksa::cAbstractDeserializer& d) {
    cModuleInfo loaded;
    d.load(loaded.mName);
    d.load(loaded.mAuthor);
    d.load(loaded.mDescription);
    loaded.mBuildInfo << d;
    d.load(loaded.mContext);
    swap(loaded);
    return d;
}

} // namespace kcs
