// kce::cAbstractEnDecExtension: a core extension of kind 3 that hands out text encoders.
#pragma once

#include "kov_core/kce/cabstractcoreextension.h"
#include "kov_core/std/tautoptr.h"

namespace kucs {
class cAbstractEnDec;
}

namespace kce {

/// Encoder/decoder factory; found by the core-extension manager through the encoder name.
class cAbstractEnDecExtension : public cAbstractCoreExtension {
public:
    cAbstractEnDecExtension();
    ~cAbstractEnDecExtension() override;

    /// EnDec.
    [[nodiscard]] ExtensionType extensionType() const override;
    /// A new encoder for name (the manager passes it upper-cased).
    [[nodiscard]] virtual kstd::tAutoPtr<kucs::cAbstractEnDec>
    createEnDec(const kstd::cAsciiString& name) const = 0;
};

} // namespace kce
