// kce::cGenericPlugIn: a core-extension plug-in whose extension (an encoder/decoder kind)
// serves no name.
#pragma once

#include "kov_core/kce/cgenericextension.h"
#include "kov_core/kcs/cabstractplugin.h"

namespace kce {

/// A plug-in that is a core extension and holds one generic extension of kind EnDec.
class cGenericPlugIn : public kcs::cAbstractPlugIn {
public:
    /// The frame goes to the plug-in base.
    cGenericPlugIn(ksa::cReferenceFrame& arguments, kstd::cAsciiString description);
    ~cGenericPlugIn() override;

    /// true.
    [[nodiscard]] bool isCoreExtension() const override;
    /// The generic extension.
    [[nodiscard]] const cAbstractCoreExtension& coreExtension() const override;

private:
    cGenericExtension mExtension;
};

} // namespace kce
