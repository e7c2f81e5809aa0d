// The page pool: spare blocks in a list linked through the blocks themselves.
#include "lib_vmm/core/cvmmpagepool.h"

#include <cstring>

cVMMPagePool::~cVMMPagePool() { freeSpare(); }

std::unique_ptr<char[]> cVMMPagePool::take() {
    if (!mpSpare)
        return std::make_unique_for_overwrite<char[]>(miMemSize);
    char* const block = mpSpare;
    std::memcpy(&mpSpare, block, sizeof mpSpare);
    --miSpare;
    return std::unique_ptr<char[]>(block);
}

void cVMMPagePool::give(std::unique_ptr<char[]> memory) noexcept {
    // Too small a block cannot carry the link; such pages are tiny anyway.
    if (!memory || !mbKeeping || miMemSize < sizeof mpSpare)
        return;
    char* const block = memory.release();
    std::memcpy(block, &mpSpare, sizeof mpSpare);
    mpSpare = block;
    ++miSpare;
}

char* cVMMPagePool::takeBlock() {
    const std::uint32_t perSlab = mSlabs.blocksPerSlab();
    if (perSlab != 0 && (mSlabs.hasRoom() || miOut >= perSlab)) {
        if (char* const block = mSlabs.take()) {
            ++miOut;
            return block;
        }
    }
    char* const block = take().release();
    ++miOut;
    return block;
}

void cVMMPagePool::giveBlock(char* block) noexcept {
    if (block == nullptr)
        return;
    --miOut;
    if (!mSlabs.give(block))
        give(std::unique_ptr<char[]>(block));
}

void cVMMPagePool::setKeeping(bool keep) noexcept {
    mbKeeping = keep;
    mSlabs.setKeeping(keep);
    if (!keep)
        freeSpare();
}

void cVMMPagePool::freeSpare() noexcept {
    while (mpSpare) {
        char* const block = mpSpare;
        std::memcpy(&mpSpare, block, sizeof mpSpare);
        delete[] block;
    }
    miSpare = 0;
}
