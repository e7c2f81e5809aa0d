// Throw functions of the XML-Config extension: parse errors of the reader, bad value texts
// and byte blocks, and what the writer cannot put into an XML document.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kstd {
class cAbstractException;
class cAsciiString;
class cRuntimeException;
} // namespace kstd
namespace kucs {
class cString;
}

/// Static throw functions of the XML writer and reader; none returns (parseFailed only
/// builds). Rows are counted from
/// 1; the parser reports no column, so columns are 0. file is the document's file name,
/// empty when the document was handed over as bytes.
class cXMLExceptions {
public:
    /// kstd::cTextParseException "Syntax error in XML document line <row>:<col>" (source
    /// "XML", the file) linking kstd::cRuntimeException "Error ("<parserText>")!".
    [[noreturn]] static void throwSyntaxError(const char* parserText, const kucs::cString& file,
                                              unsigned int row, unsigned int column);
    /// kstd::cTextParseException "Element "<element>" in XML document line <row> has more
    /// than <limit> attributes!" (source "XML", the file, the row, column 0).
    [[noreturn]] static void throwTooManyAttributes(const char* element, unsigned int limit,
                                                    const kucs::cString& file, unsigned int row);
    /// kstd::cRuntimeException: the document holds no root element.
    [[noreturn]] static void throwNoRootElement();
    /// Where an element that was being read stands: its name (the type) and row.
    struct cElementPlace {
        const char* type;
        unsigned int row;
    };
    /// Builds kstd::cRuntimeException "Error parsing xml data!" linking, for each of the n
    /// places (outermost first), a kstd::cTextParseException "Unable to read type
    /// "<type>"!" (source "XML", the file, the row, column 0), and then cause with its
    /// chain. The chain of cause moves over; only cause itself is copied. The caller throws
    /// it (where the fewest frames with cleanups are left to unwind).
    [[nodiscard]] static kstd::cRuntimeException parseFailed(kstd::cAbstractException&& cause,
                                                             const cElementPlace* places,
                                                             std::size_t n,
                                                             const kucs::cString& file);
    /// Appends to e's chain where the element a failed read concerns stands: a
    /// kstd::cTextParseException "Found in line <row> of "<file>"!" (or "... of the XML
    /// document!" without a file; source "XML", the file, the row, column 0). e keeps its
    /// type and message, so callers catching it by type still do.
    static void linkPlace(kstd::cAbstractException& e, const kucs::cString& file, unsigned int row);
    /// kstd::cRuntimeException "Value expected!": the element has no text.
    [[noreturn]] static void throwValueExpected();
    /// kstd::cRuntimeException "A single text expected!": the first child is no text.
    [[noreturn]] static void throwSingleTextExpected();
    /// kstd::cRuntimeException "Invalid character <text>!": no leading "#".
    [[noreturn]] static void throwInvalidCharacter(const kstd::cAsciiString& text);
    /// kstd::cRuntimeException "Invalid hex data!".
    [[noreturn]] static void throwInvalidHexData();
    /// kstd::cRuntimeException "Size of hex data is inconsistent!": more bytes than Size.
    [[noreturn]] static void throwHexSizeInconsistent();
    /// kstd::cRuntimeException: fewer bytes than Size.
    [[noreturn]] static void throwHexDataMissing(std::uint64_t readBytes,
                                                 std::uint64_t expectedBytes);
    /// kstd::cRuntimeException: a value holds a character XML 1.0 cannot carry.
    [[noreturn]] static void throwUnwritableCharacter(std::uint32_t codePoint);
    /// kstd::cRuntimeException: a root name or context type that cannot be an element name.
    [[noreturn]] static void throwInvalidElementName(const char* what,
                                                     const kstd::cAsciiString& name);
};
