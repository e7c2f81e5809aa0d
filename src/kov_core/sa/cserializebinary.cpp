// The binary writer: items, strings, blocks, labels and context headers, written at the
// position of the target with overwrite-then-append semantics.
#include "kov_core/sa/cserializebinary.h"

#include "kov_core/sa/binaryle.h"
#include "kov_core/sa/cabstracttypereference.h"
#include "kov_core/sa/csaexceptions.h"
#include "kov_core/sa/csbinarystorecontextdata.h"
#include "kov_core/sa/cserializebinaryshared.h"
#include "kov_core/std/arraychecks.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tvalueguard.h"
#include "kov_core/ucs/cendecutf8.h"
#include "kov_core/ucs/cstring.h"

#include <bit>
#include <cstring>
#include <memory>

namespace ksa {

namespace {

using tShared = cSerializeBinaryShared;

/// Sector size 2^18 of the own array.
constexpr unsigned int cOwnGrowStep = 18;

/// Writes the little-endian u32 values a and b at p with one 8-byte store: the raw write reads
/// the item back in 8-byte words, and a word loaded over two narrower stores waits for both
/// to reach memory instead of being forwarded.
[[gnu::always_inline]] inline void putTwoU32(char* p, std::uint32_t a, std::uint32_t b) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t word = std::uint64_t{a} | std::uint64_t{b} << 32;
        std::memcpy(p, &word, 8);
    } else {
        le::putU32(p, a);
        le::putU32(p + 4, b);
    }
}

} // namespace

cSerializeBinary::cSerializeBinary() : mOwnTarget(true) {
    resetOwnArray();
    setPreferNoLabels(true);
}

cSerializeBinary::cSerializeBinary(const tByteRef& target) : mTarget(target), mOwnTarget(false) {
    resetOwnArray();
    setPreferNoLabels(true);
}

cSerializeBinary::~cSerializeBinary() {
    // Handles that outlive the writer must not reach back into it.
    for (cSBinaryStoreContextData* c = mpCurrentContext; c != nullptr; c = c->mpParent) {
        c->mUnset = true;
        c->mpWriter = nullptr;
    }
}

void cSerializeBinary::resetOwnArray() {
    mOwnData.setFitOnErase(false);
    mOwnData.setGrowStep(cOwnGrowStep);
    mOwnData.setSize(0);
}

unsigned int cSerializeBinary::targetLength() const noexcept {
    return mOwnTarget ? mOwnData.length() : mTarget.length();
}

void cSerializeBinary::storeRawSlow(const char* p, unsigned int n) {
    if (p == nullptr || n == 0)
        return;
    if (n > UINT32_MAX - mPos)
        kstd::cSTDExceptions::throwOutOfBounds("cSerializeBinary", "storeRaw");
    const unsigned int length = targetLength();
    const unsigned int inside = length - mPos < n ? length - mPos : n;
    if (mOwnTarget) {
        if (inside != 0)
            std::memmove(mOwnData.data() + mPos, p, inside);
        if (inside != n)
            mOwnData.append(p + inside, n - inside);
    } else {
        if (inside != 0)
            mTarget.proxyPatchData(mPos, inside, p);
        if (inside != n)
            mTarget.append(p + inside, n - inside);
    }
    mPos += n;
}

void cSerializeBinary::storeTypeId(unsigned int id) {
    char b[4];
    le::putU32(b, id);
    storeRaw(b, 4);
}

[[gnu::always_inline]] inline void cSerializeBinary::storeItem(unsigned int id, const char* payload,
                                                               unsigned int n) {
    if (char* const p = takeRoom(4 + n)) [[likely]] {
        le::putU32(p, id);
        std::memcpy(p + 4, payload, n);
        return;
    }
    char b[12];
    le::putU32(b, id);
    std::memcpy(b + 4, payload, n);
    storeRawSlow(b, 4 + n);
}

[[gnu::always_inline]] inline void cSerializeBinary::storeU32Item(unsigned int id,
                                                                  std::uint32_t value) {
    if (char* const p = takeRoom(8)) [[likely]] {
        putTwoU32(p, id, value);
        return;
    }
    char b[8];
    putTwoU32(b, id, value);
    storeRawSlow(b, 8);
}

void cSerializeBinary::storeAsciiItem(const char* text, unsigned int n) {
    kstd::tValueGuard<unsigned int> guard(mPos);
    storeU32Item(tShared::AsciiString, n);
    storeRaw(text, n);
    guard.commit();
}

