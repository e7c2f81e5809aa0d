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
