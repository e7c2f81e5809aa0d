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
