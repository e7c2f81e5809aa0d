// cVMMPatchStream: fragment cutting with a byte budget (record sizes are fixed, so a record
// is written only when it fits) and fragment application in the three modes. Records are
// written and, when they have exactly the layout written here, read as bytes directly; any
// other fragment content goes through the binary deserializer.
#include "lib_vmm/core/cvmmpatchstream.h"

#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/cvmmexceptions.h"

#include <cassert>
#include <cstring>

namespace {

// Type ids of the binary serializer's items that the records use.
constexpr std::uint32_t kIdBlock = 1;
constexpr std::uint32_t kIdU32 = 4;
constexpr std::uint32_t kIdU64 = 6;
constexpr std::uint32_t kIdBool = 8;
constexpr std::uint32_t kIdAscii = 10;
constexpr std::uint32_t kIdContext = 12;
/// A typed 64-bit number: id and value.
constexpr std::uint32_t kNumberSize = 12;
/// A raw block without its bytes: id and length.
constexpr std::uint32_t kBlockHead = 8;

void putU32(char* p, std::uint32_t v) noexcept {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>(v >> (8 * i));
}

void putU64(char* p, std::uint64_t v) noexcept {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<char>(v >> (8 * i));
}

std::uint32_t getU32(const char* p) noexcept {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(p[i]);
    return v;
}

std::uint64_t getU64(const char* p) noexcept {
    return std::uint64_t{getU32(p + 4)} << 32 | getU32(p);
}

/// The records' names and the size of a record header of each: a context item with a
/// 32-bit length, its has-name flag and its name.
enum class eRecord { Unmap, UnmapAndMap, Map, Version, Other };
struct cRecordName {
    const char* text;
    std::uint32_t length;
};
constexpr cRecordName kNames[] = {{"unmap", 5}, {"unmap_and_map", 13}, {"map", 3}, {"sv", 2}};

constexpr std::uint32_t headerSize(eRecord r) noexcept {
    return 28 + kNames[static_cast<int>(r)].length;
}

} // namespace

/// Where a fragment's bytes go: appended to an array, written through a binary serializer,
/// or nowhere (a walk that only moves the stream on).
class cVMMPatchSink {
public:
    virtual void append(const char* data, std::uint32_t n) = 0;

protected:
    ~cVMMPatchSink() = default;
};

/// Appends records to a fragment in the binary serializer's encoding, byte for byte as its
/// newContext, store(std::uint64_t), storeBlock and context release write them.
class cVMMPatchRecordWriter {
public:
    /// A null sink takes nothing.
    explicit cVMMPatchRecordWriter(cVMMPatchSink* sink) noexcept : mpSink(sink) {}

    /// Starts a record whose items after the header take contentSize bytes.
    void begin(eRecord r, std::uint32_t contentSize) {
        if (!mpSink)
            return;
        const cRecordName& name = kNames[static_cast<int>(r)];
        char b[48];
        putU32(b, kIdContext);
        putU32(b + 4, kIdU32);
        putU32(b + 8, headerSize(r) + contentSize - 4); // counted from the length item
        putU32(b + 12, kIdBool);
        putU32(b + 16, 1);
        putU32(b + 20, kIdAscii);
        putU32(b + 24, name.length);
        std::memcpy(b + 28, name.text, name.length);
        mpSink->append(b, headerSize(r));
    }
    void number(std::uint64_t value) {
        if (!mpSink)
            return;
        char b[kNumberSize];
        putU32(b, kIdU64);
        putU64(b + 4, value);
        mpSink->append(b, kNumberSize);
    }
    /// The data go from where they are (page memory) straight to the sink.
    void block(const char* data, std::uint32_t size) {
        if (!mpSink)
            return;
        char b[kBlockHead];
        putU32(b, kIdBlock);
        putU32(b + 4, size);
        mpSink->append(b, kBlockHead);
        if (size != 0)
            mpSink->append(data, size);
    }
    /// A record of one number ("unmap") or two ("sv").
    void numbers(eRecord r, std::uint64_t first) {
        begin(r, kNumberSize);
        number(first);
    }
    void numbers(eRecord r, std::uint64_t first, std::uint64_t second) {
        begin(r, 2 * kNumberSize);
        number(first);
        number(second);
    }

private:
    cVMMPatchSink* mpSink;
};

