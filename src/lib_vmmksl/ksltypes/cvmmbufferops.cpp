// The bulk buffer operations: block walks collect the mapped runs, writes go out in large
// contiguous blocks, so no operation makes a virtual call per byte.
#include "lib_vmmksl/ksltypes/cvmmbufferops.h"

#include "kov_core/std/cstdexceptions.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/cvmmexceptions.h"
#include "lib_vmmksl/ksltypes/cvmmbufferopsexceptions.h"
#include "lib_vmmksl/ksltypes/cvmmmethoddebug.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

/// Bytes written per setBlock by the operations that build their data (fill, marks, swap).
constexpr std::uint32_t kChunk = 64 * 1024;
constexpr std::uint64_t kSpaceEnd = 0x100000000ull;

/// A run of mapped bytes as a walk reports it; data points into page memory.
struct sRun {
    std::uint32_t address;
    std::uint32_t size;
    const char* data;
};

class cRunCollector final : public cAbstractVMMHandler {
public:
    explicit cRunCollector(std::vector<sRun>& runs) : mRuns(runs) {}
    using cAbstractVMMHandler::handleBlock;
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char* data) override {
        mRuns.push_back({address, size, data});
        return true;
    }

private:
    std::vector<sRun>& mRuns;
};

std::vector<sRun> mappedRuns(const cAbstractVM& vm) {
    std::vector<sRun> runs;
    cRunCollector collector(runs);
    vm.foreachMappedBlock(collector, 0);
    return runs;
}

/// Writes block by block; the caller's data must stay valid until the call returns.
class cCopyVMMHandler final : public cAbstractVMMHandler {
public:
    explicit cCopyVMMHandler(cAbstractVM& destination) : mDestination(destination) {}
    using cAbstractVMMHandler::handleBlock;
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char* data) override {
        mDestination.setBlock(address, data, size);
        return true;
    }
    bool handlePage(cVMMPage&) override { return true; }
    void finish() override { vmmMethodDebugLine("cCopyVMMHandler::finish"); }

private:
    cAbstractVM& mDestination;
};

/// Sums mapped bytes from the walk's start up to end (inclusive); next is the first address
/// not yet accounted for.
class cSimpleCSVMMHandler final : public cAbstractVMMHandler {
public:
    cSimpleCSVMMHandler(std::uint32_t start, std::uint64_t end, std::uint64_t fill)
        : mNext(start), mEnd(end), mFill(fill) {}
    using cAbstractVMMHandler::handleBlock;
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char* data) override {
        if (address > mEnd)
            return false;
        const std::uint64_t length = std::min<std::uint64_t>(size, mEnd - address + 1);
        mSum += mFill * (address - mNext);
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        std::uint64_t sum = 0;
        for (std::uint64_t i = 0; i < length; ++i)
            sum += bytes[i];
        mSum += sum;
        mNext = address + length;
        return mNext <= mEnd;
    }
    bool handlePage(cVMMPage&) override { return true; }
    void finish() override {}
    /// The sum including the unmapped bytes after the last block.
    [[nodiscard]] std::uint64_t total() const { return mSum + mFill * (mEnd + 1 - mNext); }

private:
    std::uint64_t mSum = 0;
    std::uint64_t mNext;
    std::uint64_t mEnd;
    std::uint64_t mFill;
};

/// Gathers bytes for ascending destination addresses and writes each contiguous stretch with
/// few setBlock calls. flush() must be called at the end.
class cRunWriter {
public:
    explicit cRunWriter(cAbstractVM& destination) : mDestination(destination) {
        mBuffer.reserve(kChunk);
    }
    void put(std::uint32_t address, const char* data, std::uint32_t size) {
        if (!mBuffer.empty() && (mStart + mBuffer.size() != address || mBuffer.size() >= kChunk))
            flush();
        if (mBuffer.empty())
            mStart = address;
        mBuffer.insert(mBuffer.end(), data, data + size);
    }
    void flush() {
        if (!mBuffer.empty())
            mDestination.setBlock(static_cast<std::uint32_t>(mStart), mBuffer.data(),
                                  static_cast<std::uint32_t>(mBuffer.size()));
        mBuffer.clear();
    }

private:
    cAbstractVM& mDestination;
    std::vector<char> mBuffer;
    std::uint64_t mStart = 0;
};

