// The serial-number file handler: request strategies, pending blocks and action states.
#include "mod_serialnumberprovider/csvvrkserialnumber/cvrkserialnumberhandler.h"

#include "mod_serialnumberprovider/csvvrkserialnumber/cserialfilelock.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/csvserialfile.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <algorithm>
#include <optional>

namespace {

constexpr const char* cSourceFile = "cvrkserialnumberhandler.cpp";
constexpr const char* cNoContent = "No Content.\n";

/// Whether the strategy's search stops at a block in that state.
bool searchStops(int strategy, int state) noexcept {
    if (strategy == 0)
        return state == 0;
    if (strategy == 1)
        return state != 'w' && state != 'u';
    return false;
}

/// Whether the strategy's pick takes a block in that state.
bool pickTakes(int strategy, int state) noexcept {
    if (strategy == 0)
        return state == 0;
    if (strategy == 1)
        return state == 'f' || state == 0;
    return false;
}

} // namespace

cVrkSerialNumberHandler::cVrkSerialNumberHandler(const kucs::cString& docId,
                                                 const kucs::cString& rFileName,
                                                 int requestStrategy, bool autoWrite)
    : mapContent(new cVrkSerialNumberContent), mFileName(rFileName), mboAutoWrite(autoWrite),
      miRequestStrategy(requestStrategy), mDocId(docId.ascii('?')) {
    const char* head = "**** cVrkSerialNumberHandler::cVrkSerialNumberHandler **** ";
    kpi::debugLine(cSourceFile, __LINE__, head, "docId: ", mDocId.c_str());
    kpi::debugLine(cSourceFile, __LINE__, head, "rFileName: ", mFileName.ascii('?').c_str());
    kpi::debugLine(cSourceFile, __LINE__, head, "mRequestStrategy: ", miRequestStrategy);
}

cVrkSerialNumberHandler::~cVrkSerialNumberHandler() = default;

bool cVrkSerialNumberHandler::readCSVSerialNumberFile() {
    clearErrorText();
    if (mapContent.get() == nullptr) {
        msErrorText += cNoContent;
        return false;
    }
    kserial::readFile(mFileName, *mapContent);
    return true;
}

void cVrkSerialNumberHandler::writeCSVSerialNumberFile() {
    if (mapContent.get() == nullptr)
        cSerialNoExceptions::throwPlain("$KTR$No content object at writeCSVSerialNumberFile.");
    kserial::writeFile(mFileName, *mapContent);
}

bool cVrkSerialNumberHandler::hasContent() const noexcept {
    return mapContent.get() != nullptr && mapContent->lastBlockIndex() != 0;
}

int cVrkSerialNumberHandler::blockState(const cCSVSerialDataRecordBlock& block) noexcept {
    if (block.recordCount() == 0)
        return 'w';
    const int first = block.record(0)->state();
    for (std::uint32_t i = 1; i < block.recordCount(); ++i)
        if (block.record(i)->state() != first)
            return -1;
    return first;
}

std::uint32_t cVrkSerialNumberHandler::findNextBlockIndex(std::uint32_t start) {
    if (mapContent.get() == nullptr) {
        msErrorText += cNoContent;
        return 0;
    }
    for (std::uint32_t i = std::max<std::uint32_t>(start, 1); mapContent->block(i); ++i) {
        const int state = blockState(*mapContent->block(i));
        if (state != 'w' && searchStops(miRequestStrategy, state))
            return i;
    }
    return 0;
}

cCSVSerialDataRecordBlock* cVrkSerialNumberHandler::pickRecordBlock(std::uint32_t start) {
    if (mapContent.get() == nullptr) {
        msErrorText += cNoContent;
        return nullptr;
    }
    if (miRequestStrategy != 0 && miRequestStrategy != 1)
        return nullptr;
    for (std::uint32_t i = std::max<std::uint32_t>(start, 1); mapContent->block(i); ++i)
        if (pickTakes(miRequestStrategy, blockState(*mapContent->block(i))))
            return mapContent->block(i);
    msErrorText += "No unused serial number found. \n";
    return nullptr;
}

const cCSVSerialDataRecordBlock* cVrkSerialNumberHandler::peekNextRecordBlock() const noexcept {
    if (mapContent.get() == nullptr || (miRequestStrategy != 0 && miRequestStrategy != 1))
        return nullptr;
    // As findNextBlockIndex and pickRecordBlock, without their side effects.
    std::uint32_t start = 1;
    for (std::uint32_t i = std::max<std::uint32_t>(miCurrentBlock, 1); mapContent->block(i); ++i) {
        const int state = blockState(*mapContent->block(i));
        if (state != 'w' && searchStops(miRequestStrategy, state)) {
            start = i;
            break;
        }
    }
    for (std::uint32_t i = start; mapContent->block(i); ++i)
        if (pickTakes(miRequestStrategy, blockState(*mapContent->block(i))))
            return mapContent->block(i);
    return nullptr;
}