void cSerializeBinary::setCurrentContextData(cSBinaryStoreContextData* data) noexcept {
    mpCurrentContext = data;
}

void cSerializeBinary::storeBlock(const char* data, unsigned int size) {
    KSTD_ASSERT(data != nullptr || size == 0, "kov_core/sa/cserializebinary");
    kstd::tValueGuard<unsigned int> guard(mPos);
    if (size == 0xFFFFFFFFu) {
        char b[8];
        le::putU64(b, size);
        storeItem(tShared::RawBytes64, b, 8);
    } else {
        storeU32Item(tShared::RawBytes, size);
    }
    storeRaw(data, size);
    guard.commit();
}

unsigned int cSerializeBinary::beginBlock() {
    const unsigned int start = mPos;
    storeU32Item(tShared::RawBytes, 0);
    return start;
}

void cSerializeBinary::endBlock(unsigned int start) {
    const unsigned int length = targetLength();
    char header[8];
    if (std::uint64_t(start) + 8 > length || start + 8 > mPos)
        kstd::cSTDExceptions::throwAssertionFailed("block header before the position",
                                                   "kov_core/sa/cserializebinary", __LINE__);
    if (mOwnTarget)
        std::memcpy(header, mOwnData.data() + start, 8);
    else
        mTarget.proxyCopyPartTo(header, start, 8);
    if (le::getU32(header) != tShared::RawBytes)
        kstd::cSTDExceptions::throwAssertionFailed("block header before the position",
                                                   "kov_core/sa/cserializebinary", __LINE__);
    le::putU32(header + 4, mPos - start - 8);
    if (mOwnTarget)
        std::memcpy(mOwnData.data() + start + 4, header + 4, 4);
    else
        mTarget.proxyPatchData(start + 4, 4, header + 4);
}

void cSerializeBinary::store(const kucs::cString& value) {
    kstd::tValueGuard<unsigned int> guard(mPos);
    const unsigned int n = value.length();
    if (mStringStoreMode == StoreCodePoints) {
        if (std::uint64_t(n) * 4 > UINT32_MAX)
            kstd::cSTDExceptions::throwOutOfBounds("cSerializeBinary", "store(cString)");
        storeU32Item(tShared::UcsString, n);
        if (n == 0) {
            guard.commit();
            return;
        }
        if constexpr (std::endian::native == std::endian::little) {
            storeRaw(reinterpret_cast<const char*>(value.data()), n * 4);
        } else {
            for (unsigned int i = 0; i < n; ++i) {
                char b[4];
                le::putU32(b, value[i]);
                storeRaw(b, 4);
            }
        }
    } else if (mStringStoreMode == StoreUtf8) {
        kucs::cString::tByteArray bytes;
        kucs::cEnDecUTF8().encode(value, bytes);
        storeU32Item(tShared::Utf8String, bytes.length());
        if (bytes.length() != 0)
            storeRaw(bytes.data(), bytes.length());
    }
    guard.commit();
}

void cSerializeBinary::store(const kstd::cAsciiString& value) {
    storeAsciiItem(value.c_str(), value.length());
}

void cSerializeBinary::store(double value) {
    char b[8];
    le::putU64(b, std::bit_cast<std::uint64_t>(value));
    storeItem(tShared::Double, b, 8);
}

void cSerializeBinary::store(bool value) { storeU32Item(tShared::Bool, value ? 1 : 0); }

void cSerializeBinary::store(std::int64_t value) {
    char b[8];
    le::putU64(b, static_cast<std::uint64_t>(value));
    storeItem(tShared::Int64, b, 8);
}

void cSerializeBinary::store(std::uint64_t value) {
    char b[8];
    le::putU64(b, value);
    storeItem(tShared::UInt64, b, 8);
}

void cSerializeBinary::store(int value) {
    storeU32Item(tShared::Int32, static_cast<std::uint32_t>(value));
}

void cSerializeBinary::store(unsigned int value) { storeU32Item(tShared::UInt32, value); }

void cSerializeBinary::store(short value) {
    char b[2];
    le::putU16(b, static_cast<std::uint16_t>(value));
    storeItem(tShared::Int16, b, 2);
}

void cSerializeBinary::store(unsigned short value) {
    char b[2];
    le::putU16(b, value);
    storeItem(tShared::UInt16, b, 2);
}

void cSerializeBinary::store(signed char value) {
    const char b = static_cast<char>(value);
    storeItem(tShared::Char, &b, 1);
}

