// A record block: its records, its state changes and the bytes it puts into a serial buffer.
#include "mod_serialnumberprovider/csvvrkserialnumber/ccsvserialdatarecordblock.h"

#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"

#include "kov_core/pi/debugline.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr const char* cSourceFile = "ccsvserialdatarecordblock.cpp";
constexpr std::uint32_t cDumpSize = 256;
/// Zero bytes written in pieces of this size behind short serial data.
constexpr std::uint32_t cFillPiece = 4096;

unsigned int nibble(char c) noexcept {
    return c <= '9' ? static_cast<unsigned int>(c - '0')
                    : static_cast<unsigned int>((c | 0x20) - 'a' + 10);
}

bool isHexDigit(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

bool cCSVSerialDataRecordBlock::cCopyVMMHandler::handlePage(cVMMPage&) { return true; }

bool cCSVSerialDataRecordBlock::cCopyVMMHandler::handleBlock(cVMMPage&, std::uint32_t address,
                                                             std::uint32_t size, char* data) {
    mpTarget->setBlock(address, data, size);
    return true;
}

void cCSVSerialDataRecordBlock::cCopyVMMHandler::finish() {
    kpi::debugLine(cSourceFile, __LINE__, "cCopyVMMHandler::finish");
}

void cCSVSerialDataRecordBlock::addRecord(kstd::tAutoPtr<cCSVSerialDataRecord> record) {
    mRecords.emplace_back(record.release());
}

cCSVSerialDataRecord* cCSVSerialDataRecordBlock::record(std::uint32_t index) const noexcept {
    return index < mRecords.size() ? mRecords[index].get() : nullptr;
}

void cCSVSerialDataRecordBlock::appendState(char state) {
    for (const auto& r : mRecords)
        r->appendState(state);
}

void cCSVSerialDataRecordBlock::dropLastState() {
    for (const auto& r : mRecords)
        r->dropLastState();
}

cVMMPhysical& cCSVSerialDataRecordBlock::buildImage() {
    mImage.unmapAll();
    static const std::array<char, cFillPiece> zeros{};
    for (std::uint32_t i = 0; i < recordCount(); ++i) {
        const cCSVSerialDataRecord* r = record(i);
        if (r == nullptr)
            cSerialNoExceptions::throwRecordIndex("$KTR$Invalid serial data record at: %i%", i);
        if (!r->isDataRecord())
            continue;
        const std::uint32_t address = r->addressValue();
        const std::uint32_t length = r->lengthValue();
        const kstd::cAsciiString& text = r->serialData();
        std::array<char, 20> bytes{};
        const std::uint32_t pairs = std::min<std::uint32_t>(text.length() / 2, bytes.size());
        for (std::uint32_t k = 0; k < pairs; ++k) {
            const char hi = text.c_str()[2 * k];
            const char lo = text.c_str()[2 * k + 1];
            if (!isHexDigit(hi) || !isHexDigit(lo)) {
                mImage.unmapAll();
                cSerialNoExceptions::throwRecordIndex(
                    "$KTR$Invalid byte in serial data record at: %i%", i);
            }
            bytes[k] = static_cast<char>(nibble(hi) << 4 | nibble(lo));
        }
        // The serial bytes, then 0x00 up to DataLength (never more bytes than DataLength).
        const std::uint32_t head = std::min(pairs, length);
        if (head > 0)
            mImage.setBlock(address, bytes.data(), head);
        for (std::uint64_t done = head; done < length;) {
            const auto piece =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(cFillPiece, length - done));
            mImage.setBlock(static_cast<std::uint32_t>(address + done), zeros.data(), piece);
            done += piece;
        }
    }
    return mImage;
}

void cCSVSerialDataRecordBlock::copyTo(cAbstractVM& target) {
    const std::uint64_t end = std::uint64_t{target.logicalSize()} + (target.isPhysical() ? 1 : 0);
    for (const auto& r : mRecords) {
        if (!r->isDataRecord())
            continue;
        const std::uint64_t address = r->addressValue();
        const std::uint64_t length = r->lengthValue();
        if (length == 0xFFFFFFFFu || address + length > end)
            cSerialNoExceptions::throwOutsideBuffer(r->lineNumber(), r->addressValue(),
                                                    r->lengthValue());
    }
    buildImage();
    std::array<char, cDumpSize> dump{};
    mImage.getBlock(0, dump.data(), cDumpSize);
    dumpMem(dump.data(), cDumpSize);
    cCopyVMMHandler copy(target);
    mImage.foreachMappedBlock(copy, 0);
}

void cCSVSerialDataRecordBlock::dumpMem(const char* pBuf, std::uint32_t size) {
    if (pBuf == nullptr)
        cSerialNoExceptions::throwPlain("$KTR$cCSVSerialDataRecordBlock::dumpMem. pBuf = 0!");
    kpi::debugLine(cSourceFile, __LINE__, "pBuf SIZE = ", size);
    char line[16 * 2 + 1];
    char offset[9];
    for (std::uint32_t at = 0; at < size; at += 16) {
        const std::uint32_t n = std::min<std::uint32_t>(16, size - at);
        for (std::uint32_t k = 0; k < n; ++k)
            std::snprintf(line + 2 * k, 3, "%02x", static_cast<unsigned char>(pBuf[at + k]));
        line[2 * n] = '\0';
        std::snprintf(offset, sizeof offset, "%02x", at);
        kpi::debugLine(cSourceFile, __LINE__, "pBuf Addr: ", static_cast<const char*>(offset),
                       " = ", static_cast<const char*>(line));
    }
}
