// cBitChainScan: finds the runs of set bits (chains) in a bitmap whose bits are numbered
// from the most significant bit of the first byte, 64 bits at a time.
#pragma once

#include <cstdint>

/// Reports every maximal run of set bits of a bitmap to handleChain, in ascending bit order.
/// A bitmap is read in 64-bit words: clear and full words cost one test each, a mixed word
/// one count-leading-zeros step per run it holds. Runs that meet at a word border are
/// merged into one chain.
class cBitChainScan {
public:
    cBitChainScan() = default;
    cBitChainScan(const cBitChainScan&) = delete;
    cBitChainScan& operator=(const cBitChainScan&) = delete;
    virtual ~cBitChainScan();

    /// Scans size bytes of bitmap (bit i: byte i >> 3, value 0x80 >> (i & 7)) and calls
    /// handleChain(context, first, count) for each chain. Cost: O(size / 8 + chains).
    void scan(const char* bitmap, std::uint32_t size, void* context);

protected:
    /// A chain of count set bits starting at bit first.
    virtual void handleChain(void* context, std::uint32_t first, std::uint32_t count) = 0;

private:
    void addChain(std::uint32_t first, std::uint32_t count);
    void flush();

    void* mpContext = nullptr;
    std::uint32_t miChainStart = 0;
    std::uint32_t miChainLength = 0;
};
