// cVMMFileExceptions: the throw functions of the buffer file helpers (load, merge, save).
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cString;
}

/// Static throw functions; none returns. Every exception is a kstd::cRuntimeException with
/// a translatable message and no source location.
class cVMMFileExceptions {
public:
    /// "Unable to load file!" caused by "Read problems on file %name%!" (fileName bound)
    /// caused by cause.
    [[noreturn]] static void throwLoadFailed(const kstd::cAbstractException& cause,
                                             const kucs::cString& fileName);
    /// "Unable to save file %name%: the format %filter% cannot save!".
    [[noreturn]] static void throwCannotSave(const kucs::cString& fileName,
                                             const kstd::cAsciiString& filter);
    /// "The image of %size% bytes is too large for one file!": a binary image of 4 GiB or
    /// more.
    [[noreturn]] static void throwImageTooLarge(unsigned long long size);
    /// "Could not write %name%!": fewer bytes written than asked for.
    [[noreturn]] static void throwShortWrite(const kucs::cString& fileName);
};