void checkDataWidth(std::uint32_t width) {
    if (width > 64)
        cVMMBufferOpsExceptions::throwWidthTooBig();
    if (width % 8 != 0)
        cVMMBufferOpsExceptions::throwWidthNotByteMultiple();
    if (width == 0)
        cVMMBufferOpsExceptions::throwIndexTooBig();
}

std::uint32_t wordSize(std::uint32_t org, bool source) {
    if (org == 0)
        cVMMBufferOpsExceptions::throwOrganizationZero(source);
    if (org % 8 != 0)
        cVMMBufferOpsExceptions::throwOrganizationNotByteMultiple(source);
    return org / 8;
}

std::uint32_t shuffleRatio(std::uint32_t sourceOrg, std::uint32_t destinationOrg) {
    const std::uint32_t source = wordSize(sourceOrg, true);
    const std::uint32_t destination = wordSize(destinationOrg, false);
    if (destination % source != 0)
        cVMMBufferOpsExceptions::throwShuffleNotMultiple();
    return destination / source;
}

std::uint32_t checkedSplit(std::uint32_t sourceOrg, std::uint32_t destinationOrg) {
    const std::uint32_t source = wordSize(sourceOrg, true);
    const std::uint32_t destination = wordSize(destinationOrg, false);
    if (source <= destination)
        cVMMBufferOpsExceptions::throwSplitNotLarger();
    if (source % destination != 0)
        cVMMBufferOpsExceptions::throwSplitNotMultiple();
    return destination;
}

/// The last mapped address of a copy, 0 when empty.
std::uint32_t lastAddress(const cVMMMappedCopy& copy) {
    if (copy.empty())
        return 0;
    const auto& piece = copy.pieces().back();
    return static_cast<std::uint32_t>(piece.address + piece.size - 1);
}

/// Appends the differing addresses of two equally long mapped stretches at address.
void markDifferences(const char* a, const char* b, std::uint64_t size, std::uint64_t address,
                     std::vector<std::pair<std::uint64_t, std::uint64_t>>& marks) {
    const auto mark = [&marks](std::uint64_t at) {
        if (!marks.empty() && marks.back().first + marks.back().second == at)
            ++marks.back().second;
        else
            marks.emplace_back(at, 1);
    };
    std::uint64_t i = 0;
    while (i < size) {
        const std::uint64_t block = std::min<std::uint64_t>(size - i, 256);
        if (std::memcmp(a + i, b + i, block) == 0) {
            i += block;
            continue;
        }
        for (const std::uint64_t end = i + block; i < end;) {
            if (end - i >= 8) {
                std::uint64_t wa = 0;
                std::uint64_t wb = 0;
                std::memcpy(&wa, a + i, 8);
                std::memcpy(&wb, b + i, 8);
                if (wa == wb) {
                    i += 8;
                    continue;
                }
                for (std::uint64_t k = 0; k < 8; ++k)
                    if (a[i + k] != b[i + k])
                        mark(address + i + k);
                i += 8;
            } else {
                if (a[i] != b[i])
                    mark(address + i);
                ++i;
            }
        }
    }
}

} // namespace

cVMMMappedCopy::cVMMMappedCopy(const cAbstractVM& vm) {
    for (const sRun& run : mappedRuns(vm)) {
        if (!mPieces.empty() && mPieces.back().address + mPieces.back().size == run.address)
            mPieces.back().size += run.size;
        else
            mPieces.push_back({run.address, run.size, mBytes.size()});
        mBytes.insert(mBytes.end(), run.data, run.data + run.size);
    }
}

