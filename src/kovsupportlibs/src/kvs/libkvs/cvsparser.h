// cVSParser: reads version-file text (module section, dependency section, history section)
// into a module, and writes a module back as text in the canonical layout.
#pragma once

#include "kov_core/std/tarrayref.h"
#include "kov_core/std/tconstarrayref.h"

namespace kucs {
class cString;
}

class cVSModule;

/// Stateless; both operations are static.
///
/// Text: bytes; names, descriptions, flags and file names are UTF-8, the rest ASCII. Lines
/// end at LF or CR; spaces separate words; a tab is an ordinary character except at the
/// start of a history line, where it is an error. The keywords "MODULE:", "DEPENDENCIES:"
/// and "HISTORY:" are whole words compared upper-cased; each starts its section's reader
/// on the rest of the text, and the history section runs to the end of the text. A text
/// without keyword is all history.
class cVSParser {
public:
    cVSParser() = delete;

    /// Reads text into module: a module section replaces its name and appends description
    /// lines, a dependency section appends dependencies, a history section appends items
    /// (their source information set to sourceName and their line). Neither computes the
    /// version nor resolves dependencies. The first fault throws cRuntimeException with the
    /// message and line of the fault (or the item-text and UTF-8 failures); what was read
    /// before it stays in module.
    ///
    /// The text is walked word by word: a keyword anywhere starts its reader there, also
    /// inside a name or description. Behind the first history keyword (whose reader reads to
    /// the end) only "MODULE:" still does, and a dependency keyword inside a dependency
    /// section does not start it again: those readers would read the same lines a second
    /// time and append their items and dependencies twice.
    static void fromFile(const kstd::tConstArrayRef<char>& text, cVSModule& module,
                         const kucs::cString& sourceName);
    /// Appends the module's text in the canonical layout to out: "Module: " and the name
    /// ("PleaseSpecifyTheNameOfModule" when empty) with its description block, an empty
    /// line, "Dependencies:" with one "  *" entry per dependency, an empty line, "History:"
    /// with one line per item (two spaces per level; the letter alone for items with the
    /// revert flag, else the item text; flags in brackets; the name) and its description
    /// block. Line ends are LF.
    static void writeModule(const cVSModule& module, kstd::tArrayRef<char>& out);
};
