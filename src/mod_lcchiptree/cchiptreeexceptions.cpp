// The throw functions of the chip database tree.
#include "mod_lcchiptree/cchiptreeexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <string>

namespace {

[[noreturn]] void raise(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void raise(const char* key) { raise(kucs::cLIMessage() << key); }

[[noreturn]] void raise(const kucs::cLIMessage& message, const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(message, nullptr, 0);
    e.link(cause);
    throw e;
}

kstd::cAsciiString text(std::string_view view) {
    return kstd::cAsciiString(std::string(view).c_str());
}

} // namespace

void cChipTreeExceptions::throwAddToTree() {
    raise("$KTR$Unable to add file name to device tree!");
}

void cChipTreeExceptions::throwAddFromTree() {
    raise("$KTR$Unable to add file name from device tree!");
}

void cChipTreeExceptions::throwAddFromTree(std::string_view path, std::string_view first,
                                           std::string_view rest) {
    raise(kucs::cLIMessage() << "$KTR$Unable to add file name from device tree! (%fn% / %ln% / "
                                "%nnp%)"
                             << text(path) << text(first) << text(rest));
}

void cChipTreeExceptions::throwNoFileNode() { raise("$KTR$Unable to add file to device tree!"); }

void cChipTreeExceptions::throwRemoveUnusedNode() {
    raise("$KTR$Unable to remove unused node from device tree!");
}

void cChipTreeExceptions::throwSaveEmptyIndex() {
    raise("$KTR$Unable to save index file - index is enpty!");
}

void cChipTreeExceptions::throwSaveEmptyName() {
    raise("$KTR$Unable to save file struct: empty name!");
}

void cChipTreeExceptions::throwLoadSortNodes() {
    raise("$KTR$Unable to load sort nodes from device tree!");
}

void cChipTreeExceptions::throwIndexDamaged(std::uint64_t position, const char* problem) {
    raise(kucs::cLIMessage() << "$KTR$Index file is damaged at byte %position%: %problem%."
                             << position << problem);
}

void cChipTreeExceptions::throwIndexTooLarge(std::uint64_t size, std::uint64_t limit) {
    raise(kucs::cLIMessage() << "$KTR$Index file is too large (%size% bytes, at most %limit%)."
                             << size << limit);
}

void cChipTreeExceptions::throwIndexEntry(std::string_view path, const char* problem) {
    raise(kucs::cLIMessage() << "$KTR$Index file holds an invalid entry \"%path%\": %problem%."
                             << text(path) << problem);
}

void cChipTreeExceptions::throwIndexLinks(unsigned int order, const char* problem) {
    raise(kucs::cLIMessage() << "$KTR$Index file holds invalid sort links in order %order%: "
                                "%problem%."
                             << order << problem);
}

void cChipTreeExceptions::throwReadSortNode() { raise("$KTR$Unable to read device sort node!"); }

void cChipTreeExceptions::throwStateError() { raise("$KTR$Unable to read devices - state error!"); }

void cChipTreeExceptions::throwReadAllDevices(const kstd::cAbstractException& cause) {
    raise(kucs::cLIMessage() << "$KTR$Unable to read all devices from device tree!", cause);
}

void cChipTreeExceptions::throwLoadKeywords() { raise("$KTR$Unable to load devices keywords!"); }

void cChipTreeExceptions::throwInvalidItem(std::string_view deviceText, std::string_view name,
                                           const kstd::cAbstractException& cause) {
    raise(kucs::cLIMessage() << "$KTR$Item \"%name%\" | \"%edev%\" is invalid!" << text(deviceText)
                             << text(name),
          cause);
}

void cChipTreeExceptions::throwInvalidLabel(std::string_view code) {
    raise(kucs::cLIMessage() << "$KTR$File label %name% is not valid!" << text(code));
}

void cChipTreeExceptions::throwInvalidLabel(std::string_view code,
                                            const kstd::cAbstractException& cause) {
    raise(kucs::cLIMessage() << "$KTR$File label %name% is not valid!" << text(code), cause);
}
