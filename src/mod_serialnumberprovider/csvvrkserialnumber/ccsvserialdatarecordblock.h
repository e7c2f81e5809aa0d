// cCSVSerialDataRecordBlock: the records of one Count, the unit one programming action receives,
// and the bytes its data records put into a serial buffer.
#pragma once

#include "mod_serialnumberprovider/csvvrkserialnumber/ccsvserialdatarecord.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "lib_vmm/cabstractvm.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <cstdint>
#include <memory>
#include <vector>

/// Owns its records in file order and the image of their bytes (rebuilt on every copy). The
/// intern key names the device that last received the block.
class cCSVSerialDataRecordBlock {
public:
    /// Writes each walked block into a target buffer (not owned).
    class cCopyVMMHandler : public cAbstractVMMHandler {
    public:
        using cAbstractVMMHandler::handleBlock;

        explicit cCopyVMMHandler(cAbstractVM& target) noexcept : mpTarget(&target) {}

        bool handlePage(cVMMPage& page) override;
        bool handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                         char* data) override;
        void finish() override;

    private:
        cAbstractVM* mpTarget;
    };

    cCSVSerialDataRecordBlock() = default;
    cCSVSerialDataRecordBlock(const cCSVSerialDataRecordBlock&) = delete;
    cCSVSerialDataRecordBlock& operator=(const cCSVSerialDataRecordBlock&) = delete;

    /// Appends the record and takes it over.
    void addRecord(kstd::tAutoPtr<cCSVSerialDataRecord> record);
    /// The record at index, or null past the end.
    [[nodiscard]] cCSVSerialDataRecord* record(std::uint32_t index) const noexcept;
    [[nodiscard]] std::uint32_t recordCount() const noexcept {
        return static_cast<std::uint32_t>(mRecords.size());
    }
    /// Appends the state character to every record, in order.
    void appendState(char state);
    /// Takes back the state character appended last to every record.
    void dropLastState();

    void setInternKey(const kstd::cAsciiString& key) { mInternKey = key; }
    [[nodiscard]] const kstd::cAsciiString& internKey() const noexcept { return mInternKey; }

    /// Rebuilds the image from the data records (label and used records add nothing): each
    /// record's bytes at its Address, followed by 0x00 up to its DataLength; later records
    /// win where they overlap. A record index without record fails with "Invalid serial data
    /// record at: %i%". Cost: the DataLength bytes of every data record.
    cVMMPhysical& buildImage();
    /// Builds the image and writes its mapped bytes into target; nothing else of target
    /// changes. A data record that reaches past the end of target is refused with
    /// cSerialNoExceptions::throwOutsideBuffer before anything is written.
    void copyTo(cAbstractVM& target);
    /// Writes "pBuf SIZE = " and the bytes in hex lines of 16 to the debug output. A null
    /// buffer fails with "cCSVSerialDataRecordBlock::dumpMem. pBuf = 0!".
    static void dumpMem(const char* pBuf, std::uint32_t size);

private:
    std::vector<std::unique_ptr<cCSVSerialDataRecord>> mRecords;
    cVMMPhysical mImage;
    kstd::cAsciiString mInternKey;
};
