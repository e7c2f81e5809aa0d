// The binary reader: typed loads, labels, contexts, label search, skipping and reserializing,
// with every length checked against the remaining bytes before it is used.
#include "kov_core/sa/cdeserializebinary.h"

#include "kov_core/sa/binaryle.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/csaexceptions.h"
#include "kov_core/sa/csbinaryloadcontextdata.h"
#include "kov_core/sa/cserializebinaryshared.h"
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

const char* idName(unsigned int id) noexcept {
    return tShared::idToString(static_cast<tShared::PrivatedTypeIDs>(id));
}

/// Makes array the n bytes at p; an array that has that length already is overwritten in
/// place (values read in a loop into the same variable mostly keep their size).
template <class tArrayType>
[[gnu::always_inline]] inline void fill(tArrayType& array, const char* p, unsigned int n) {
    if (n != 0 && array.length() == n)
        kstd::copyBytes(array.data(true), p, n); // a non-empty array has a pool
    else if (n == 0)
        array.setSize(0);
    else
        array.setData(p, n);
}

/// The first and the last word of the n bytes at p and q are the same (n from sizeof(W) to
/// 2 * sizeof(W): the two overlapping words cover all n bytes).
template <class W>
[[gnu::always_inline]] inline bool sameEnds(const char* p, const char* q, unsigned int n) noexcept {
    W a[2];
    W b[2];
    std::memcpy(&a[0], p, sizeof(W));
    std::memcpy(&a[1], p + n - sizeof(W), sizeof(W));
    std::memcpy(&b[0], q, sizeof(W));
    std::memcpy(&b[1], q + n - sizeof(W), sizeof(W));
    return ((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0;
}

/// The n bytes at p and q are the same; up to 16 bytes without a call or a byte loop.
[[gnu::always_inline]] inline bool sameBytes(const char* p, const char* q,
                                             unsigned int n) noexcept {
    if (n >= 8 && n <= 16)
        return sameEnds<std::uint64_t>(p, q, n);
    if (n >= 4 && n < 8)
        return sameEnds<std::uint32_t>(p, q, n);
    if (n < 4) // first, middle and last byte cover lengths 1 to 3
        return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
    return std::memcmp(p, q, n) == 0;
}

/// Same length and bytes.
bool sameText(const kstd::cAsciiString& a, const kstd::cAsciiString& b) noexcept {
    const unsigned int n = a.length();
    // A string always has a pool.
    return n == b.length() && sameBytes(a.data(true), b.data(true), n);
}

} // namespace

cDeserializeBinary::cDeserializeBinary() { init(); }

cDeserializeBinary::cDeserializeBinary(const tConstByteRef& data) {
    init();
    setData(data);
}

cDeserializeBinary::cDeserializeBinary(kstd::tAutoPtr<tByteArray> data) : mpOwned(data) {
    init();
    if (mpOwned)
        setData(tConstByteRef(*mpOwned, 0));
}

cDeserializeBinary::~cDeserializeBinary() { detachContexts(); }

void cDeserializeBinary::init() noexcept {
    setPreferNoLabels(true);
    // Found names are copied into the pool they have: it only grows, so lookups allocate
    // once the longest name was seen.
    mFoundLabel.setFitOnErase(false);
}

void cDeserializeBinary::detachContexts() noexcept {
    for (cSBinaryLoadContextData* c = mpCurrentContext; c != nullptr; c = c->mpParent) {
        c->mUnset = true;
        c->mpReader = nullptr;
    }
    setCurrentContextData(nullptr);
    mDepth = 0;
}

void cDeserializeBinary::setData(const tConstByteRef& data) {
    detachContexts();
    mView = data;
    mSize = data.length();
    // In-memory bytes are read through one pointer; block-wise proxies piece by piece.
    mpBytes = mSize != 0 && data.proxyPreferredBlockSize() == 0 ? data.proxyProvideData(0, mSize)
                                                                : nullptr;
    mPos = 0;
    mFoundLabelEnd = UINT32_MAX;
}

void cDeserializeBinary::setCurrentContextData(cSBinaryLoadContextData* data) noexcept {
    mpCurrentContext = data;
    mContextEnd = data != nullptr ? data->mEnd : UINT32_MAX;
}

namespace {

/// The data view's range error for [pos, pos + n) of size bytes. Inline where a rejection is
/// common, so that the throw leaves one frame less to unwind.
[[noreturn, gnu::always_inline]] inline void throwRange(unsigned int size, unsigned int pos,
                                                        std::uint64_t n) {
    using kstd::cSTDExceptions;
    if (pos > size)
        cSTDExceptions::throwOutOfRange("tConstArrayRef", "provideData", cSTDExceptions::Index, pos,
                                        0, size == 0 ? 0 : std::int64_t(size) - 1);
    const std::int64_t count = n > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(n);
    cSTDExceptions::throwOutOfRange("tConstArrayRef", "provideData", cSTDExceptions::Size, count, 0,
                                    size - pos);
}

} // namespace

void cDeserializeBinary::failRange(unsigned int pos, std::uint64_t n) const {
    throwRange(mSize, pos, n);
}

std::uint32_t cDeserializeBinary::loadU32At(unsigned int pos) const {
    char b[4];
    loadRaw(pos, 4, b);
    return le::getU32(b);
}

std::uint32_t cDeserializeBinary::loadU32Payload() {
    const std::uint32_t v = loadU32At(mPos);
    mPos += 4;
    return v;
}

std::uint64_t cDeserializeBinary::loadU64Payload() {
    char b[8];
    loadRaw(mPos, 8, b);
    mPos += 8;
    return le::getU64(b);
}

void cDeserializeBinary::skipBytes(std::uint64_t n) {
    if (mPos > mSize || n > mSize - mPos)
        failRange(mPos, n);
    mPos += static_cast<unsigned int>(n);
}

unsigned int cDeserializeBinary::getNextTypeId(unsigned int& id, bool skipLabels) {
    for (;;) {
        if (eocMayBeLabels(mPos))
            cSAExceptions::throwEndOfContext();
        const unsigned int at = mPos;
        id = loadU32At(at);
        mPos = at + 4;
        if (id == tShared::Label && skipLabels) {
            loadPassedLabel();
            continue;
        }
        return at;
    }
}

void cDeserializeBinary::expectTypeId(unsigned int id) {
    unsigned int found = 0;
    getNextTypeId(found, id != tShared::Label);
    if (found != id)
        cSAExceptions::throwTypeMissmatch(idName(found), idName(id), mLastLabel);
}

void cDeserializeBinary::loadFixedSlow(unsigned int id, unsigned int n, void* dst) {
    kstd::tValueGuard<unsigned int> guard(mPos);
    expectTypeId(id);
    char b[8];
    loadRaw(mPos, n, b);
    mPos += n;
    // Payloads are little-endian; n is 1, 2, 4 or 8.
    if (n == 2) {
        const std::uint16_t v = le::getU16(b);
        std::memcpy(dst, &v, 2);
    } else if (n == 4) {
        const std::uint32_t v = le::getU32(b);
        std::memcpy(dst, &v, 4);
    } else if (n == 8) {
        const std::uint64_t v = le::getU64(b);
        std::memcpy(dst, &v, 8);
    } else {
        std::memcpy(dst, b, n);
    }
    guard.commit();
}

void cDeserializeBinary::loadAsciiPayload(kstd::cAsciiString& value) {
    const std::uint32_t n = loadU32Payload();
    if (std::uint64_t(mPos) + n > mSize)
        failRange(mPos, n);
    // Everything is checked: only the allocation can fail from here on.
    value.setSize(n);
    if (n != 0)
        loadRaw(mPos, n, value.data());
    mPos += n;
}

void cDeserializeBinary::loadPassedLabel() {
    keepFoundLabel();
    loadAsciiItem(mLastLabel);
}

void cDeserializeBinary::loadAsciiItem(kstd::cAsciiString& value) {
    const unsigned int id = loadU32At(mPos);
    if (id != tShared::AsciiString)
        cSAExceptions::throwTypeMissmatch(idName(id), idName(tShared::AsciiString), mLastLabel);
    mPos += 4;
    loadAsciiPayload(value);
}

void cDeserializeBinary::loadUcsPayload(unsigned int id, kucs::cString& value) {
    const std::uint32_t n = loadU32Payload();
    kucs::cString text;
    if (id == tShared::UcsString) {
        if (std::uint64_t(mPos) + std::uint64_t(n) * 4 > mSize)
            failRange(mPos, std::uint64_t(n) * 4);
        if (n != 0) {
            text.setSize(n);
            unsigned int* out = text.data();
            if (mpBytes != nullptr && isLittleEndianHost()) {
                std::memcpy(out, mpBytes + mPos, std::size_t(n) * 4);
            } else {
                for (unsigned int i = 0; i < n; ++i)
                    out[i] = loadU32At(mPos + 4 * i);
            }
        }
        mPos += n * 4;
    } else {
        if (std::uint64_t(mPos) + n > mSize)
            failRange(mPos, n);
        if (n != 0)
            kucs::cEnDecUTF8().decode(tConstByteRef(mView, mPos, n), text);
        mPos += n;
    }
    value.swap(text);
}

void cDeserializeBinary::loadBlock(tByteArray& block) {
    if (mpBytes != nullptr && mPos < mContextEnd && std::uint64_t(mPos) + 8 <= mSize &&
        le::getU32(mpBytes + mPos) == tShared::RawBytes) {
        // Fast path, as in getNextBlockInfo: no label in front, payload in one block.
        const std::uint32_t n = le::getU32(mpBytes + mPos + 4);
        if (n <= mSize - mPos - 8) {
            fill(block, mpBytes + mPos + 8, n);
            mPos += 8 + n;
            return;
        }
    }
    unsigned int pos = 0;
    std::uint64_t size = 0;
    getNextBlockInfo(pos, size);
    const auto n = static_cast<unsigned int>(size); // checked against the data size
    block.setSize(n);
    if (n != 0)
        loadRaw(pos, n, block.data());
    mPos = pos + n;
}

void cDeserializeBinary::getNextBlockInfo(unsigned int& pos, std::uint64_t& size) {
    if (mpBytes != nullptr && mPos < mContextEnd && std::uint64_t(mPos) + 8 <= mSize &&
        le::getU32(mpBytes + mPos) == tShared::RawBytes) {
        // Fast path: no label in front.
        const std::uint32_t n = le::getU32(mpBytes + mPos + 4);
        if (n <= mSize - mPos - 8) {
            pos = mPos + 8;
            size = n;
            return;
        }
    }
    kstd::tValueGuard<unsigned int> guard(mPos);
    unsigned int id = 0;
    getNextTypeId(id, true);
    std::uint64_t n = 0;
    if (id == tShared::RawBytes)
        n = loadU32Payload();
    else if (id == tShared::RawBytes64)
        n = loadU64Payload();
    else
        cSAExceptions::throwTypeMissmatch(idName(id), "block", mLastLabel);
    if (n > mSize - mPos)
        failRange(mPos, n);
    pos = mPos;
    size = n;
}

void cDeserializeBinary::load(kucs::cString& value) {
    kstd::tValueGuard<unsigned int> guard(mPos);
    unsigned int id = 0;
    getNextTypeId(id, true);
    if (id == tShared::AsciiString) {
        // Texts written as 8-bit strings by older writers.
        kstd::cAsciiString text;
        loadAsciiPayload(text);
        value = kucs::cString(text, '?');
        guard.commit();
        return;
    }
    if (id != tShared::UcsString && id != tShared::Utf8String)
        cSAExceptions::throwTypeMissmatch(idName(id), "unicode string", mLastLabel);
    loadUcsPayload(id, value);
    guard.commit();
}

void cDeserializeBinary::load(kstd::cAsciiString& value) {
    if (mpBytes != nullptr && mPos < mContextEnd && std::uint64_t(mPos) + 8 <= mSize &&
        le::getU32(mpBytes + mPos) == tShared::AsciiString) {
        // Fast path: no label in front.
        const std::uint32_t n = le::getU32(mpBytes + mPos + 4);
        if (n <= mSize - mPos - 8) {
            fill(value, mpBytes + mPos + 8, n);
            mPos += 8 + n;
            return;
        }
    }
    // The guard covers the id only and has put mPos back before the payload is read: a range
    // error then leaves this frame without a cleanup to run (rejecting a cut string is common).
    unsigned int at = 0;
    {
        kstd::tValueGuard<unsigned int> guard(mPos);
        expectTypeId(tShared::AsciiString);
        at = mPos;
    }
    if (std::uint64_t(at) + 4 > mSize)
        throwRange(mSize, at, 4);
    char length[4];
    loadRaw(at, 4, length);
    const std::uint32_t n = le::getU32(length);
    at += 4;
    if (std::uint64_t(at) + n > mSize)
        throwRange(mSize, at, n);
    value.setSize(n);
    if (n != 0)
        loadRaw(at, n, value.data());
    mPos = at + n;
}

// The fixed-size loads write the value's bytes in place (a failure writes none of them), so
// the checked way is a tail call.
void cDeserializeBinary::load(double& value) { loadFixed(tShared::Double, 8, &value); }

void cDeserializeBinary::load(bool& value) {
    std::uint32_t v = 0;
    loadFixed(tShared::Bool, 4, &v);
    value = v != 0;
}

void cDeserializeBinary::load(std::int64_t& value) { loadFixed(tShared::Int64, 8, &value); }

void cDeserializeBinary::load(std::uint64_t& value) { loadFixed(tShared::UInt64, 8, &value); }

void cDeserializeBinary::load(int& value) { loadFixed(tShared::Int32, 4, &value); }

void cDeserializeBinary::load(unsigned int& value) { loadFixed(tShared::UInt32, 4, &value); }

void cDeserializeBinary::load(short& value) { loadFixed(tShared::Int16, 2, &value); }

void cDeserializeBinary::load(unsigned short& value) { loadFixed(tShared::UInt16, 2, &value); }

void cDeserializeBinary::load(unsigned char& value) { loadFixed(tShared::UChar, 1, &value); }

void cDeserializeBinary::load(signed char& value) { loadFixed(tShared::Char, 1, &value); }

void cDeserializeBinary::rewind() {
    mPos = mpCurrentContext != nullptr ? mpCurrentContext->mContentStart : 0;
}

bool cDeserializeBinary::eoc() const {
    // Passes over labels without raising: a broken label counts as an item.
    std::uint64_t pos = mPos;
    for (;;) {
        if (pos >= mSize || eocMayBeLabels(static_cast<unsigned int>(pos)))
            return true;
        if (pos + 12 > mSize)
            return false;
        const auto p = static_cast<unsigned int>(pos);
        if (loadU32At(p) != tShared::Label)
            return false;
        pos += 12 + std::uint64_t(loadU32At(p + 8));
        if (pos > mSize)
            return false;
    }
}

bool cDeserializeBinary::isContext() {
    if (eocMayBeLabels(mPos))
        return false;
    const std::uint32_t id = loadU32At(mPos);
    return id == tShared::Context || id == tShared::Context64;
}

bool cDeserializeBinary::isLabel() {
    if (eocMayBeLabels(mPos))
        return false;
    return loadU32At(mPos) == tShared::Label;
}

void cDeserializeBinary::expectContext(cContextHeader& header) {
    unsigned int id = 0;
    header.start = getNextTypeId(id, true);
    if (id != tShared::Context && id != tShared::Context64)
        cSAExceptions::throwTypeMissmatch(idName(id), "context", mLastLabel);
    header.lengthPos = mPos;
    std::uint64_t length = 0;
    if (id == tShared::Context) {
        std::uint32_t v = 0;
        loadFixed(tShared::UInt32, 4, &v);
        length = v;
    } else {
        loadFixed(tShared::UInt64, 8, &length);
    }
    std::uint32_t hasName = 0;
    loadFixed(tShared::Bool, 4, &hasName);
    if (hasName != 0) {
        expectTypeId(tShared::AsciiString);
        loadAsciiPayload(header.name);
    } else {
        header.name.clear();
    }
    header.contentStart = mPos;
    // The context must lie within the data and hold at least its own header.
    if (length > mSize - header.lengthPos)
        failRange(header.lengthPos, length);
    if (header.lengthPos + length < header.contentStart)
        failRange(header.lengthPos, header.contentStart - header.lengthPos);
    header.end = header.lengthPos + static_cast<unsigned int>(length);
}

cContextRef cDeserializeBinary::getContext(const char* typeName) {
    if (mDepth >= cMaxContextDepth)
        cSAExceptions::throwContextNestingTooDeep(cMaxContextDepth);
    kstd::tValueGuard<unsigned int> guard(mPos);
    cContextHeader header;
    expectContext(header);
    if (typeName != nullptr && header.name != typeName)
        cSAExceptions::throwTypeMissmatch(kstd::cAsciiString("context ") + header.name,
                                          kstd::cAsciiString("context ") + typeName,
                                          kstd::cAsciiString());
    auto data = std::make_unique<cSBinaryLoadContextData>(
        *this, mpCurrentContext, header.start, header.lengthPos, header.contentStart, header.end);
    guard.commit();
    setCurrentContextData(data.get());
    ++mDepth;
    return cContextRef(data.release());
}

kstd::cAsciiString cDeserializeBinary::getNextContextTypeName() {
    kstd::tValueGuard<unsigned int> guard(mPos); // look-ahead only
    cContextHeader header;
    expectContext(header);
    return header.name;
}

kstd::cAsciiString cDeserializeBinary::getNextLabelName() {
    kstd::tValueGuard<unsigned int> guard(mPos); // look-ahead only
    unsigned int id = 0;
    getNextTypeId(id, false);
    if (id != tShared::Label)
        cSAExceptions::throwTypeMissmatch(idName(id), "label", mLastLabel);
    kstd::cAsciiString name;
    loadAsciiItem(name);
    return name;
}

void cDeserializeBinary::releaseCurrentContext() {
    if (mpCurrentContext == nullptr)
        return;
    cSBinaryLoadContextData* const current = mpCurrentContext;
    current->release();
    current->unset();
}

void cDeserializeBinary::skipType(unsigned int id) {
    switch (id) {
    case tShared::Invalid:
        break;
    case tShared::RawBytes:
    case tShared::AsciiString:
    case tShared::Utf8String:
        skipBytes(loadU32Payload());
        break;
    case tShared::UChar:
    case tShared::Char:
        skipBytes(1);
        break;
    case tShared::UInt16:
    case tShared::Int16:
        skipBytes(2);
        break;
    case tShared::UInt32:
    case tShared::Int32:
    case tShared::Bool:
        skipBytes(4);
        break;
    case tShared::UInt64:
    case tShared::Int64:
    case tShared::Double:
        skipBytes(8);
        break;
    case tShared::UcsString:
        skipBytes(std::uint64_t(loadU32Payload()) * 4);
        break;
    case tShared::Context:
    case tShared::Context64: {
        // The length item (without labels in front) gives the end of the context.
        const unsigned int lengthPos = mPos;
        const unsigned int lengthId = id == tShared::Context ? tShared::UInt32 : tShared::UInt64;
        const unsigned int found = loadU32Payload();
        if (found != lengthId)
            cSAExceptions::throwTypeMissmatch(idName(found), idName(lengthId), mLastLabel);
        const std::uint64_t length = id == tShared::Context ? loadU32Payload() : loadU64Payload();
        mPos = lengthPos;
        skipBytes(length);
        break;
    }
    case tShared::Label:
        skipBytes(4); // the id of the name item
        skipBytes(loadU32Payload());
        break;
    case tShared::RawBytes64:
        skipBytes(loadU64Payload());
        break;
    default:
        cSAExceptions::throwInvalidTypeId(id);
    }
}

[[gnu::always_inline]] inline bool
cDeserializeBinary::takeLabelHere(const kstd::cAsciiString& name) noexcept {
    const unsigned int n = name.length();
    // The range check covers the end of the data, mContextEnd the end of the context.
    if (mpBytes == nullptr || mPos == mFoundLabelEnd || n - 1 > 15 || mLastLabel.length() != n ||
        mPos >= mContextEnd || std::uint64_t(mPos) + 12 + n > mSize)
        return false;
    const char* const at = mpBytes + mPos;
    constexpr std::uint64_t cHead = tShared::Label | std::uint64_t{tShared::AsciiString} << 32;
    if (le::getU64(at) != cHead || le::getU32(at + 8) != n ||
        !sameBytes(at + 12, name.data(true), n))
        return false;
    kstd::copyBytes(mLastLabel.data(true), at + 12, n);
    mPos += 12 + n;
    mFoundLabelEnd = mPos;
    mFoundLabelIsLast = true;
    return true;
}

[[gnu::noinline]] bool cDeserializeBinary::trySeekToLabel(const kstd::cAsciiString& name) {
    const unsigned int n = name.length();
    const char* const text = name.c_str();
    // Asked again for the label just found, at the item behind it (a reader that looks its
    // label up before handing over to the item's own reader, which looks it up too): stay.
    // The search would find a later label of the same name, or walk the context twice.
    if (mPos == mFoundLabelEnd) {
        const kstd::cAsciiString& found = foundLabel();
        if (found.length() == n && sameBytes(found.c_str(), text, n))
            return true;
    }
    // The label stands next in memory (items read in the order they were written): what the
    // search finds in its first step, without the search.
    if (mpBytes != nullptr && !eocMayBeLabels(mPos) && std::uint64_t(mPos) + 12 + n <= mSize) {
        const char* const at = mpBytes + mPos;
        if (le::getU32(at) == tShared::Label && le::getU32(at + 4) == tShared::AsciiString &&
            le::getU32(at + 8) == n && sameBytes(at + 12, text, n)) {
            fill(mLastLabel, at + 12, n);
            mPos += 12 + n;
            mFoundLabelEnd = mPos;
            mFoundLabelIsLast = true;
            return true;
        }
    }
    return searchLabel(name);
}

[[gnu::noinline]] bool cDeserializeBinary::searchLabel(const kstd::cAsciiString& name) {
    kstd::tValueGuard<unsigned int> guard(mPos);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            rewind();
        while (!eocMayBeLabels(mPos)) {
            const std::uint32_t id = loadU32Payload();
            if (id == tShared::Label) {
                keepFoundLabel();
                // A name in memory is taken where it stands; anything unusual goes the checked way.
                if (mpBytes != nullptr && std::uint64_t(mPos) + 8 <= mSize &&
                    le::getU32(mpBytes + mPos) == tShared::AsciiString &&
                    le::getU32(mpBytes + mPos + 4) <= mSize - mPos - 8) {
                    const std::uint32_t n = le::getU32(mpBytes + mPos + 4);
                    fill(mLastLabel, mpBytes + mPos + 8, n);
                    mPos += 8 + n;
                } else {
                    loadAsciiItem(mLastLabel);
                }
                if (sameText(mLastLabel, name)) {
                    guard.commit();
                    mFoundLabelEnd = mPos;
                    mFoundLabelIsLast = true;
                    return true;
                }
            } else if (id >= tShared::Invalid19) {
                cSAExceptions::throwInvalidTypeId(id);
            } else {
                skipType(id);
            }
        }
    }
    return false;
}