void cVrkSerialNumberHandler::takeStatesOfFile() {
    cVrkSerialNumberContent now;
    kserial::readFile(mFileName, now);
    if (!mapContent->sameRecords(now))
        cSerialNoExceptions::throwWithText(
            "$KTR$Serialnumber file \"%s%\" was changed: it no longer holds the records read.",
            mFileName);
    mapContent->takeStates(now);
}

cCSVSerialDataRecordBlock* cVrkSerialNumberHandler::getNextRecordBlock() {
    // Read, hand-out and rewrite are one step for every process that shares the file.
    std::optional<cSerialFileLock> lock;
    if (mboAutoWrite && mapContent.get() != nullptr)
        lock.emplace(mFileName);
    if (!hasContent()) {
        if (!readCSVSerialNumberFile())
            return nullptr;
    } else if (lock) {
        takeStatesOfFile();
    }
    miCurrentBlock = findNextBlockIndex(miCurrentBlock);
    cCSVSerialDataRecordBlock* block = pickRecordBlock(miCurrentBlock);
    if (block == nullptr)
        return nullptr;
    try {
        setRecordBlockState('p', *block);
    } catch (const kstd::cAbstractException& e) {
        // Unmarked, the number never leaves the host: it stays free.
        block->dropLastState();
        const cCSVSerialDataRecord& first = *block->record(0);
        kstd::cAsciiString why;
        if (e.liMessage() != nullptr)
            e.liMessage()->untranslated(why);
        kucs::cLIMessage message;
        message << "$KTR$The serial number %serial% (line %line% of %file%) was not handed out "
                   "and stays free: %why%"
                << first.serialData() << first.lineNumber() << mFileName << why;
        kstd::cRuntimeException freed(message, nullptr, 0);
        freed.link(e);
        throw freed;
    }
    return block;
}

void cVrkSerialNumberHandler::setRecordBlockState(char state, cCSVSerialDataRecordBlock& block) {
    block.appendState(state);
    if (mboAutoWrite)
        writeCSVSerialNumberFile();
}

void cVrkSerialNumberHandler::setStateToPendingRecordBlock(const kstd::cAsciiString& sInternKey,
                                                           std::uint64_t iState) {
    const char* head = "cVrkSerialNumberHandler::setStateToPendingRecordBlock ";
    kpi::debugLine(cSourceFile, __LINE__, head, "sInternKey:", sInternKey.c_str());
    kpi::debugLine(cSourceFile, __LINE__, head, "iState:", iState);
    cCSVSerialDataRecordBlock* block = findPendingRecordBlock(sInternKey);
    if (block == nullptr || (iState != 2 && iState != 3))
        return;
    // Its action has ended: no later state may mark it, also when the file refuses the mark.
    removePendingRecordBlock(block);
    std::optional<cSerialFileLock> lock;
    if (mboAutoWrite) {
        lock.emplace(mFileName);
        takeStatesOfFile();
    }
    setRecordBlockState(iState == 2 ? 'u' : 'f', *block);
}

std::vector<const cCSVSerialDataRecordBlock*>
cVrkSerialNumberHandler::dropPendingRecordBlocks(const kstd::cAsciiString& sInternKey) {
    std::vector<const cCSVSerialDataRecordBlock*> dropped;
    std::erase_if(mPendingBlocks, [&](cCSVSerialDataRecordBlock* block) {
        if (!(block->internKey() == sInternKey))
            return false;
        dropped.push_back(block);
        return true;
    });
    return dropped;
}

std::vector<const cCSVSerialDataRecordBlock*> cVrkSerialNumberHandler::pendingInFile() const {
    std::vector<const cCSVSerialDataRecordBlock*> pending;
    if (mapContent.get() == nullptr)
        return pending;
    for (std::uint32_t i = 1; mapContent->block(i) != nullptr; ++i)
        if (blockState(*mapContent->block(i)) == 'p')
            pending.push_back(mapContent->block(i));
    return pending;
}

void cVrkSerialNumberHandler::addPendingRecordBlock(cCSVSerialDataRecordBlock* block) {
    mPendingBlocks.push_back(block);
}

void cVrkSerialNumberHandler::removePendingRecordBlock(cCSVSerialDataRecordBlock* block) {
    const auto at = std::find(mPendingBlocks.begin(), mPendingBlocks.end(), block);
    if (at != mPendingBlocks.end())
        mPendingBlocks.erase(at);
}

cCSVSerialDataRecordBlock*
cVrkSerialNumberHandler::findPendingRecordBlock(const kstd::cAsciiString& sInternKey) const {
    for (cCSVSerialDataRecordBlock* block : mPendingBlocks)
        if (block->internKey() == sInternKey)
            return block;
    return nullptr;
}
