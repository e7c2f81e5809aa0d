// kucs::cLITrTable: the translations of one locale, ASCII message keys mapped to Unicode
// texts in a fixed two-level hash of short lists (25 places by key length, 23 by two of the
// key's bytes), stored and loaded through the serializer interfaces.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tptrlist.h"
#include "kov_core/std/tptrvector.h"
#include "kov_core/ucs/cstring.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kucs {

class cLIMessage;

/// One translation: a message key and its text.
class cLITrItem {
public:
    cLITrItem(const kstd::cAsciiString& itemKey, const cString& itemText)
        : key(itemKey), text(itemText) {}

    kstd::cAsciiString key;
    cString text;
};

/// Maps keys to translations. Owns every place, list and item. A key lives in the list at
/// first-level place h1 = length mod 25 and second-level place h2 = (K[0] + K[length / 2])
/// mod 23 (0 for the empty key), the bytes taken unsigned; vectors are only as long as their
/// highest used place plus one, places are created on first use and dropped only by
/// clear(). Lists keep insertion order and adding never replaces, so for a key added twice
/// the first text wins. Lookup: two index operations and a walk of one short list.
/// Not copyable (the places are owned).
class cLITrTable {
public:
    /// Number of first-level places used by the hash (h1 < cH1Places).
    static constexpr unsigned int cH1Places = 25;
    /// Number of second-level places used by the hash (h2 < cH2Places).
    static constexpr unsigned int cH2Places = 23;

    /// Empty table.
    cLITrTable();
    cLITrTable(const cLITrTable&) = delete;
    cLITrTable& operator=(const cLITrTable&) = delete;
    /// Deletes every place, list and item.
    ~cLITrTable();

    /// Appends {key, text} to the key's list, creating the places it needs. An item with
    /// the same key is neither looked for nor replaced.
    void addTranslation(const kstd::cAsciiString& key, const cString& text);
    /// The first item added with exactly this key (byte-wise, same length); null if none.
    /// The item stays owned by the table and lives until clear() or destruction.
    [[nodiscard]] cLITrItem* hasTranslation(const kstd::cAsciiString& key) const;
    /// Looks up message.key(). Found: out is the item's text rendered with the message's
    /// values (the untranslated rendering when the message is not translatable). Not found:
    /// out is the untranslated rendering. Returns whether the key was found. Never fails.
    bool translation(const cLIMessage& message, cString& out) const;
    /// Deletes all places, lists and items.
    void clear();
    /// Exchanges the contents.
    void swap(cLITrTable& other) noexcept;

    /// Writes the table: a context "unknown" with, per first-level place, a bool (true for
    /// an unused place) and for a used one the label "Hash-Part" and a context "unknown"
    /// holding per second-level place a bool and for a used one the label "Hash" and the
    /// list context: per item the label "Translation" and a context of key and text.
    /// Serializer failures pass through.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Clears the table, then reads that shape; the places are taken as stored (not
    /// recomputed). The content replaces the table only when all was read: after a failure
    /// (which passes through) the table is empty.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

    /// Writes the places, the items and the collisions, then a summary of used and unused
    /// places, to the system's debug output, one debug message per line.
    void printStatistics() const;

    /// First-level place of key.
    [[nodiscard]] static unsigned int h1(const kstd::cAsciiString& key) noexcept;
    /// Second-level place of key.
    [[nodiscard]] static unsigned int h2(const kstd::cAsciiString& key) noexcept;

private:
    using tItemList = kstd::tPtrList<cLITrItem>;
    using tSecondLevel = kstd::tPtrVector<tItemList>;
    using tFirstLevel = kstd::tPtrVector<tSecondLevel>;

    tFirstLevel mFirstLevel;
};

} // namespace kucs