cAbstractDeserializer& cDeserializeBinary::findLabel(const kstd::cAsciiString& name) {
    if (takeLabelHere(name)) [[likely]]
        return *this;
    return findLabelSlow(name);
}

cAbstractDeserializer& cDeserializeBinary::findLabelSlow(const kstd::cAsciiString& name) {
    if (!trySeekToLabel(name))
        cSAExceptions::throwLabelNotFound(name);
    return *this;
}

bool cDeserializeBinary::tryFindLabel(const kstd::cAsciiString& name) {
    return takeLabelHere(name) || trySeekToLabel(name);
}

void cDeserializeBinary::reserialize(cAbstractSerializer& s) {
    kstd::tValueGuard<unsigned int> guard(mPos); // never committed: the position comes back
    reserializeRecursive(s);
}

void cDeserializeBinary::reserializeRecursive(cAbstractSerializer& s) {
    while (!eocMayBeLabels(mPos)) {
        const std::uint32_t id = loadU32At(mPos);
        switch (id) {
        case tShared::Invalid:
        case tShared::Invalid19:
            mPos += 4;
            break;
        case tShared::RawBytes:
        case tShared::RawBytes64: {
            unsigned int pos = 0;
            std::uint64_t size = 0;
            getNextBlockInfo(pos, size);
            const auto n = static_cast<unsigned int>(size);
            if (mpBytes != nullptr) {
                s.storeBlock(mpBytes + pos, n);
            } else {
                tByteArray bytes(n);
                if (n != 0)
                    loadRaw(pos, n, bytes.data());
                s.storeBlock(bytes.data(true), n);
            }
            mPos = pos + n;
            break;
        }
        case tShared::UChar: {
            unsigned char v = 0;
            load(v);
            s.store(v);
            break;
        }
        case tShared::Char: {
            signed char v = 0;
            load(v);
            s.store(v);
            break;
        }
        case tShared::UInt32: {
            unsigned int v = 0;
            load(v);
            s.store(v);
            break;
        }
        case tShared::Int32: {
            int v = 0;
            load(v);
            s.store(v);
            break;
        }
        case tShared::UInt64: {
            std::uint64_t v = 0;
            load(v);
            s.store(v);
            break;
        }
        case tShared::Int64: {
            std::int64_t v = 0;
            load(v);
            s.store(v);
            break;
        }
        case tShared::Bool: {
            bool v = false;
            load(v);
            s.store(v);
            break;
        }
        case tShared::Double: {
            double v = 0;
            load(v);
            s.store(v);
            break;
        }
        case tShared::UInt16: {
            unsigned short v = 0;
            load(v);
            s.store(v);
            break;
        }
        case tShared::Int16: {
            short v = 0;
            load(v);
            s.store(v);
            break;
        }
        case tShared::AsciiString: {
            kstd::cAsciiString v;
            load(v);
            s.store(v);
            break;
        }
        case tShared::UcsString:
        case tShared::Utf8String: {
            kucs::cString v;
            load(v);
            s.store(v);
            break;
        }
        case tShared::Context:
        case tShared::Context64: {
            const kstd::cAsciiString name = getNextContextTypeName();
            cContext in(getContext(nullptr));
            in.release(); // leaving it continues behind it
            cContext out(s.newContext(name.empty() ? nullptr : name.c_str()));
            reserializeRecursive(s);
            out.release();
            break;
        }
        case tShared::Label:
            mPos += 4;
            loadPassedLabel();
            if (!s.noLabelsPreferred())
                s.newLabel(mLastLabel);
            break;
        default:
            cSAExceptions::throwInvalidTypeId(id);
        }
    }
}

} // namespace ksa