void cSerializeBinary::store(unsigned char value) {
    const char b = static_cast<char>(value);
    storeItem(tShared::UChar, &b, 1);
}

void cSerializeBinary::rewind() {
    mPos = mpCurrentContext != nullptr ? mpCurrentContext->mContentStart : 0;
}

void cSerializeBinary::clear() {
    if (mpCurrentContext != nullptr)
        cSAExceptions::throwSerializerClearWithOpenContexts();
    if (mOwnTarget)
        mOwnData.setSize(0);
    else if (mTarget.length() != 0)
        mTarget.erase(0, mTarget.length());
    mPos = 0;
}

cContextRef cSerializeBinary::newContext(const char* typeName) {
    auto data = std::make_unique<cSBinaryStoreContextData>(*this, mpCurrentContext, mPos);
    kstd::tValueGuard<unsigned int> guard(mPos);
    storeTypeId(tShared::Context);
    data->mLengthPos = mPos;
    storeU32Item(tShared::UInt32, 0); // the length, written at release
    storeU32Item(tShared::Bool, typeName != nullptr ? 1 : 0);
    if (typeName != nullptr) {
        const std::size_t n = std::strlen(typeName);
        if (n > UINT32_MAX)
            kstd::cSTDExceptions::throwOutOfBounds("cSerializeBinary", "newContext");
        storeAsciiItem(typeName, static_cast<unsigned int>(n));
    }
    data->mContentStart = mPos;
    guard.commit();
    mpCurrentContext = data.get();
    return cContextRef(data.release());
}

void cSerializeBinary::releaseCurrentContext() {
    if (mpCurrentContext == nullptr)
        return;
    cSBinaryStoreContextData* const current = mpCurrentContext;
    current->release();
    current->unset();
}

cAbstractSerializer& cSerializeBinary::newLabel(const kstd::cAsciiString& name) {
    // Label id, string id and length, then the name, straight into the pool when it has room.
    const unsigned int n = name.length();
    if (n <= UINT32_MAX - 12) {
        if (char* const p = takeRoom(12 + n)) [[likely]] {
            putTwoU32(p, tShared::Label, tShared::AsciiString);
            le::putU32(p + 8, n);
            kstd::copyBytes(p + 12, name.c_str(), n);
            return *this;
        }
    }
    storeLabelSlow(name);
    return *this;
}

void cSerializeBinary::storeLabelSlow(const kstd::cAsciiString& name) {
    // Label id, string id and length in the widths the raw write reads, then the name from
    // where it stands.
    const unsigned int n = name.length();
    char b[12];
    putTwoU32(b, tShared::Label, tShared::AsciiString);
    le::putU32(b + 8, n);
    kstd::tValueGuard<unsigned int> guard(mPos);
    storeRaw(b, 12);
    storeRaw(name.c_str(), n);
    guard.commit();
}

void cSerializeBinary::cutTarget() {
    if (mpCurrentContext != nullptr)
        cSAExceptions::throwSerializerDataWithOpenContexts();
    if (mOwnTarget) {
        if (mOwnData.length() > mPos)
            mOwnData.setSize(mPos);
        mTarget.set(mOwnData, 0);
    } else if (mTarget.length() > mPos) {
        mTarget.erase(mPos, mTarget.length() - mPos);
    }
}

cSerializeBinary::tByteRef cSerializeBinary::data() {
    cutTarget();
    return mTarget;
}

void cSerializeBinary::swapData(tByteArray& array) {
    cutTarget();
    if (mOwnTarget) {
        mOwnData.swap(array);
    } else {
        // A caller's target keeps its bytes; array receives a copy of them.
        const unsigned int n = mTarget.length();
        array.setSize(0);
        if (n != 0)
            array.append(mTarget.proxyProvideData(0, n), n);
        mOwnTarget = true;
    }
    resetOwnArray();
    mTarget.set(mOwnData, 0);
    mPos = 0;
}

void cSerializeBinary::patch(unsigned int pos, cAbstractTypeReference& ref) {
    kstd::checkPosition(targetLength(), pos, "cSerializeBinary", "patch");
    kstd::tValueGuard<unsigned int> guard(mPos);
    const unsigned int saved = mPos;
    mPos = pos;
    ref.serialize(*this);
    if (mPos < saved)
        mPos = saved;
    guard.commit();
}

const cSerializeBinary::tByteArray& cSerializeBinary::ownData() {
    cutTarget();
    return mOwnData;
}

} // namespace ksa
