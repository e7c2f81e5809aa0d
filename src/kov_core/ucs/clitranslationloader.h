// kucs::cLITranslationLoader: reads translation patch files, plain lists of quoted
// "key" = "text" entries, straight into a translation table.
#pragma once

#include "kov_core/ucs/clifilerules.h"

namespace kucs {

class cLITrTable;
class cString;

/// The two static operations that read a patch file; no state. A patch file is UTF-8 text
/// holding entries of the form "key" = "text" (separators CR, LF, blank, tab and ";"
/// allowed between the parts; a backslash in a quoted string takes the next character
/// literally) and "//" comments up to the line end; other tokens are skipped.
class cLITranslationLoader {
public:
    cLITranslationLoader() = delete;

    /// Adds every entry of the file at path to table in file order; keys already in the
    /// table keep their text. Key characters above 127 become "?". A malformed entry throws
    /// cTextParseException (format "tr", path, the line counted from 0, column 0) with
    /// "\" expected!" or "\"=\" expected!"; file-system and UTF-8 decode errors pass
    /// through. The entries added before a failure stay. A file that is not regular or
    /// larger than the size cap of rules throws cRuntimeException before anything is added.
    static void patchFromFile(const cString& path, cLITrTable& table,
                              const cLIFileRules& rules = cLIFileRules());
    /// Clears table, then patchFromFile.
    static void loadFile(const cString& path, cLITrTable& table,
                         const cLIFileRules& rules = cLIFileRules());
};

} // namespace kucs
