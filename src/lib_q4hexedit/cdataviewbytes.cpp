// The bytes of one paint of the hex view, copied page by page out of the buffer.
#include "lib_q4hexedit/cdataviewbytes.h"

#include "lib_q4hexedit/cdataviewstate.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <algorithm>
#include <cstring>

/// Copies the part of each page the walk meets that lies in the run; stops at the first page
/// behind it. Pages come with physical addresses: offset is the physical address of the
/// buffer's address 0 (the start of a window in its physical buffer).
class cDataViewBytes::cPageCopy : public cAbstractVMMHandler {
public:
    cPageCopy(cAbstractVM& buffer, std::uint64_t offset, std::uint32_t first, std::uint32_t count,
              std::uint8_t* bytes, std::uint8_t* mapped) noexcept
        : mBuffer(buffer), miOffset(offset), miStart(offset + first), miEnd(offset + first + count),
          mpBytes(bytes), mpMapped(mapped) {}

    bool handlePage(cVMMPage& page) override {
        const std::uint64_t pageStart = page.getVAddr();
        if (pageStart >= miEnd)
            return false;
        const std::uint64_t lo = std::max(pageStart, miStart);
        const std::uint64_t hi = std::min(pageStart + page.getMaxSize(), miEnd);
        // A page without memory holds no mapped byte.
        if (lo >= hi || !page.isPhysical())
            return true;
        const auto n = static_cast<std::uint32_t>(hi - lo);
        const auto at = static_cast<std::size_t>(lo - miStart);
        cVMMBlockRef ref;
        mBuffer.getData(ref, static_cast<std::uint32_t>(lo - miOffset), n);
        std::memcpy(mpBytes + at, ref.data(), std::min(n, ref.size()));
        const char* const bitmap = page.getPageBitmap();
        const auto offset = static_cast<std::uint32_t>(lo - pageStart);
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t o = offset + i;
            mpMapped[at + i] =
                (static_cast<unsigned char>(bitmap[o >> 3]) & (0x80u >> (o & 7))) != 0;
        }
        return true;
    }

private:
    cAbstractVM& mBuffer;
    std::uint64_t miOffset;
    std::uint64_t miStart;
    std::uint64_t miEnd;
    std::uint8_t* mpBytes;
    std::uint8_t* mpMapped;
};

void cDataViewBytes::load(cAbstractVM& buffer, std::uint32_t first, std::uint32_t count) {
    clear();
    std::uint32_t last = 0;
    if (!viewLastAddress(&buffer, last) || first > last || count == 0)
        return;
    count =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(count, std::uint64_t{last} - first + 1));
    std::uint64_t offset = 0;
    if (const cVMMLogical* window = buffer.isLogical()) {
        std::uint64_t end = 0;
        window->physicalRange(offset, end);
    }
    mBytes.assign(count, static_cast<std::uint8_t>(buffer.findPhysical().unInitializedValue()));
    mMapped.assign(count, 0);
    cPageCopy copy(buffer, offset, first, count, mBytes.data(), mMapped.data());
    buffer.foreachMappedPage(copy, first);
    mpBuffer = &buffer;
    miFirst = first;
    miCount = count;
}

void cDataViewBytes::clear() noexcept {
    mpBuffer = nullptr;
    miFirst = 0;
    miCount = 0;
}
