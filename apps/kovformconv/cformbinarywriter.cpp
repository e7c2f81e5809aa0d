// The form writer with 64-bit context records.
#include "cformbinarywriter.h"

#include "kov_core/sa/cabstractcontextdata.h"
#include "kov_core/sa/csaexceptions.h"
#include "kov_core/sa/cserializebinaryshared.h"
#include "kov_core/sa/ctypereference.h"
#include "kov_core/std/cstdexceptions.h"

#include <cstring>
#include <string>

namespace {

using tShared = ksa::cSerializeBinaryShared;

void putU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putU64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

/// One open context: release() completes it; dropped unreleased, the writer is broken.
class cFormBinaryWriter::cContextData : public ksa::cAbstractContextData {
public:
    explicit cContextData(cFormBinaryWriter& writer) noexcept : mWriter(writer) {}
    cContextData(const cContextData&) = delete;
    cContextData& operator=(const cContextData&) = delete;
    ~cContextData() override {
        if (!mReleased)
            mWriter.mBroken = true;
    }

    void release() override {
        if (mReleased)
            return;
        mReleased = true;
        mWriter.releaseCurrentContext();
    }

private:
    cFormBinaryWriter& mWriter;
    bool mReleased = false;
};

cFormBinaryWriter::cFormBinaryWriter() {
    setPreferNoLabels(false);
    mOut.setPreferNoLabels(false);
    mOut.setStringStoreMode(ksa::cSerializeBinary::StoreCodePoints);
}

cFormBinaryWriter::~cFormBinaryWriter() = default;

void cFormBinaryWriter::storeBlock(const char* data, unsigned int size) {
    mOut.storeBlock(data, size);
}
void cFormBinaryWriter::store(const kucs::cString& value) { mOut.store(value); }
void cFormBinaryWriter::store(const kstd::cAsciiString& value) { mOut.store(value); }
void cFormBinaryWriter::store(double value) { mOut.store(value); }
void cFormBinaryWriter::store(bool value) { mOut.store(value); }
void cFormBinaryWriter::store(std::int64_t value) { mOut.store(value); }
void cFormBinaryWriter::store(std::uint64_t value) { mOut.store(value); }
void cFormBinaryWriter::store(int value) { mOut.store(value); }
void cFormBinaryWriter::store(unsigned int value) { mOut.store(value); }
void cFormBinaryWriter::store(short value) { mOut.store(value); }
void cFormBinaryWriter::store(unsigned short value) { mOut.store(value); }
void cFormBinaryWriter::store(signed char value) { mOut.store(value); }
void cFormBinaryWriter::store(unsigned char value) { mOut.store(value); }

void cFormBinaryWriter::rewind() {
    kstd::cSTDExceptions::throwUnsupportedOperation("cFormBinaryWriter::rewind");
}

void cFormBinaryWriter::clear() {
    if (!mOpen.empty())
        cSAExceptions::throwSerializerClearWithOpenContexts();
    mOut.clear();
    mBroken = false;
}

ksa::cContextRef cFormBinaryWriter::newContext(const char* typeName) {
    std::string header;
    putU32(header, tShared::Context64);
    putU32(header, tShared::UInt64);
    putU64(header, 0); // the length, filled in at release
    putU32(header, tShared::Bool);
    putU32(header, typeName != nullptr ? 1 : 0);
    if (typeName != nullptr) {
        const std::size_t n = std::strlen(typeName);
        if (n > UINT32_MAX - 64)
            kstd::cSTDExceptions::throwOutOfBounds("cFormBinaryWriter", "newContext");
        putU32(header, tShared::AsciiString);
        putU32(header, static_cast<std::uint32_t>(n));
        header.append(typeName, n);
    }
    mOpen.reserve(mOpen.size() + 1);
    const unsigned int lengthPos = mOut.currentPos() + 4;
    mOut.storeEncoded(header.data(), static_cast<unsigned int>(header.size()));
    mOpen.push_back(lengthPos);
    return ksa::cContextRef(new cContextData(*this));
}

void cFormBinaryWriter::releaseCurrentContext() {
    if (mOpen.empty())
        return;
    const unsigned int lengthPos = mOpen.back();
    std::uint64_t length = mOut.currentPos() - lengthPos;
    ksa::cTypeReference<std::uint64_t> item(&length, nullptr, false, false);
    mOut.patch(lengthPos, item);
    mOpen.pop_back();
}

ksa::cAbstractSerializer& cFormBinaryWriter::newLabel(const kstd::cAsciiString& name) {
    mOut.newLabel(name);
    return *this;
}

void cFormBinaryWriter::checkComplete() const {
    if (!mOpen.empty() || mBroken)
        kstd::cSTDExceptions::throwUnsupportedOperation("cFormBinaryWriter::data (open context)");
}

kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> cFormBinaryWriter::data() {
    checkComplete();
    return mOut.data();
}

void cFormBinaryWriter::swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& array) {
    checkComplete();
    mOut.swapData(array);
}
