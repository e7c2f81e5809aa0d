// kce::cAbstractSAExtension: a core extension of kind 2 that hands out serializers and
// deserializers of a format.
#pragma once

#include "kov_core/kce/cabstractcoreextension.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa
namespace kucs {
class cString;
}

namespace kce {

/// Serializer factory; found by the core-extension manager through its format name.
class cAbstractSAExtension : public cAbstractCoreExtension {
public:
    cAbstractSAExtension();
    ~cAbstractSAExtension() override;

    /// Serializer.
    [[nodiscard]] ExtensionType extensionType() const override;
    /// A new serializer made from argument.
    [[nodiscard]] virtual kstd::tAutoPtr<ksa::cAbstractSerializer>
    createSerializer(const kstd::cAsciiString& argument) const = 0;
    /// A new deserializer over the contents of file.
    [[nodiscard]] virtual kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kucs::cString& file) const = 0;
    /// A new deserializer over data in memory.
    [[nodiscard]] virtual kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kstd::tConstArrayRef<char>& data) const = 0;
};

} // namespace kce