namespace {

/// Writes the blocks of one page as "unmap_and_map"/"map" records while they fit into the
/// budget, cutting a block that does not fit whole; the resume address follows what is
/// written.
class cVMMPatchStreamHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    cVMMPatchStreamHandler(std::uint32_t& budget, std::uint32_t& resume, cVMMPatchRecordWriter& out,
                           bool fresh) noexcept
        : mBudget(budget), mResume(resume), mOut(out), mbFirst(fresh) {}

    bool handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                     char* data) override;

    [[nodiscard]] bool sawBlock() const noexcept { return mbSawBlock; }

private:
    std::uint32_t& mBudget;
    std::uint32_t& mResume;
    cVMMPatchRecordWriter& mOut;
    bool mbFirst;
    bool mbSawBlock = false;
};

bool cVMMPatchStreamHandler::handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                                         char* data) {
    mbSawBlock = true;
    const bool first = mbFirst;
    const std::uint32_t overhead =
        first ? cVMMPatchStream::cUnmapAndMapRecordOverhead : cVMMPatchStream::cMapRecordOverhead;
    bool cut = false;
    if (size >= mBudget || mBudget - size < cVMMPatchStream::cRecordReserve) {
        if (mBudget <= cVMMPatchStream::cRecordReserve)
            return false; // no data byte fits; the block comes first in the next fragment
        size = mBudget - cVMMPatchStream::cRecordReserve;
        cut = true;
    }
    if (address < page.getVAddr())
        cVMMExceptions::throwBlockBelowPage();
    const std::uint32_t offset = address - page.getVAddr();
    if (std::uint64_t{offset} + size > page.getMaxSize())
        cVMMExceptions::throwBlockPastPage(size, offset, page.getMaxSize());
    if (overhead + size > mBudget)
        return false;
    const eRecord record = first ? eRecord::UnmapAndMap : eRecord::Map;
    mOut.begin(record, overhead - headerSize(record) + size);
    mOut.number(address);
    mOut.block(data, size); // the run's bytes in page memory, from address on
    if (first)
        mOut.number(page.version64());
    mbFirst = false;
    mBudget -= overhead + size;
    mResume = address + size;
    return !cut;
}

static_assert(headerSize(eRecord::Unmap) + kNumberSize == cVMMPatchStream::cUnmapRecordSize);
static_assert(headerSize(eRecord::Version) + 2 * kNumberSize ==
              cVMMPatchStream::cVersionRecordSize);
static_assert(headerSize(eRecord::Map) + kNumberSize + kBlockHead ==
              cVMMPatchStream::cMapRecordOverhead);
static_assert(headerSize(eRecord::UnmapAndMap) + 2 * kNumberSize + kBlockHead ==
              cVMMPatchStream::cUnmapAndMapRecordOverhead);

/// Applies one record in the mode; the record's items as read (block: its bytes).
void applyRecord(cVMMPhysical& phys, eRecord record, std::uint64_t address, const char* data,
                 std::uint32_t size, std::uint64_t version, cVMMPatchStream::ApplyMode mode) {
    const bool pages = mode != cVMMPatchStream::amDataOnly;
    const auto at = static_cast<std::uint32_t>(address);
    switch (record) {
    case eRecord::Version:
        if (pages) {
            cVMMPage* const page = phys.hasPage(at);
            if (!page)
                cVMMExceptions::throwVersionMissingPage();
            if (mode == cVMMPatchStream::amMarkModified)
                page->setPageModified();
            else
                page->setVersion64(version);
        }
        break;
    case eRecord::UnmapAndMap:
    case eRecord::Map:
        if (pages && record == eRecord::UnmapAndMap)
            phys.replacePageWithBlock(at, size != 0 ? data : nullptr, size);
        else
            phys.setBlock(at, size != 0 ? data : nullptr, size);
        break;
    case eRecord::Unmap:
        if (pages)
            phys.unmapPage(at);
        break;
    case eRecord::Other:
        break;
    }
}

/// The record of a context name, Other for any other name.
eRecord recordNamed(const char* name, std::uint32_t length) noexcept {
    for (int r = 0; r < 4; ++r)
        if (kNames[r].length == length && std::memcmp(kNames[r].text, name, length) == 0)
            return static_cast<eRecord>(r);
    return eRecord::Other;
}

