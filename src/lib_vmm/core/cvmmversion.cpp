// Version pairs, version lists of buffers and the difference of two lists. Lists from page
// walks are in ascending address order and are merged; any other lists go through hash
// tables. Both paths give the order of the plain definition: the pairs of a first, then those
// only in b.
#include "lib_vmm/core/cvmmversion.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

ksa::cAbstractSerializer& cVMMVersionPair::operator>>(ksa::cAbstractSerializer& s) const {
    static_cast<std::uint64_t>(mPageAddress) >> s;
    mVersion >> s;
    return s;
}

ksa::cAbstractDeserializer& cVMMVersionPair::operator<<(ksa::cAbstractDeserializer& d) {
    std::uint64_t address = 0;
    std::uint64_t version = 0;
    address << d;
    version << d;
    mPageAddress = static_cast<std::uint32_t>(address);
    mVersion = version;
    return d;
}

namespace {

constexpr std::uint16_t kCrcStart = 0x1234;
constexpr std::uint16_t kCrcPolynomial = 0xC402;

/// The CRC of each byte value from 0, so that a byte costs one lookup instead of 8 steps.
constexpr std::array<std::uint16_t, 256> makeCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned int i = 0; i < 256; ++i) {
        auto crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ kCrcPolynomial)
                            : static_cast<std::uint16_t>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> kCrcTable = makeCrcTable();

using tPairs = std::vector<cVMMVersionPair>;

tPairs toVector(const tVMMVersionList& list) {
    tPairs v;
    for (const cVMMVersionPair& p : list)
        v.push_back(p);
    return v;
}

bool strictlyAscending(const tPairs& v) {
    for (std::size_t i = 1; i < v.size(); ++i)
        if (v[i - 1].pageAddress() >= v[i].pageAddress())
            return false;
    return true;
}

// Each address occurs once in each list, so a pair of b whose address is in a never enters
// out in the second round: equal, it is no difference; unequal, a's pair is already there.
void mergeDiff(const tPairs& a, const tPairs& b, tVMMVersionList& out) {
    std::size_t j = 0;
    for (const cVMMVersionPair& p : a) {
        while (j < b.size() && b[j].pageAddress() < p.pageAddress())
            ++j;
        if (j == b.size() || b[j].pageAddress() != p.pageAddress() || !(b[j] == p))
            out.insert(out.end(), p);
    }
    std::size_t i = 0;
    for (const cVMMVersionPair& q : b) {
        while (i < a.size() && a[i].pageAddress() < q.pageAddress())
            ++i;
        if (i == a.size() || a[i].pageAddress() != q.pageAddress())
            out.insert(out.end(), q);
    }
}

/// Index of the first pair with each address.
std::unordered_map<std::uint32_t, std::size_t> firstByAddress(const tPairs& v) {
    std::unordered_map<std::uint32_t, std::size_t> first;
    first.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        first.emplace(v[i].pageAddress(), i);
    return first;
}

void hashDiff(const tPairs& a, const tPairs& b, tVMMVersionList& out) {
    const auto firstA = firstByAddress(a);
    const auto firstB = firstByAddress(b);
    std::unordered_set<std::uint32_t> inOut;
    inOut.reserve(a.size() + b.size());
    for (const cVMMVersionPair& p : a) {
        const auto q = firstB.find(p.pageAddress());
        if (q == firstB.end() || !(b[q->second] == p)) {
            out.insert(out.end(), p);
            inOut.insert(p.pageAddress());
        }
    }
    for (const cVMMVersionPair& q : b) {
        const auto p = firstA.find(q.pageAddress());
        if ((p == firstA.end() || !(a[p->second] == q)) && inOut.insert(q.pageAddress()).second)
            out.insert(out.end(), q);
    }
}

} // namespace

void vmmVersionDiff(const tVMMVersionList& a, const tVMMVersionList& b, tVMMVersionList& out) {
    // Read both lists before out is emptied: out may be one of them.
    const tPairs va = toVector(a);
    const tPairs vb = toVector(b);
    out.clear();
    if (strictlyAscending(va) && strictlyAscending(vb))
        mergeDiff(va, vb, out);
    else
        hashDiff(va, vb, out);
}

bool cVMMVersionListHandler::handlePage(cVMMPage& page) {
    mList.insert(mList.end(), cVMMVersionPair(page.getVAddr(), page.version64()));
    ++miPages;
    return true;
}

void cAbstractVM::createVersionList(tVMMVersionList& list, std::uint32_t* count) const {
    cVMMVersionListHandler handler(list);
    foreachMappedPage(handler, 0);
    if (count)
        *count = handler.numProcessedPages();
}

void cAbstractVM::createDiff(const tVMMVersionList& a, const tVMMVersionList& b,
                             tVMMVersionList& out) {
    vmmVersionDiff(a, b, out);
}

void cAbstractVM::createDiff(const cAbstractVM& other, tVMMVersionList& out) const {
    tVMMVersionList mine;
    tVMMVersionList theirs;
    createVersionList(mine, nullptr);
    other.createVersionList(theirs, nullptr);
    vmmVersionDiff(mine, theirs, out);
}

bool cAbstractVM::operator==(const cAbstractVM& other) const {
    if (findPhysical().pageSize() != other.findPhysical().pageSize())
        return false;
    tVMMVersionList differences;
    createDiff(other, differences);
    return differences.empty();
}

std::uint16_t vmmCrc16(std::uint16_t crc, const char* data, std::size_t size) noexcept {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ bytes[i]) & 0xFF]);
    return crc;
}

void cVMMPage::setVersionCRC16() {
    // Page memory is data then bitmap in one block: both in one pass. The modification
    // count stays, unlike setVersion64.
    const char* const memory = getPageBuffer();
    miVersion = memory ? vmmCrc16(kCrcStart, memory, getPageMemSize()) : 0;
}
