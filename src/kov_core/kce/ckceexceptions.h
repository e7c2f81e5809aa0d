// kce::cKCEExceptions: the throw functions of the core extensions.
#pragma once

namespace kstd {
class cAsciiString;
}

namespace kce {

/// Static throw functions; none returns.
class cKCEExceptions {
public:
    /// cUnsupportedExtensionException for the kind labelled className and extensionName.
    [[noreturn]] static void throwUnsupportedExtension(const kstd::cAsciiString& className,
                                                       const kstd::cAsciiString& extensionName,
                                                       bool otherExtensionsFound);
};

} // namespace kce