/// Reads the record at pos of the n bytes at p when it has exactly the layout the stream
/// writes (which every reader reads the same way); false, with nothing applied, otherwise.
/// On success pos is behind the record.
bool applyExactRecord(cVMMPhysical& phys, const char* p, std::uint32_t n, std::uint32_t& pos,
                      cVMMPatchStream::ApplyMode mode) {
    const std::uint32_t left = n - pos;
    const char* const r = p + pos;
    if (left < 28 || getU32(r) != kIdContext || getU32(r + 4) != kIdU32 ||
        getU32(r + 12) != kIdBool || getU32(r + 16) != 1 || getU32(r + 20) != kIdAscii)
        return false;
    const std::uint32_t length = getU32(r + 8);
    const std::uint32_t nameLength = getU32(r + 24);
    if (length > left - 4 || nameLength > 13 || 28 + nameLength > length + 4)
        return false;
    const eRecord record = recordNamed(r + 28, nameLength);
    if (record == eRecord::Other)
        return false;
    const char* item = r + 28 + nameLength;
    const char* const end = r + 4 + length;
    const auto number = [&](std::uint64_t& value) {
        if (end - item < static_cast<std::ptrdiff_t>(kNumberSize) || getU32(item) != kIdU64)
            return false;
        value = getU64(item + 4);
        item += kNumberSize;
        return true;
    };
    std::uint64_t address = 0;
    std::uint64_t version = 0;
    const char* data = nullptr;
    std::uint32_t size = 0;
    if (!number(address))
        return false;
    if (record == eRecord::Map || record == eRecord::UnmapAndMap) {
        if (end - item < static_cast<std::ptrdiff_t>(kBlockHead) || getU32(item) != kIdBlock)
            return false;
        size = getU32(item + 4);
        if (static_cast<std::uint64_t>(end - item) - kBlockHead < size)
            return false;
        data = item + kBlockHead;
        item = data + size;
    }
    if ((record == eRecord::UnmapAndMap || record == eRecord::Version) && !number(version))
        return false;
    if (item != end)
        return false; // more items than the stream writes
    applyRecord(phys, record, address, data, size, version, mode);
    pos = static_cast<std::uint32_t>(end - p);
    return true;
}

/// Applies the records of the fragment (whose bytes start at bytes) from offset on through
/// the binary deserializer.
void applyRecords(cVMMPhysical& phys, const cVMMPatchStream::tFragmentView& fragment,
                  const char* bytes, std::uint32_t offset, cVMMPatchStream::ApplyMode mode) {
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(fragment, offset)};
    bytes = bytes != nullptr ? bytes + offset : nullptr;
    const bool pages = mode != cVMMPatchStream::amDataOnly;
    while (!d.eoc()) {
        const kstd::cAsciiString name = d.getNextContextTypeName();
        ksa::cContext context(d.getContext(nullptr));
        const eRecord record = recordNamed(name.c_str(), name.length());
        std::uint64_t address = 0;
        std::uint64_t version = 0;
        unsigned int pos = 0;
        std::uint64_t size = 0;
        switch (record) {
        case eRecord::Version:
            if (!pages)
                break;
            d.load(address);
            if (mode == cVMMPatchStream::amApplyVersion)
                d.load(version);
            applyRecord(phys, record, address, nullptr, 0, version, mode);
            break;
        case eRecord::UnmapAndMap:
        case eRecord::Map:
            d.load(address);
            // The block is written from the fragment in place; closing the context passes
            // over it.
            d.getNextBlockInfo(pos, size);
            applyRecord(phys, record, address, bytes + pos,
                        static_cast<std::uint32_t>(size), // checked against the fragment
                        0, mode);
            break;
        case eRecord::Unmap:
            if (!pages)
                break;
            d.load(address);
            applyRecord(phys, record, address, nullptr, 0, 0, mode);
            break;
        case eRecord::Other:
            break;
        }
        context.release();
    }
}

} // namespace

cVMMPatchStream::cVMMPatchStream(cAbstractVM& buffer, const tVMMVersionList& list)
    : mpPhysical(&buffer.findPhysical()), mpList(&list), mPosition(list.begin()) {
    for (auto it = list.begin(); it != list.end(); ++it)
        ++miTotal;
}

unsigned int cVMMPatchStream::progress() const noexcept {
    if (miTotal == 0)
        return 100;
    return static_cast<unsigned int>(std::uint64_t{miDone} * 100 / miTotal);
}

