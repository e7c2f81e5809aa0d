// The buffer library's throw functions.
#include "lib_vmm/cvmmexceptions.h"

#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace {

[[noreturn]] void throwBug(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cBugException(message, nullptr, 0);
}

[[noreturn]] void throwBug(const char* key, std::uint64_t value) {
    kucs::cLIMessage message;
    message << key << value;
    throw kstd::cBugException(message, nullptr, 0);
}

} // namespace

void cVMMExceptions::throwNoUIData() {
    kucs::cLIMessage message;
    message << "$KTR$No ui data!";
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cVMMExceptions::throwPageTakesNoChildren() {
    throwBug("$KTR$A page cannot accept page objects!");
}

void cVMMExceptions::throwPageTableLookup() {
    throwBug("$KTR$PageTable: Unable to map page. (Maybe corrupt memory layout!)");
}

void cVMMExceptions::throwPageTableInsert() {
    throwBug("$KTR$cVMMPageTable: Unable to map page. (Maybe corrupt memory layout!)");
}

void cVMMExceptions::throwUnmappableArea(std::uint64_t address) {
    throwBug("$KTR$Unable to map address %d! (Unmappable area!)", address);
}

void cVMMExceptions::throwNoPageObject(std::uint64_t address) {
    throwBug("$KTR$Unable to map page at virtual address %addr% - no page object!", address);
}

void cVMMExceptions::throwEmptyTranslationMap() {
    throwBug("$KTR$Invalid empty address translation map!");
}

void cVMMExceptions::throwOverflow(unsigned int which) {
    throwBug(which == 1 ? "$KTR$Overflow (1)!" : "$KTR$Overflow (2)!");
}

void cVMMExceptions::throwPatchBudgetTooSmall(std::uint32_t maxSize) {
    kucs::cLIMessage message;
    message << "$KTR$cVMMPatchStream::getNextFragment: a fragment of at most %max% bytes "
               "cannot carry a data byte (more than 100 bytes needed)!"
            << std::uint64_t{maxSize};
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cVMMExceptions::throwVersionMissingPage() {
    kucs::cLIMessage message;
    message << "$KTR$Unable to version a page that not exists in target vmm!";
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cVMMExceptions::throwBlockBelowPage() {
    throwBug("$KTR$Errornous handleBlock passes a block which is not in page (1)!");
}

void cVMMExceptions::throwBlockPastPage(std::uint32_t size, std::uint32_t offset,
                                        std::uint32_t pageSize) {
    kucs::cLIMessage message;
    message << "$KTR$Errornous handleBlock passes a block which is not in page (2) (iSize = "
               "%iSize%; iPageOffset = %iOffset%; PageSize = %ps%)!"
            << std::uint64_t{size} << std::uint64_t{offset} << std::uint64_t{pageSize};
    throw kstd::cBugException(message, nullptr, 0);
}
