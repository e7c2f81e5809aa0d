// The record blocks of a serial-number file and how records join them.
#include "mod_serialnumberprovider/csvvrkserialnumber/cvrkserialnumbercontent.h"

#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"

cVrkSerialNumberContent::cVrkSerialNumberContent() {
    mBlocks.push_back(std::make_unique<cCSVSerialDataRecordBlock>());
}

void cVrkSerialNumberContent::addRecord(kstd::tAutoPtr<cCSVSerialDataRecord> record) {
    if (record.get() == nullptr)
        cSerialNoExceptions::throwPlain("$KTR$Undefined serial data record.");
    const std::int64_t current = lastBlockIndex();
    const std::int64_t count = record->count();
    if (count == current) {
        cCSVSerialDataRecordBlock* last = block(lastBlockIndex());
        if (last == nullptr)
            cSerialNoExceptions::throwPlain("$KTR$Can not get current serial data record block");
        last->addRecord(record);
    } else if (count == current + 1) {
        auto next = std::make_unique<cCSVSerialDataRecordBlock>();
        next->addRecord(record);
        mBlocks.push_back(std::move(next));
    } else {
        cSerialNoExceptions::throwPlain("$KTR$Invalid record count.");
    }
}

cCSVSerialDataRecordBlock* cVrkSerialNumberContent::block(std::uint32_t index) const noexcept {
    return index < mBlocks.size() ? mBlocks[index].get() : nullptr;
}

bool cVrkSerialNumberContent::sameRecords(const cVrkSerialNumberContent& other) const noexcept {
    if (mBlocks.size() != other.mBlocks.size())
        return false;
    for (std::size_t b = 0; b < mBlocks.size(); ++b) {
        const cCSVSerialDataRecordBlock& ours = *mBlocks[b];
        const cCSVSerialDataRecordBlock& theirs = *other.mBlocks[b];
        if (ours.recordCount() != theirs.recordCount())
            return false;
        for (std::uint32_t r = 0; r < ours.recordCount(); ++r)
            if (!ours.record(r)->sameRecord(*theirs.record(r)))
                return false;
    }
    return true;
}

void cVrkSerialNumberContent::takeStates(const cVrkSerialNumberContent& other) {
    for (std::size_t b = 0; b < mBlocks.size() && b < other.mBlocks.size(); ++b) {
        const cCSVSerialDataRecordBlock& ours = *mBlocks[b];
        const cCSVSerialDataRecordBlock& theirs = *other.mBlocks[b];
        for (std::uint32_t r = 0; r < ours.recordCount() && r < theirs.recordCount(); ++r)
            ours.record(r)->takeState(*theirs.record(r));
    }
}