cVMMPatchStream::PageResult cVMMPatchStream::writeBlocks(cVMMPatchRecordWriter& out, cVMMPage& page,
                                                         std::uint32_t& budget) {
    const bool fresh = miResume == 0;
    const std::uint32_t start = fresh ? page.getVAddr() : miResume;
    cVMMPatchStreamHandler handler(budget, miResume, out, fresh);
    const bool complete = page.foreachBlockInPageFast(handler, start);
    if (!complete)
        return PageResult::Stopped;
    if (fresh && !handler.sawBlock()) {
        if (cUnmapRecordSize > budget)
            return PageResult::Stopped;
        out.numbers(eRecord::Unmap, page.getVAddr());
        budget -= cUnmapRecordSize;
        return PageResult::SentAsUnmap;
    }
    return PageResult::Complete;
}

namespace {

class cArraySink final : public cVMMPatchSink {
public:
    explicit cArraySink(cVMMByteArray& out) noexcept : mOut(out) {}
    void append(const char* data, std::uint32_t n) override { mOut.append(data, n); }

private:
    cVMMByteArray& mOut;
};

class cSerializerSink final : public cVMMPatchSink {
public:
    explicit cSerializerSink(ksa::cSerializeBinary& out) noexcept : mOut(out) {}
    void append(const char* data, std::uint32_t n) override { mOut.storeEncoded(data, n); }

private:
    ksa::cSerializeBinary& mOut;
};

} // namespace

bool cVMMPatchStream::getNextFragment(cVMMByteArray& fragment, std::uint32_t maxSize) {
    if (maxSize <= cRecordReserve)
        cVMMExceptions::throwPatchBudgetTooSmall(maxSize);
    // The fragment's pool is kept and reused from call to call.
    fragment.setFitOnErase(false);
    fragment.truncate(0);
    cArraySink sink(fragment);
    return writeNext(&sink, maxSize);
}

bool cVMMPatchStream::getNextFragment(ksa::cSerializeBinary& out, std::uint32_t maxSize) {
    if (maxSize <= cRecordReserve)
        cVMMExceptions::throwPatchBudgetTooSmall(maxSize);
    cSerializerSink sink(out);
    return writeNext(&sink, maxSize);
}

bool cVMMPatchStream::skipNextFragment(std::uint32_t maxSize) {
    if (maxSize <= cRecordReserve)
        cVMMExceptions::throwPatchBudgetTooSmall(maxSize);
    return writeNext(nullptr, maxSize);
}

bool cVMMPatchStream::writeNext(cVMMPatchSink* sink, std::uint32_t maxSize) {
    cVMMPatchRecordWriter out(sink);
    std::uint32_t budget = maxSize;
    bool wrote = false;
    while (mPosition != mpList->end()) {
        const cVMMVersionPair& entry = *mPosition;
        if (!mbVersionPending) {
            cVMMPage* const page = mpPhysical->hasPage(entry.pageAddress());
            if (!page) {
                if (cUnmapRecordSize > budget)
                    return true;
                out.numbers(eRecord::Unmap, entry.pageAddress());
                budget -= cUnmapRecordSize;
            } else {
                const PageResult result = writeBlocks(out, *page, budget);
                if (result == PageResult::Stopped)
                    return true;
                mbVersionPending = result == PageResult::Complete;
            }
        }
        if (mbVersionPending) {
            if (cVersionRecordSize > budget)
                return true;
            out.numbers(eRecord::Version, entry.pageAddress(), entry.pageVersion());
            budget -= cVersionRecordSize;
            mbVersionPending = false;
        }
        ++mPosition;
        ++miDone;
        miResume = 0;
        wrote = true;
    }
    return wrote;
}

void cVMMPatchStream::applyFragment(cAbstractVM& buffer, const cVMMByteArray& fragment,
                                    ApplyMode mode) {
    applyFragment(buffer, tFragmentView(fragment, 0), mode);
}

void cVMMPatchStream::applyFragment(cAbstractVM& buffer, const tFragmentView& fragment,
                                    ApplyMode mode) {
    cVMMPhysical& phys = buffer.findPhysical();
    const std::uint32_t n = fragment.length();
    // The view's bytes lie in one piece in the array it looks at.
    const char* const bytes = n != 0 ? fragment.proxyProvideData(0, n) : nullptr;
    std::uint32_t pos = 0;
    while (pos < n && applyExactRecord(phys, bytes, n, pos, mode)) {
    }
    if (pos < n)
        applyRecords(phys, fragment, bytes, pos, mode);
}