void cVMMBufferOps::fill(cAbstractVM& vm, std::uint32_t start, std::uint32_t size,
                         std::uint32_t width, std::uint64_t pattern) {
    if (size == 0)
        return;
    checkDataWidth(width);
    const std::uint64_t last = std::uint64_t{start} + size - 1;
    if (last >= kSpaceEnd)
        cVMMBufferOpsExceptions::throwAddressOutOfRange(last);
    const std::uint32_t n = width / 8;
    // A whole number of pattern words, so every chunk starts with byte 0 of the pattern.
    const std::uint32_t chunk = std::min(size, kChunk / n * n);
    std::vector<char> bytes(chunk);
    for (std::uint32_t i = 0; i < chunk; ++i)
        bytes[i] = static_cast<char>(pattern >> (8 * (i % n)));
    cVMMNotifyLock lock(vm);
    for (std::uint64_t at = start; at <= last; at += chunk) {
        const auto length = static_cast<std::uint32_t>(std::min<std::uint64_t>(chunk, last - at + 1));
        vm.setBlock(static_cast<std::uint32_t>(at), bytes.data(), length);
    }
}

void cVMMBufferOps::copy(const cAbstractVM& source, cAbstractVM& destination) {
    // The destination's pages freed by unmapAll lend their memory to its new pages.
    const cVMMPageMemoryHold hold(destination.findPhysical());
    if (&source.findPhysical() != &destination.findPhysical()) {
        destination.unmapAll();
        cCopyVMMHandler handler(destination);
        source.foreachMappedBlock(handler, 0);
        return;
    }
    const cVMMMappedCopy copy(source);
    destination.unmapAll();
    for (const auto& piece : copy.pieces())
        for (std::uint64_t done = 0; done < piece.size; done += kChunk)
            destination.setBlock(static_cast<std::uint32_t>(piece.address + done),
                                 copy.bytes(piece) + done,
                                 static_cast<std::uint32_t>(
                                     std::min<std::uint64_t>(kChunk, piece.size - done)));
}

std::uint64_t cVMMBufferOps::simpleSum(const cAbstractVM& vm, std::uint32_t start,
                                       std::uint64_t size) {
    if (size == 0)
        kstd::cSTDExceptions::throwAssertionFailed("iSize", __FILE_NAME__, __LINE__);
    const std::uint64_t end = std::uint64_t{start} + size - 1;
    if (end >= kSpaceEnd)
        cVMMBufferOpsExceptions::throwAddressOutOfRange(end);
    const auto fill = static_cast<unsigned char>(vm.findPhysical().unInitializedValue());
    cSimpleCSVMMHandler handler(start, end, fill);
    vm.foreachMappedBlock(handler, start);
    return handler.total();
}

