// cUCSExceptions: the static throw functions of the Unicode layer: the wrappers that put a
// lower-level failure under a Unicode or translation-file error, and the encoder failures.
#pragma once

#include <cstdint>

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

namespace kucs {

class cString;

/// Static throw functions; none returns. Each builds the exception with its translatable
/// message; the wrappers link a copy of the cause (with its history) behind it.
class cUCSExceptions {
public:
    /// The operations of an encoder that can be left unimplemented.
    enum class eEnDecOperation { EncodeUnits, EncodeBytes, DecodeUnits, DecodeBytes };

    cUCSExceptions() = delete;

    /// cRuntimeException "Unicode decode error!" with cause linked.
    [[noreturn]] static void throwUCSDecodeError(const kstd::cAbstractException& cause);
    /// cRuntimeException "Unicode encoding error!" with cause linked.
    [[noreturn]] static void throwUSCEncodeError(const kstd::cAbstractException& cause);
    /// cRuntimeException "Unable to read translation file (<fileName>)!" with cause linked.
    [[noreturn]] static void throwUnableToReadTranslationFile(const kstd::cAbstractException& cause,
                                                              const cString& fileName);
    /// cRuntimeException "Unable to parse translation file (<fileName>) line <line>!" with
    /// cause linked.
    [[noreturn]] static void
    throwUnableToParseTranslationFile(const kstd::cAbstractException& cause,
                                      const cString& fileName, unsigned int line);

    /// cRuntimeException "File name <name> leaves the folders a translation file may read
    /// from!": an include or fromFile name that resolves outside the including file's folder
    /// and the locale search paths.
    [[noreturn]] static void throwTranslationFileOutside(const cString& name);
    /// cRuntimeException "<path> is not a regular file!" for a translation file.
    [[noreturn]] static void throwTranslationFileNotRegular(const cString& path);
    /// cRuntimeException "Translation file <path> is larger than <limit> bytes!".
    [[noreturn]] static void throwTranslationFileTooLarge(const cString& path,
                                                          std::uint64_t limit);

    /// cBugException "Not implemented: <endec>::<operation> (<direction>)".
    [[noreturn]] static void throwNotImplemented(const kstd::cAsciiString& endec,
                                                 eEnDecOperation operation);
    /// cRuntimeException: a 0 byte where a UTF-8 byte is needed, at index inside the
    /// character.
    [[noreturn]] static void throwUTF8UnexpectedEnd(unsigned int index);
    /// cRuntimeException: a UTF-8 lead byte announcing length (4 or 5) continuation bytes.
    [[noreturn]] static void throwUTF8UnsupportedLength(unsigned int length);
    /// cRuntimeException: a surrogate code point or one above 0x10FFFF given to UTF-16.
    [[noreturn]] static void throwUTF16Unmappable();
    /// cRuntimeException: a single byte left where a UTF-16 unit is needed.
    [[noreturn]] static void throwUTF16SourceExhausted();
    /// cRuntimeException: the UTF-16 input does not begin with a byte-order mark.
    [[noreturn]] static void throwUTF16InvalidByteOrderMark();
    /// cRuntimeException: a surrogate without room for its partner at the end of the input.
    [[noreturn]] static void throwUTF16Corrupt();
    /// cRuntimeException: an unpaired surrogate in the UTF-16 input.
    [[noreturn]] static void throwUTF16InvalidSequence();
    /// cRuntimeException "Code point U+<hex> has no UTF-8 form!": a surrogate that stands for
    /// no byte, or a value above 0x10FFFF, in text for the system.
    [[noreturn]] static void throwNoUTF8Form(unsigned int codePoint);
};

} // namespace kucs
