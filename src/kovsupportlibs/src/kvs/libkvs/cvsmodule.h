// cVSModule: one versioned module (name, description, authors, history, dependencies),
// read from a version file or an embedded history, written back as text, stored as a
// record, and summed up with its dependencies into a prerequisite version.
#pragma once

#include "kov_core/std/tarrayref.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tptrvector.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsauthor.h"
#include "kvs/libkvs/cvsdependency.h"
#include "kvs/libkvs/cvshistory.h"
#include "kvs/libkvs/cvsversion.h"

#include <cstdint>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

class cVSAbstractDependencyHandler;

/// A module. Owns its history, authors, dependencies (and through them the modules they
/// resolve to), name and description. Plain value: copies are deep. Not locked.
class cVSModule {
public:
    /// Start marker of a history embedded in another file.
    static constexpr const char* cEmbeddedStart = "$KVS$";
    /// End marker of a history embedded in another file.
    static constexpr const char* cEmbeddedEnd = "$$KVS$$";

    /// Empty history, no authors or dependencies, empty name and description, writable.
    cVSModule() = default;

    /// Exchanges history (items and version), dependencies, description, authors, name and
    /// read-only flag.
    void swap(cVSModule& other) noexcept;

    [[nodiscard]] cVSHistory& history() noexcept { return mHistory; }
    [[nodiscard]] const cVSHistory& history() const noexcept { return mHistory; }
    [[nodiscard]] kstd::tList<cVSAuthor>& authors() noexcept { return mAuthors; }
    [[nodiscard]] const kstd::tList<cVSAuthor>& authors() const noexcept { return mAuthors; }
    [[nodiscard]] kstd::tList<cVSDependency>& dependencies() noexcept { return mDependencies; }
    [[nodiscard]] const kstd::tList<cVSDependency>& dependencies() const noexcept {
        return mDependencies;
    }
    [[nodiscard]] kucs::cString& name() noexcept { return mName; }
    [[nodiscard]] const kucs::cString& name() const noexcept { return mName; }
    /// The description, one entry per line.
    [[nodiscard]] kstd::tList<kucs::cString>& description() noexcept { return mDescription; }
    [[nodiscard]] const kstd::tList<kucs::cString>& description() const noexcept {
        return mDescription;
    }
    /// True for a module read from a history embedded in another file (not writable back).
    [[nodiscard]] bool isReadOnly() const noexcept { return mReadOnly; }
    void setReadOnly(bool readOnly) noexcept { mReadOnly = readOnly; }

    /// Appends a description line, taking over line's contents (line is left empty).
    void addDescriptionSwap(kucs::cString& line);

    /// Longest version or source file read, in bytes (64 MiB); a longer one fails with the
    /// file layer's "File ... is larger than ... bytes!".
    static constexpr std::uint64_t cFileLimit = 64u << 20;

    /// Replaces this module by the one read from the file at path: when the file holds
    /// cEmbeddedStart and, after it, cEmbeddedEnd, the text from the start marker up to the
    /// end marker is read and the module is read-only; otherwise the whole file is read and
    /// the module is writable. File and version-text failures pass through; the module is
    /// unchanged then.
    void fromSourceFile(const kucs::cString& path);
    /// Appends the module as version-file text (cVSParser::writeModule).
    void storeSourceFile(kstd::tArrayRef<char>& out) const;

    /// Resolves every unresolved dependency, in order: the dependency's file path is its
    /// file name taken relative to the folder of path (the file this module was read from);
    /// a line "Try to find a handler for dependency: <file path>" goes to the debug output,
    /// then every handler is asked in order. A handler that refuses the file throws "Type of
    /// dependency ("<file path>") is not supported yet!". Dependencies resolved before a
    /// failure stay resolved; calling again works only on what is still open.
    void resolveDependencies(const kucs::cString& path,
                             kstd::tPtrVector<cVSAbstractDependencyHandler>& handlers);

    /// The sum over the dependencies, in order, of each dependency module's version shifted
    /// right by the dependency's level, and of its own prerequisite version shifted right
    /// by the level plus 1. Runs calcVersion() on every dependency module's history, so it
    /// throws what that throws; calling it again gives the same result.
    [[nodiscard]] cVSVersion calcPrerequisiteVersion();

    /// Writes the module record: "Meta" (name, description), "History" (items with time
    /// stamps and long descriptions), "Authors" and "Dependencies" (each resolved
    /// dependency with its module record). An unresolved dependency throws "Unable to store
    /// unresolved dependency!" and leaves the record incomplete.
    void store(ksa::cAbstractSerializer& s) const;
    /// Reads a module record: name, description, authors and dependencies replace this
    /// module's, the history items are appended. Deserializer failures and "Unable to load
    /// unresolved dependency!" pass through.
    void load(ksa::cAbstractDeserializer& d);
    /// load() from the record in the file at path (at most cFileLimit bytes), as kovvsh
    /// writes it. File and record failures pass through.
    void loadRecordFile(const kucs::cString& path);
    /// The version as the about box and the programs' "--version" show it:
    /// "<history version>-<prerequisite version>". Throws what calcVersion() and
    /// calcPrerequisiteVersion() throw.
    [[nodiscard]] kstd::cAsciiString versionText();

private:
    cVSHistory mHistory;
    kstd::tList<cVSAuthor> mAuthors;
    kstd::tList<cVSDependency> mDependencies;
    kucs::cString mName;
    kstd::tList<kucs::cString> mDescription;
    bool mReadOnly = false;
};
