// cVSHistory: the history of one module, its items in order, and what is computed from
// them: the module version, the earliest and latest time stamps and the counters.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cdatetime.h"
#include "kov_core/std/tlist.h"
#include "kvs/libkvs/cvsinfo.h"
#include "kvs/libkvs/cvsitem.h"
#include "kvs/libkvs/cvsversion.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// Owns its items (in the order added; references to them stay valid while items are
/// added). The version, times and counters are those of the last calcVersion(); before it
/// the version is empty and both times are the time of construction. Plain value, no
/// locking.
class cVSHistory {
public:
    /// Record flag: write and read the items under "Tags".
    static constexpr unsigned int cStoreTags = 0x02;
    /// Record flag: write and read the counters under "Info".
    static constexpr unsigned int cStoreInfo = 0x10;

    cVSHistory();

    /// Appends a copy of item and returns the stored copy.
    cVSItem& addItem(const cVSItem& item);

    /// Computes the version from scratch: the version, every item's version and closure
    /// and the counters are cleared, then the items are applied in order to the empty
    /// version; each R or S item closes the item it references. Calling it again gives the
    /// same result. Times become the earliest and the latest item stamp (unchanged without
    /// items). An inconsistency (a reference to no item, an R or S item without reference
    /// or with a target of the wrong type or already closed, an item the version cannot
    /// take) throws cRuntimeException locating the item ("Error in new item defined at
    /// line ..." or "Error in item with timestamp ...") with the specific failure linked
    /// behind it; items before it keep their versions and closures.
    const cVSVersion& calcVersion();

    [[nodiscard]] const cVSVersion& version() const noexcept { return mVersion; }
    [[nodiscard]] const kstd::cDateTime& startTime() const noexcept { return mStartTime; }
    [[nodiscard]] const kstd::cDateTime& latestTime() const noexcept { return mLatestTime; }
    [[nodiscard]] const cVSInfo& info() const noexcept { return mInfo; }
    [[nodiscard]] kstd::tList<cVSItem>& list() noexcept { return mItems; }
    [[nodiscard]] const kstd::tList<cVSItem>& list() const noexcept { return mItems; }

    /// The first item whose time stamp text is ts, or null. Linear search.
    [[nodiscard]] cVSItem* tryFindItemByTS(const kstd::cAsciiString& ts);

    /// Applies the items in order to an empty version until v is reached or passed, and
    /// returns that version (the empty version when v is never reached). items receives, at
    /// its end, every item of the history that equals none of the items applied before that
    /// point: the item that reached v and all after it (nothing when v is never reached).
    [[nodiscard]] cVSVersion diffToVersion(const cVSVersion& v, kstd::tList<cVSItem>& items) const;
    /// The greatest version reached while applying the items in order to an empty version
    /// that does not exceed v (the empty version when the first item exceeds it). items
    /// receives, at its end, the items applied to reach it.
    [[nodiscard]] cVSVersion getVersion(const cVSVersion& v, kstd::tList<cVSItem>& items) const;
    /// Gives every new item its own second: while a new item conflicts with a new item
    /// before it, its stamp moves one second on. Old items are untouched. Returns the number
    /// of new items.
    unsigned int assureUnambiguousness();

    /// Exchanges the item lists and the versions; times and counters stay.
    void swap(cVSHistory& other) noexcept;

    /// Writes the history record: with cStoreTags the label "Tags" and a context holding one
    /// context per item (cVSItem::store with the same flags), with cStoreInfo the label
    /// "Info" and a context with the counters. Returns s.
    ksa::cAbstractSerializer& store(ksa::cAbstractSerializer& s, unsigned int flags) const;
    /// Reads a history record written with the same flags; the items read are appended.
    /// Deserializer failures pass through (items read before stay).
    void load(ksa::cAbstractDeserializer& d, unsigned int flags);

private:
    kstd::tList<cVSItem> mItems;
    cVSVersion mVersion;
    kstd::cDateTime mStartTime;
    kstd::cDateTime mLatestTime;
    cVSInfo mInfo;
};
