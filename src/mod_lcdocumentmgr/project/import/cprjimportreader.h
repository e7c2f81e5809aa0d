// kdoc::cPrjImportReader: what project import reads of a project file, for both encodings:
// the document information, the archive check, the list of records, one buffer or script
// object record found by name, and the safe location of the project's document script.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <vector>

namespace kstd {
class cAbstractException;
}
namespace ksa {
class cAbstractDeserializer;
}

namespace kdoc {

/// The DocumentInfo record of a project.
struct cPrjDocumentInfo {
    kucs::cString description;
    kucs::cString script;
    /// The ExportFlags blob, empty when the record has none.
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> exportFlags{0};
    /// "boLockDocument" of the blob.
    bool lockDocument = false;
};

/// A top-level record the import runs a step for, in file order.
struct cPrjImportRecord {
    enum class Kind { Buffer, KSLObject };
    Kind kind;
    kstd::cAsciiString name;
};

/// The head of a Buffer record.
struct cPrjBufferHead {
    kstd::cAsciiString mode;
    /// "physical" when the record has no "Type".
    kstd::cAsciiString type;
};

/// Stateless readers over a deserializer positioned at the top level. Every search walks the
/// top-level records once, from the start, opening and releasing each record's context, so
/// it ends on any input: a top-level label that is not followed by a context, or an item
/// that is not a label, fails with the reader's error. Cost: O(top-level records) per call
/// (a released context is skipped, not read).
class cPrjImportReader {
public:
    using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Reads the DocumentInfo record: "Description" and "Script" required, "ExportFlags"
    /// optional. Reader errors pass (label not found, type mismatch for another context
    /// type name than "Info").
    [[nodiscard]] static cPrjDocumentInfo readDocumentInfo(ksa::cAbstractDeserializer& d);
    /// Only the description of the DocumentInfo record.
    [[nodiscard]] static kucs::cString readDescription(ksa::cAbstractDeserializer& d);
    /// Throws what failure, met while reading the records of the project file file, says
    /// about the file: that it is no project file (it does not start with the document
    /// information), that it ends early (at its size), or that it is damaged and why. The
    /// failure itself goes to the debug output only: a damaged file is no fault of the
    /// program.
    [[noreturn]] static void explainReadFailure(const kucs::cString& file,
                                                const kstd::cAbstractException& failure);
    /// The bool of option name at the top level of an ExportFlags blob; false when the blob
    /// is empty or lacks it. A malformed blob fails with the reader's error.
    [[nodiscard]] static bool exportFlag(const tBytes& flags, const char* name);
    /// Throws "Archived projects not supported yet!" when a top-level label "Archive" exists.
    static void checkNotArchived(ksa::cAbstractDeserializer& d);
    /// The Buffer and KSLObject records in file order (a record's name: its "Name", or the
    /// first label inside a KSLObject record). Rewinds first.
    [[nodiscard]] static std::vector<cPrjImportRecord> scanRecords(ksa::cAbstractDeserializer& d);
    /// Rewinds and finds the first Buffer record named name; true with head filled and the
    /// reader just before that record's context, false (at the end) when there is none.
    static bool findBufferRecord(ksa::cAbstractDeserializer& d, const kstd::cAsciiString& name,
                                 cPrjBufferHead& head);
    /// With the reader before a Buffer record's context (findBufferRecord): the number of
    /// Page or Fragment entries, counted from the first of them to the end of the record.
    /// The reader is left before the record's context again.
    [[nodiscard]] static std::uint32_t countEntries(ksa::cAbstractDeserializer& d);
    /// Rewinds and finds the first KSLObject record whose first label is name; true with
    /// the reader before that record's context, false (at the end) when there is none.
    static bool findObjectRecord(ksa::cAbstractDeserializer& d, const kstd::cAsciiString& name);

    /// The document script of a project: script cut before its first "db/" (case-sensitive),
    /// the rest from behind that "db/" taken relative to the database root dbRoot. A script
    /// without "db/" is taken relative to dbRoot as it stands. The canonical result must lie
    /// below the canonical root: an absolute remainder or one that climbs out fails with
    /// "Project script ... resolves to ..., which is not below the database root ...!".
    /// Returns the absolute path (the canonical one); the caller's folder is its folder.
    [[nodiscard]] static kucs::cString resolveScript(const kucs::cString& script,
                                                     const kucs::cString& dbRoot);
    /// name when it is absolute, else folder, "/" and name.
    [[nodiscard]] static kucs::cString absoluteIn(const kucs::cString& name,
                                                  const kucs::cString& folder);
    /// Whether the canonical form of path lies strictly below the canonical folder.
    /// How a project in folder names the file path: relative to folder where it lies below
    /// it, else path as it stands.
    [[nodiscard]] static kucs::cString nameIn(const kucs::cString& path,
                                              const kucs::cString& folder);
    [[nodiscard]] static bool isBelow(const kucs::cString& path, const kucs::cString& folder);
};

} // namespace kdoc
