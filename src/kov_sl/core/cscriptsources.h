// ksl::cScriptSources: the script texts an interpreter parsed (the program and every
// included file) with their file names and include levels, found again from any view into
// them, and the file, line and column of a position in such a view.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tconstarrayref.h"

#include <cstdint>
#include <unordered_map>

namespace ksl {

/// Where a script error lies; an empty file name when the text has none, line and column
/// 0 when the position is unknown.
struct cSourceLocation {
    kstd::cAsciiString mFileName;
    unsigned int miLine = 0;
    unsigned int miColumn = 0;
};

/// Texts are known by the array that holds them, so a view into a part of a text (a
/// function body) finds the whole text's entry. Owns the names only; an entry must be
/// removed before its text goes.
class cScriptSources {
public:
    /// Default of the statement nesting limit: the block depth counter of the parser (one
    /// per statement level and one more per block) may reach 1,000.
    static constexpr unsigned int cDefaultMaxNesting = 1000;
    /// The include levels an include chain may reach (a file included by the program is
    /// level 1), counted across function bodies.
    static constexpr unsigned int cMaxIncludeLevel = 20;

    cScriptSources() = default;
    cScriptSources(const cScriptSources&) = delete;
    cScriptSources& operator=(const cScriptSources&) = delete;

    /// Enters the text that text views into under name; includeLevel is 0 for a program.
    void add(const kstd::tConstArrayRef<char>& text, const kstd::cAsciiString& name,
             unsigned int includeLevel);
    void remove(const kstd::tConstArrayRef<char>& text) noexcept;
    /// Forgets the texts and the bytes parsed.
    void clear() noexcept {
        mEntries.clear();
        miParsedBytes = 0;
    }

    /// Counts bytes more of parsed script text; false, counting nothing, when all text
    /// parsed since clear() would pass limit (0: no limit).
    [[nodiscard]] bool addParsed(std::uint64_t bytes, std::uint64_t limit) noexcept {
        if (limit != 0 && (bytes > limit || miParsedBytes > limit - bytes))
            return false;
        miParsedBytes += bytes;
        return true;
    }
    /// The script text parsed since clear(), every include counted each time.
    [[nodiscard]] std::uint64_t parsedBytes() const noexcept { return miParsedBytes; }

    /// The file name of the text view looks into; empty when it has none.
    [[nodiscard]] kstd::cAsciiString fileName(const kstd::tConstArrayRef<char>& view) const;
    /// The include level of the text view looks into; 0 for a text not entered.
    [[nodiscard]] unsigned int includeLevel(const kstd::tConstArrayRef<char>& view) const;
    /// File, line and column of position pos of view, counted in the whole text.
    [[nodiscard]] cSourceLocation locate(const kstd::tConstArrayRef<char>& view,
                                         unsigned int pos) const;

    /// Line (1 + the line feeds before it) and column (1 for the first byte of a line) of
    /// position pos of view, counted from the start of the whole text it views into.
    /// Cost: O(offset of the view + pos).
    static void lineAndColumn(const kstd::tConstArrayRef<char>& view, unsigned int pos,
                              unsigned int& line, unsigned int& column);

    /// The statement nesting limit: the parser's block depth counter may not exceed it
    /// (syntax error 135). Default cDefaultMaxNesting; 0 means the default.
    [[nodiscard]] unsigned int maxNesting() const noexcept { return miMaxNesting; }
    void setMaxNesting(unsigned int levels) noexcept {
        miMaxNesting = levels == 0 ? cDefaultMaxNesting : levels;
    }

private:
    struct cEntry {
        kstd::cAsciiString mName;
        unsigned int miIncludeLevel = 0;
    };

    [[nodiscard]] static const void* keyOf(const kstd::tConstArrayRef<char>& view) noexcept;
    [[nodiscard]] const cEntry* find(const kstd::tConstArrayRef<char>& view) const;

    std::unordered_map<const void*, cEntry> mEntries;
    unsigned int miMaxNesting = cDefaultMaxNesting;
    std::uint64_t miParsedBytes = 0;
};

} // namespace ksl
