// ksa::cVSASharedString: an 8-bit string held by several value-tree elements at once, so that
// the many equal label names and context types of a big tree are stored once.
#pragma once

#include "kov_core/std/casciistring.h"

namespace ksa {

/// Handle to a heap string with a plain count of its handles (one thread). Copies share the
/// string; a change through one handle never shows through another. The string is built as
/// a cAsciiString of the same text would be, so its pool and grow step are the same.
/// References from text() stay valid until the handle changes or goes.
class cVSASharedString {
public:
    /// A new string: text up to its 0 byte (not null).
    explicit cVSASharedString(const char* text);
    /// A new string: a copy of text.
    explicit cVSASharedString(const kstd::cAsciiString& text);
    /// Shares other's string.
    cVSASharedString(const cVSASharedString& other) noexcept;
    /// Shares other's string, giving up its own.
    cVSASharedString& operator=(const cVSASharedString& other) noexcept;
    /// Deletes the string when no other handle holds it.
    ~cVSASharedString();
    void swap(cVSASharedString& other) noexcept;

    [[nodiscard]] const kstd::cAsciiString& text() const noexcept { return mpBlock->text; }
    /// Whether other holds the same string (not only an equal text).
    [[nodiscard]] bool sharesWith(const cVSASharedString& other) const noexcept {
        return mpBlock == other.mpBlock;
    }
    /// Replaces the text: in place when the string is not shared, else in a new string.
    /// Strong guarantee.
    void setText(const kstd::cAsciiString& text);
    /// Exchanges the text with other without copying it, after taking a copy of its own
    /// when the string is shared (a failure of that copy throws and changes nothing).
    void swapText(kstd::cAsciiString& other);

private:
    struct cBlock {
        kstd::cAsciiString text;
        unsigned int refs;
    };

    void release() noexcept;

    cBlock* mpBlock; // never null
};

} // namespace ksa
