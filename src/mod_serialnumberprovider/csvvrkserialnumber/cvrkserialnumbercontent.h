// cVrkSerialNumberContent: the record blocks of one serial-number file.
#pragma once

#include "mod_serialnumberprovider/csvvrkserialnumber/ccsvserialdatarecordblock.h"

#include "kov_core/std/tautoptr.h"

#include <cstdint>
#include <memory>
#include <vector>

/// Owns the blocks; block i holds the records of Count i, on adjacent lines, numbered without
/// gaps from 1. Block 0 is an empty placeholder: never handed out, never written.
class cVrkSerialNumberContent {
public:
    /// One empty placeholder block.
    cVrkSerialNumberContent();
    cVrkSerialNumberContent(const cVrkSerialNumberContent&) = delete;
    cVrkSerialNumberContent& operator=(const cVrkSerialNumberContent&) = delete;

    /// Puts the record into the last block (same Count) or a new one (Count one above) and
    /// takes it over. Fails with "Undefined serial data record." (null) or "Invalid record
    /// count." (any other Count).
    void addRecord(kstd::tAutoPtr<cCSVSerialDataRecord> record);
    /// Whether other holds the same records in the same blocks (cCSVSerialDataRecord::
    /// sameRecord). Cost: linear in the records.
    [[nodiscard]] bool sameRecords(const cVrkSerialNumberContent& other) const noexcept;
    /// Takes the State of each record from the same record of other
    /// (cCSVSerialDataRecord::takeState); other must hold the same records (sameRecords).
    void takeStates(const cVrkSerialNumberContent& other);
    /// The block at index, or null past the end.
    [[nodiscard]] cCSVSerialDataRecordBlock* block(std::uint32_t index) const noexcept;
    /// Number of blocks minus one (0: only the placeholder).
    [[nodiscard]] std::uint32_t lastBlockIndex() const noexcept {
        return static_cast<std::uint32_t>(mBlocks.size() - 1);
    }

private:
    std::vector<std::unique_ptr<cCSVSerialDataRecordBlock>> mBlocks;
};
