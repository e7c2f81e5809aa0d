// The general walk handlers and the block list of a buffer.
#include "lib_vmm/core/cvmmwalkhandlers.h"

#include "lib_vmm/core/cvmmblockpair.h"
#include "lib_vmm/core/cvmmpage.h"

bool cVMMPageBlockHandler::handlePage(cVMMPage& page) {
    return page.foreachBlockInPageFast(*mpInner, miFrom, miTo, miOffset);
}

void cVMMPageBlockHandler::finish() { mpInner->finish(); }

bool cVMMPageByteHandler::handlePage(cVMMPage& page) {
    // The bitmap runs give the mapped bytes without testing every offset.
    class cRuns : public cAbstractVMMHandler {
    public:
        using cAbstractVMMHandler::handleBlock;
        explicit cRuns(cVMMPageByteHandler& bytes) noexcept : mBytes(bytes) {}
        bool handleBlock(cVMMPage& p, std::uint32_t address, std::uint32_t size,
                         char* data) override {
            return mBytes.handleBlock(p, address, size, data);
        }

    private:
        cVMMPageByteHandler& mBytes;
    } runs(*this);
    return page.foreachBlockInPageFast(runs, miStart);
}

bool cVMMPageByteHandler::handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size,
                                      char* data) {
    for (std::uint32_t i = 0; i < size; ++i)
        if (!mpInner->handleByte(address + i, data[i]))
            return false;
    return true;
}

bool cVMMMappedBlockListHandler::handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size,
                                             char* data) {
    for (std::uint32_t done = 0; done < size;) {
        const std::uint32_t piece = size - done < miLargestPiece ? size - done : miLargestPiece;
        mpList->insert(mpList->end(), cVMMBlockPair(data + done, piece, address + done));
        ++miPieces;
        done += piece;
    }
    return true;
}

bool cVMMLMPHandler::handlePage(cVMMPage& page) {
    if (page.getVAddr() > miLastPage)
        miLastPage = page.getVAddr();
    ++miPages;
    if (page.isPhysical())
        ++miPhysPages;
    return true;
}

void cAbstractVM::createMappedBlockList(kstd::tList<cVMMBlockPair>& list,
                                        std::uint32_t largestPiece, std::uint32_t* count) const {
    list.clear();
    cVMMMappedBlockListHandler pieces(list, largestPiece);
    foreachMappedBlock(pieces, 0);
    if (count)
        *count = pieces.numProcessedBlocks();
}
