// kce::cAbstractCoreExtension: a factory that a core-extension library adds to the framework
// core (network addresses, serializers, encoders), found by kind and name.
#pragma once

#include <cstdint>

namespace kstd {
class cAsciiString;
class cBuildInfo;
template <class T> class tVector;
} // namespace kstd

namespace kce {

/// The interface every core extension implements; the kind classes add their factories.
class cAbstractCoreExtension {
public:
    /// The kind of objects an extension creates.
    enum ExtensionType : std::int32_t { NetAddress = 1, Serializer = 2, EnDec = 3 };

    cAbstractCoreExtension();
    cAbstractCoreExtension(const cAbstractCoreExtension&) = default;
    cAbstractCoreExtension& operator=(const cAbstractCoreExtension&) = default;
    virtual ~cAbstractCoreExtension();

    [[nodiscard]] virtual ExtensionType extensionType() const = 0;
    /// One line on the extension.
    [[nodiscard]] virtual kstd::cAsciiString description() const = 0;
    /// How the extension was built.
    [[nodiscard]] virtual const kstd::cBuildInfo& buildInfo() const = 0;
    /// Whether it serves name; callers pass the name upper-cased.
    [[nodiscard]] virtual bool supports(const kstd::cAsciiString& name) const = 0;
    /// Appends the names it serves; appends nothing here.
    virtual void provides(kstd::tVector<kstd::cAsciiString>& names) const;
};

} // namespace kce
