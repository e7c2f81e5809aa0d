// kce::cGenericExtension: a core extension that only describes itself and serves no name.
#pragma once

#include "kov_core/kce/cabstractcoreextension.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbuildinfo.h"

namespace kce {

/// Build info, description and kind; supports() is always false.
class cGenericExtension : public cAbstractCoreExtension {
public:
    /// Default build info.
    cGenericExtension(const kstd::cAsciiString& description, ExtensionType type);
    ~cGenericExtension() override;

    [[nodiscard]] ExtensionType extensionType() const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const override;
    /// false.
    [[nodiscard]] bool supports(const kstd::cAsciiString& name) const override;

private:
    kstd::cBuildInfo mBuildInfo;
    kstd::cAsciiString mDescription;
    ExtensionType mType;
};

} // namespace kce
