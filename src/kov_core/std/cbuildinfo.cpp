// Build information: defaults, swap and the six-item record.
#include "kov_core/std/cbuildinfo.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace kstd {

namespace {
constexpr const char* cUnknown = "unknown";
}

cBuildInfo::cBuildInfo()
    : mBuildSystem(cUnknown), mCompiler(cUnknown), mCompilerVersion(cUnknown), mBuildHost(cUnknown),
      mBuildDate(cUnknown), mBuildCount(0) {}

cBuildInfo::cBuildInfo(const char* buildSystem, const char* compiler, const char* compilerVersion,
                       const char* buildHost, const char* buildDate, unsigned int buildCount)
    : mBuildSystem(buildSystem), mCompiler(compiler), mCompilerVersion(compilerVersion),
      mBuildHost(buildHost), mBuildDate(buildDate), mBuildCount(buildCount) {}

cBuildInfo::~cBuildInfo() = default;

void cBuildInfo::swap(cBuildInfo& other) noexcept {
    mBuildSystem.swap(other.mBuildSystem);
    mCompiler.swap(other.mCompiler);
    mCompilerVersion.swap(other.mCompilerVersion);
    mBuildHost.swap(other.mBuildHost);
    mBuildDate.swap(other.mBuildDate);
    const std::uint64_t count = mBuildCount;
    mBuildCount = other.mBuildCount;
    other.mBuildCount = count;
}

ksa::cAbstractSerializer& cBuildInfo::operator>>(ksa::cAbstractSerializer& s) const {
    s.store(mBuildSystem);
    s.store(mCompiler);
    s.store(mCompilerVersion);
    s.store(mBuildHost);
    s.store(mBuildDate);
    s.store(mBuildCount);
    return s;
}

ksa::cAbstractDeserializer& cBuildInfo::operator<<(ksa::cAbstractDeserializer& d) {
    cBuildInfo loaded;
    d.load(loaded.mBuildSystem);
    d.load(loaded.mCompiler);
    d.load(loaded.mCompilerVersion);
    d.load(loaded.mBuildHost);
    d.load(loaded.mBuildDate);
    d.load(loaded.mBuildCount);
    swap(loaded);
    return d;
}

} // namespace kstd
