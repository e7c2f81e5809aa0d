// cVMMFileExceptions: the throw functions of the buffer file helpers (load, merge, save) and
// of the script functions on buffer files and document files.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cString;
}

/// Static throw functions; none returns. Every exception is a kstd::cRuntimeException with
/// a translatable message and no source location, unless its comment says otherwise.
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

    /// "First parameter must be a physical or logical buffer object. (Not %s%!" with the
    /// script type name bound.
    [[noreturn]] static void throwNoBufferObject(const kstd::cAsciiString& typeName);
    /// "Node \"%name%\" / \"%type%\" is not a buffer object!".
    [[noreturn]] static void throwNoBufferNode(const kstd::cAsciiString& name,
                                               const kstd::cAsciiString& typeName);
    /// "Load data from file failed - read filter not found!".
    [[noreturn]] static void throwNoReadFilter();
    /// "Save data failed - save filter not found!".
    [[noreturn]] static void throwNoSaveFilter();
    /// kstd::cBugException "qnLoadFromFile: Thrid parameter (file format) is not supported
    /// yet".
    [[noreturn]] static void throwFileFormatArgument();
    /// "qnLoadFromFile: Only int[] type is supported as buffer!".
    [[noreturn]] static void throwNoIntArray();
    /// "qnLoadFile failed!" caused by "File \"%s%\" not found in search path for document!"
    /// with fileName bound.
    [[noreturn]] static void throwNotInSearchPath(const kucs::cString& fileName);
};
