// cXMLConfigExtension: the serializer extension "XML-Config" that hands out the XML writer
// and reader.
#pragma once

#include "kov_core/kce/cabstractsaextension.h"

namespace kstd {
class cBuildInfo;
}

/// Serializer extension for the kind "XML-CONFIG". Borrows the build information it is
/// given, which must outlive it. The objects it creates belong to the caller.
class cXMLConfigExtension : public kce::cAbstractSAExtension {
public:
    explicit cXMLConfigExtension(const kstd::cBuildInfo& buildInfo);
    ~cXMLConfigExtension() override;

    /// "XML based configuation serializer."
    [[nodiscard]] kstd::cAsciiString description() const override;
    /// The build information given at construction.
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const override;
    /// Whether name is "XML-CONFIG" exactly.
    [[nodiscard]] bool supports(const kstd::cAsciiString& name) const override;
    /// A new XML writer whose root element is named rootName.
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractSerializer>
    createSerializer(const kstd::cAsciiString& rootName) const override;
    /// A new XML reader over the parsed file; parse errors throw.
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kucs::cString& file) const override;
    /// A new XML reader over the parsed bytes, up to the first zero byte or the end; empty
    /// bytes give an empty document.
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kstd::tConstArrayRef<char>& data) const override;

private:
    const kstd::cBuildInfo* mpBuildInfo;
};