std::uint64_t cVMMBufferOps::compare(cAbstractVM& a, cAbstractVM& b, cAbstractVM& diff,
                                     char marker) {
    cVMMNotifyLock lockA(a);
    cVMMNotifyLock lockB(b);
    cVMMNotifyLock lockDiff(diff);
    const std::vector<sRun> runsA = mappedRuns(a);
    const std::vector<sRun> runsB = mappedRuns(b);
    const auto first = [](const std::vector<sRun>& runs) -> std::uint64_t {
        return runs.empty() ? 0 : runs.front().address;
    };
    const auto last = [](const std::vector<sRun>& runs) -> std::uint64_t {
        return runs.empty() ? 0 : std::uint64_t{runs.back().address} + runs.back().size - 1;
    };
    const std::uint64_t lo = std::min(first(runsA), first(runsB));
    const std::uint64_t hi = std::max(last(runsA), last(runsB));
    const char fillA = a.findPhysical().unInitializedValue();
    const char fillB = b.findPhysical().unInitializedValue();

    std::vector<std::pair<std::uint64_t, std::uint64_t>> marks;
    const auto markRange = [&marks](std::uint64_t at, std::uint64_t length) {
        if (!marks.empty() && marks.back().first + marks.back().second == at)
            marks.back().second += length;
        else
            marks.emplace_back(at, length);
    };
    std::size_t ia = 0;
    std::size_t ib = 0;
    // Each step covers a segment in which neither buffer's mapped state changes.
    for (std::uint64_t x = lo; x <= hi;) {
        while (ia < runsA.size() && std::uint64_t{runsA[ia].address} + runsA[ia].size <= x)
            ++ia;
        while (ib < runsB.size() && std::uint64_t{runsB[ib].address} + runsB[ib].size <= x)
            ++ib;
        std::uint64_t end = hi + 1;
        const auto limit = [&end, x](const std::vector<sRun>& runs, std::size_t i) {
            if (i == runs.size())
                return false;
            const bool inside = runs[i].address <= x;
            end = std::min(end, inside ? std::uint64_t{runs[i].address} + runs[i].size
                                       : std::uint64_t{runs[i].address});
            return inside;
        };
        const bool inA = limit(runsA, ia);
        const bool inB = limit(runsB, ib);
        if (inA && inB)
            markDifferences(runsA[ia].data + (x - runsA[ia].address),
                            runsB[ib].data + (x - runsB[ib].address), end - x, x, marks);
        else if (inA || inB || fillA != fillB)
            markRange(x, end - x);
        x = end;
    }

    diff.unmapAll();
    std::uint64_t count = 0;
    const std::vector<char> bytes(kChunk, marker);
    for (const auto& [at, length] : marks) {
        count += length;
        for (std::uint64_t done = 0; done < length; done += kChunk)
            diff.setBlock(static_cast<std::uint32_t>(at + done), bytes.data(),
                          static_cast<std::uint32_t>(std::min<std::uint64_t>(kChunk, length - done)));
    }
    return count;
}

void cVMMBufferOps::swap(cAbstractVM& vm, std::uint32_t width) {
    checkDataWidth(width);
    const std::uint64_t n = width / 8;
    const std::uint64_t pair = 2 * n;
    cVMMNotifyLock lock(vm);
    // The pair-aligned spans that hold a mapped byte, merged where they touch.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
    for (const sRun& run : mappedRuns(vm)) {
        const std::uint64_t from = run.address / pair * pair;
        const std::uint64_t to = (std::uint64_t{run.address} + run.size - 1) / pair * pair + pair;
        if (!spans.empty() && spans.back().second >= from)
            spans.back().second = std::max(spans.back().second, to);
        else
            spans.emplace_back(from, to);
    }
    if (spans.empty())
        return;
    const std::uint64_t limit =
        vm.isLogical() ? std::uint64_t{vm.logicalSize()} : std::uint64_t{vm.logicalSize()} + 1;
    if (spans.back().second > limit)
        cVMMExceptions::throwUnmappableArea(limit);
    const std::uint64_t chunk = std::max<std::uint64_t>(1, kChunk / pair) * pair;
    std::vector<char> bytes;
    for (const auto& [from, to] : spans)
        for (std::uint64_t at = from; at < to; at += chunk) {
            const auto length = static_cast<std::uint32_t>(std::min(chunk, to - at));
            bytes.resize(length);
            vm.getBlock(static_cast<std::uint32_t>(at), bytes.data(), length);
            for (std::uint64_t k = 0; k < length; k += pair)
                std::swap_ranges(bytes.begin() + k, bytes.begin() + k + n, bytes.begin() + k + n);
            vm.setBlock(static_cast<std::uint32_t>(at), bytes.data(), length);
        }
}

void cVMMBufferOps::shuffleTo(cAbstractVM& source, cAbstractVM& destination,
                              std::uint32_t destinationOrg, std::uint32_t sourceOrg,
                              std::uint32_t position) {
    const cVMMMappedCopy copy(source);
    cBufferShuffle shuffle(source, sourceOrg, destination, destinationOrg);
    shuffle.run(copy, 0, lastAddress(copy), position);
}

