// cVMMPatchStream: fragment cutting with a byte budget (record sizes are fixed, so a record
// is written only when it fits) and fragment application in the three modes.
#include "lib_vmm/core/cvmmpatchstream.h"

#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/cvmmexceptions.h"

#include <cassert>

namespace {

void writeAddressRecord(ksa::cSerializeBinary& s, const char* name, std::uint32_t address) {
    ksa::cContext context(s.newContext(name));
    s.store(std::uint64_t{address});
    context.release();
}

/// Writes the blocks of one page as "unmap_and_map"/"map" records while they fit into the
/// budget, cutting a block that does not fit whole; the resume address follows what is
/// written.
class cVMMPatchStreamHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    cVMMPatchStreamHandler(std::uint32_t& budget, std::uint32_t& resume, ksa::cSerializeBinary& s,
                           bool fresh) noexcept
        : mBudget(budget), mResume(resume), mSerializer(s), mbFirst(fresh) {}

    bool handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                     char* data) override;

    [[nodiscard]] bool sawBlock() const noexcept { return mbSawBlock; }

private:
    std::uint32_t& mBudget;
    std::uint32_t& mResume;
    ksa::cSerializeBinary& mSerializer;
    bool mbFirst;
    bool mbSawBlock = false;
};

bool cVMMPatchStreamHandler::handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                                         char* data) {
    (void)data;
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
    ksa::cContext context(mSerializer.newContext(first ? "unmap_and_map" : "map"));
    mSerializer.store(std::uint64_t{address});
    mSerializer.storeBlock(page.getPageBuffer() + offset, size);
    if (first)
        mSerializer.store(page.version64());
    context.release();
    mbFirst = false;
    mBudget -= overhead + size;
    mResume = address + size;
    return !cut;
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

cVMMPatchStream::PageResult cVMMPatchStream::writeBlocks(ksa::cSerializeBinary& s, cVMMPage& page,
                                                         std::uint32_t& budget) {
    const bool fresh = miResume == 0;
    const std::uint32_t start = fresh ? page.getVAddr() : miResume;
    cVMMPatchStreamHandler handler(budget, miResume, s, fresh);
    const bool complete = page.foreachBlockInPageFast(handler, start);
    if (!complete)
        return PageResult::Stopped;
    if (fresh && !handler.sawBlock()) {
        if (cUnmapRecordSize > budget)
            return PageResult::Stopped;
        writeAddressRecord(s, "unmap", page.getVAddr());
        budget -= cUnmapRecordSize;
        return PageResult::SentAsUnmap;
    }
    return PageResult::Complete;
}

bool cVMMPatchStream::getNextFragment(cVMMByteArray& fragment, std::uint32_t maxSize) {
    if (maxSize <= cRecordReserve)
        cVMMExceptions::throwPatchBudgetTooSmall(maxSize);
    // Written in place: the fragment's memory is reused from call to call.
    fragment.truncate(0);
    ksa::cSerializeBinary s{ksa::cSerializeBinary::tByteRef(fragment, 0)};
    std::uint32_t budget = maxSize;
    const auto handOver = [&] {
        static_cast<void>(s.data()); // cuts the fragment to what was written
        return true;
    };
    while (mPosition != mpList->end()) {
        const cVMMVersionPair& entry = *mPosition;
        if (!mbVersionPending) {
            cVMMPage* const page = mpPhysical->hasPage(entry.pageAddress());
            if (!page) {
                if (cUnmapRecordSize > budget)
                    return handOver();
                writeAddressRecord(s, "unmap", entry.pageAddress());
                budget -= cUnmapRecordSize;
            } else {
                const PageResult result = writeBlocks(s, *page, budget);
                if (result == PageResult::Stopped)
                    return handOver();
                mbVersionPending = result == PageResult::Complete;
            }
        }
        if (mbVersionPending) {
            if (cVersionRecordSize > budget)
                return handOver();
            ksa::cContext context(s.newContext("sv"));
            s.store(std::uint64_t{entry.pageAddress()});
            s.store(entry.pageVersion());
            context.release();
            budget -= cVersionRecordSize;
            mbVersionPending = false;
        }
        ++mPosition;
        ++miDone;
        miResume = 0;
    }
    static_cast<void>(s.data());
    return fragment.length() != 0;
}

void cVMMPatchStream::applyFragment(cAbstractVM& buffer, const cVMMByteArray& fragment,
                                    ApplyMode mode) {
    cVMMPhysical& phys = buffer.findPhysical();
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(fragment, 0)};
    const bool pages = mode != amDataOnly;
    while (!d.eoc()) {
        const kstd::cAsciiString name = d.getNextContextTypeName();
        ksa::cContext context(d.getContext(nullptr));
        std::uint64_t address = 0;
        if (name == "sv") {
            if (pages) {
                d.load(address);
                std::uint64_t version = 0;
                if (mode == amApplyVersion)
                    d.load(version);
                cVMMPage* const page = phys.hasPage(static_cast<std::uint32_t>(address));
                if (!page)
                    cVMMExceptions::throwVersionMissingPage();
                if (mode == amMarkModified)
                    page->setPageModified();
                else
                    page->setVersion64(version);
            }
        } else if (name == "unmap_and_map" || name == "map") {
            d.load(address);
            // The block is written from the fragment in place; closing the context passes
            // over it.
            unsigned int pos = 0;
            std::uint64_t size = 0;
            d.getNextBlockInfo(pos, size);
            const auto at = static_cast<std::uint32_t>(address);
            if (pages && name == "unmap_and_map")
                if (cVMMPage* const page = phys.hasPage(at))
                    page->setUnmappedAll();
            const auto n = static_cast<std::uint32_t>(size); // checked against the fragment
            phys.setBlock(at, n != 0 ? fragment.data() + pos : nullptr, n);
        } else if (name == "unmap") {
            if (pages) {
                d.load(address);
                phys.unmapPage(static_cast<std::uint32_t>(address));
            }
        }
        context.release();
    }
}
