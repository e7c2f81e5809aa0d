// cVrkSerialNumberHandler: one document's serial-number file, the blocks it hands out per
// programming action and the action states that mark them used or failed.
#pragma once

#include "mod_serialnumberprovider/csvvrkserialnumber/cvrkserialnumbercontent.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <vector>

/// Owns the file's content; the pending list borrows blocks of it (oldest first). With
/// auto-write every state change rewrites the file (atomically). Other processes may hand
/// out blocks of the same file: with auto-write, each hand-out and each state change takes
/// the file's lock (cSerialFileLock), takes in the States the file holds now, changes and
/// rewrites it before the lock is let go, so no two processes hand out the same block.
/// Main work queue only.
class cVrkSerialNumberHandler {
public:
    /// Strategy 0: unused blocks only; 1: failed blocks again, else unused; other values hand
    /// out nothing. The file is not read here.
    cVrkSerialNumberHandler(const kucs::cString& docId, const kucs::cString& rFileName,
                            int requestStrategy, bool autoWrite);
    cVrkSerialNumberHandler(const cVrkSerialNumberHandler&) = delete;
    cVrkSerialNumberHandler& operator=(const cVrkSerialNumberHandler&) = delete;
    ~cVrkSerialNumberHandler();

    /// Clears the failure text and adds the file's records to the content; the file's and
    /// the records' failures pass on. False without content.
    bool readCSVSerialNumberFile();
    /// Replaces the file with the content (see kserial::writeFile).
    void writeCSVSerialNumberFile();

    /// Reads the file when there is no block yet (else, with auto-write, takes in its
    /// States), then hands out the next block by the strategy, marked pending ('p', written
    /// with auto-write), or null. The caller records the device key in it and adds it to the
    /// pending list. Fails, besides the file's errors, with the lock's and with "Serialnumber
    /// file ... was changed" when the file no longer holds the records read; a block whose
    /// mark could not be written is not handed out and stays free (the failure names it).
    cCSVSerialDataRecordBlock* getNextRecordBlock();
    /// Marks the block pending for the key used (2) or failed (3) and takes it off the
    /// pending list; other states and unknown keys change nothing. With auto-write the
    /// file's States are taken in first, under its lock (failures as getNextRecordBlock; a
    /// mark the file did not take is written with the next rewrite).
    void setStateToPendingRecordBlock(const kstd::cAsciiString& sInternKey, std::uint64_t iState);
    /// Takes the blocks pending for the key off the pending list, unmarked: the action that
    /// took them ended without a result the host heard (the device started another one, or
    /// was lost). They stay 'p' and are never handed out again (a chip may hold the number).
    std::vector<const cCSVSerialDataRecordBlock*> dropPendingRecordBlocks(
        const kstd::cAsciiString& sInternKey);
    /// The blocks the content marks pending ('p'), in file order. Cost: linear in the blocks.
    [[nodiscard]] std::vector<const cCSVSerialDataRecordBlock*> pendingInFile() const;

    void addPendingRecordBlock(cCSVSerialDataRecordBlock* block);
    /// Removes the first entry that is block (the block stays in the content).
    void removePendingRecordBlock(cCSVSerialDataRecordBlock* block);
    /// The oldest pending block whose key equals sInternKey, or null.
    [[nodiscard]] cCSVSerialDataRecordBlock*
    findPendingRecordBlock(const kstd::cAsciiString& sInternKey) const;

    /// The block getNextRecordBlock would hand out next by the strategy, judged by the
    /// content as read (no file access), or null. Cost: linear in the blocks.
    [[nodiscard]] const cCSVSerialDataRecordBlock* peekNextRecordBlock() const noexcept;

    void setRequestStrategy(int strategy) noexcept { miRequestStrategy = strategy; }
    /// Whether the file gave at least one block.
    [[nodiscard]] bool hasContent() const noexcept;
    [[nodiscard]] kstd::cAsciiString errorText() const { return msErrorText; }
    void clearErrorText() { msErrorText = kstd::cAsciiString(); }
    [[nodiscard]] const kucs::cString& fileName() const noexcept { return mFileName; }
    [[nodiscard]] const kstd::cAsciiString& docId() const noexcept { return mDocId; }
    /// The content (for the source's buffer copy and tests).
    [[nodiscard]] cVrkSerialNumberContent* content() const noexcept { return mapContent.get(); }

    /// State of a block: the state all its records share, 'w' without records, or -1 when
    /// they disagree.
    [[nodiscard]] static int blockState(const cCSVSerialDataRecordBlock& block) noexcept;

private:
    std::uint32_t findNextBlockIndex(std::uint32_t start);
    cCSVSerialDataRecordBlock* pickRecordBlock(std::uint32_t start);
    void setRecordBlockState(char state, cCSVSerialDataRecordBlock& block);
    /// Takes in the States the file holds now (the lock held).
    void takeStatesOfFile();

    kstd::tAutoPtr<cVrkSerialNumberContent> mapContent;
    kstd::cAsciiString msErrorText;
    kucs::cString mFileName;
    std::uint32_t miCurrentBlock = 0;
    bool mboAutoWrite;
    int miRequestStrategy;
    std::vector<cCSVSerialDataRecordBlock*> mPendingBlocks;
    kstd::cAsciiString mDocId;
};