void cVMMBufferOps::splitTo(cAbstractVM& source, cAbstractVM& destination,
                            std::uint32_t destinationOrg, std::uint32_t sourceOrg,
                            std::uint32_t position) {
    const cVMMMappedCopy copy(source);
    destination.unmapAll();
    cBufferSplit split(source, sourceOrg, destination, destinationOrg);
    split.run(copy, 0, lastAddress(copy), position);
}

cBufferShuffle::cBufferShuffle(cAbstractVM& source, std::uint32_t sourceOrg,
                               cAbstractVM& destination, std::uint32_t destinationOrg)
    : mSource(source), mDestination(destination), miSourceOrg(sourceOrg),
      miSourceWordSize(sourceOrg / 8), miDestinationOrg(destinationOrg),
      miDestinationWordSize(destinationOrg / 8), miRatio(shuffleRatio(sourceOrg, destinationOrg)),
      mDestinationLock(destination), mSourceLock(source) {}

std::uint32_t cBufferShuffle::destinationAddress(std::uint32_t address,
                                                 std::uint32_t position) const {
    if (position >= miDestinationWordSize)
        cVMMBufferOpsExceptions::throwPositionTooBig();
    const std::uint32_t r = address % miSourceWordSize;
    return (address - r) * miRatio + r + position * miSourceWordSize;
}

void cBufferShuffle::run(const cVMMMappedCopy& source, std::uint32_t first, std::uint32_t last,
                         std::uint32_t position) {
    (void)destinationAddress(first, position);
    cRunWriter writer(mDestination);
    for (const auto& piece : source.pieces()) {
        std::uint64_t at = std::max<std::uint64_t>(piece.address, first);
        const std::uint64_t end = std::min<std::uint64_t>(piece.address + piece.size,
                                                          std::uint64_t{last} + 1);
        while (at < end) {
            // The rest of this source word goes to consecutive destination bytes.
            const auto a = static_cast<std::uint32_t>(at);
            std::uint64_t length =
                std::min<std::uint64_t>(miSourceWordSize - a % miSourceWordSize, end - at);
            const std::uint32_t d = destinationAddress(a, position);
            length = std::min(length, kSpaceEnd - d);
            writer.put(d, source.bytes(piece) + (at - piece.address),
                       static_cast<std::uint32_t>(length));
            at += length;
        }
    }
    writer.flush();
}

cBufferSplit::cBufferSplit(cAbstractVM& source, std::uint32_t sourceOrg, cAbstractVM& destination,
                           std::uint32_t destinationOrg)
    : mSource(source), mDestination(destination), miSourceOrg(sourceOrg),
      miSourceWordSize(sourceOrg / 8), miDestinationOrg(destinationOrg),
      miDestinationWordSize(checkedSplit(sourceOrg, destinationOrg)),
      mDestinationLock(destination), mSourceLock(source) {}

void cBufferSplit::run(const cVMMMappedCopy& source, std::uint32_t first, std::uint32_t last,
                       std::uint32_t position) {
    const std::uint64_t sw = miSourceWordSize;
    const std::uint64_t dw = miDestinationWordSize;
    const std::uint64_t slots = static_cast<std::uint32_t>(position * dw + first);
    const std::uint64_t destinationBase = std::uint64_t{first} / sw * dw;
    cRunWriter writer(mDestination);
    for (const auto& piece : source.pieces()) {
        std::uint64_t at = std::max<std::uint64_t>(piece.address, slots);
        const std::uint64_t end = piece.address + piece.size;
        while (at < end) {
            const std::uint64_t k = (at - slots) / sw;
            const std::uint64_t i = (at - slots) % sw;
            if (i >= dw) {
                at += sw - i;
                continue;
            }
            if (slots + k * sw > last)
                break;
            const std::uint64_t d = destinationBase + k * dw + i;
            if (d >= kSpaceEnd)
                break;
            const std::uint64_t length = std::min({dw - i, end - at, kSpaceEnd - d});
            writer.put(static_cast<std::uint32_t>(d), source.bytes(piece) + (at - piece.address),
                       static_cast<std::uint32_t>(length));
            at += length;
        }
    }
    writer.flush();
}
