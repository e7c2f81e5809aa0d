// The generic extension: fixed answers.
#include "kov_core/kce/cgenericextension.h"

namespace kce {

cGenericExtension::cGenericExtension(const kstd::cAsciiString& description, ExtensionType type)
    : mDescription(description), mType(type) {}

cGenericExtension::~cGenericExtension() = default;

cAbstractCoreExtension::ExtensionType cGenericExtension::extensionType() const { return mType; }

kstd::cAsciiString cGenericExtension::description() const { return mDescription; }

const kstd::cBuildInfo& cGenericExtension::buildInfo() const { return mBuildInfo; }

bool cGenericExtension::supports(const kstd::cAsciiString&) const { return false; }

} // namespace kce
