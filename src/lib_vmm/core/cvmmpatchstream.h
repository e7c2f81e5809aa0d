// cVMMPatchStream: cuts the pages of a version list into patch fragments of bounded size,
// the format by which a copy of a buffer elsewhere (device, project file) is brought up to
// date, and applies such fragments to a buffer.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tlist.h"
#include "lib_vmm/cabstractvm.h"
#include "lib_vmm/core/cvmmversion.h"

#include <cstdint>

class cVMMPatchRecordWriter;
class cVMMPatchSink;
namespace ksa {
class cSerializeBinary;
}

/// A fragment is a sequence of binary-serializer contexts named by their record: "unmap"
/// (page address), "unmap_and_map" (address, raw block, page version), "map" (address, raw
/// block), "sv" (page address, version from the list); addresses and versions as unsigned
/// 64-bit values. Per page: "unmap_and_map", "map"s ascending, "sv"; or one "unmap".
/// Works on the physical buffer behind the buffer given (physical addresses). Does not own
/// the buffer or the list; both must outlive the stream, and the list must not change
/// while the stream is used. Copies continue independently from the same point.
class cVMMPatchStream {
public:
    /// How applyFragment treats unmap and version records.
    enum ApplyMode : std::int32_t { amApplyVersion = 0, amDataOnly = 1, amMarkModified = 2 };
    /// A fragment where it lies, inside a larger message.
    using tFragmentView = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;

    /// Size in bytes of the records, n data bytes.
    static constexpr std::uint32_t cUnmapRecordSize = 45;
    static constexpr std::uint32_t cVersionRecordSize = 54;
    static constexpr std::uint32_t cMapRecordOverhead = 51;
    static constexpr std::uint32_t cUnmapAndMapRecordOverhead = 73;
    /// What a block keeps free of a budget for its record's own bytes.
    static constexpr std::uint32_t cRecordReserve = 100;

    /// A stream over the pages of list, read from buffer's physical buffer.
    cVMMPatchStream(cAbstractVM& buffer, const tVMMVersionList& list);

    /// Replaces fragment with the next records, at most maxSize bytes. True when it wrote a
    /// record or stopped for the budget; false with an empty fragment when nothing was left.
    /// A maxSize of 100 or less can carry no data byte and is refused with a
    /// kstd::cRuntimeException (nothing changes). The buffer is read now. The fragment's
    /// pool is kept for the next call (its fit-on-erase flag is turned off).
    bool getNextFragment(cVMMByteArray& fragment, std::uint32_t maxSize);
    /// The same records written through out at its position (as encoded items, the content
    /// of a block begun with out.beginBlock): the page bytes go from page memory straight
    /// into the message, without a fragment of their own.
    bool getNextFragment(ksa::cSerializeBinary& out, std::uint32_t maxSize);
    /// Moves on exactly as getNextFragment would, writing nothing; with a copy of the stream
    /// it tells the progress and result of the next fragment before it is written.
    bool skipNextFragment(std::uint32_t maxSize);
    /// 100 for an empty list, else finished entries * 100 / entries.
    [[nodiscard]] unsigned int progress() const noexcept;

    /// Applies the records of fragment to buffer's physical buffer, in order; records of
    /// another name and unread values are skipped. A malformed fragment fails with the
    /// deserializer's errors, a write outside the space with the buffer's, an "sv" for a
    /// missing page (not in amDataOnly) with kstd::cRuntimeException; records before the
    /// failure stay applied.
    static void applyFragment(cAbstractVM& buffer, const cVMMByteArray& fragment, ApplyMode mode);
    /// The same for a fragment inside a message, read where it lies.
    static void applyFragment(cAbstractVM& buffer, const tFragmentView& fragment, ApplyMode mode);
    /// Prints the fragment's records on the debug output. Defined with the debug output
    /// (cvmmdebug.cpp).
    static void dbgShowPatch(const cVMMByteArray& fragment);

private:
    enum class PageResult { Stopped, Complete, SentAsUnmap };
    /// getNextFragment into sink (null: nowhere).
    bool writeNext(cVMMPatchSink* sink, std::uint32_t maxSize);
    PageResult writeBlocks(cVMMPatchRecordWriter& out, cVMMPage& page, std::uint32_t& budget);

    cVMMPhysical* mpPhysical;
    const tVMMVersionList* mpList;
    tVMMVersionList::const_iterator mPosition;
    std::uint32_t miResume = 0;
    bool mbVersionPending = false;
    unsigned int miTotal = 0;
    unsigned int miDone = 0;
};
