// libFuzzer target: arbitrary bytes as a binary project file, read as project import reads
// it: the document information and its export flags, the archive check, the record scan,
// each planned buffer found by name, its entries counted and restored into a buffer
// (whole pages or patch fragments), each planned script object found by name. Bad input
// must end in a framework exception, never a crash, a hang or a huge allocation.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_lcdocumentmgr/project/import/cprjimportreader.h"
#include "mod_lcdocumentmgr/project/import/cprjrestoredata.h"
#include "silentdebugout.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using tBytes = kdoc::cPrjImportReader::tBytes;

/// Restores the record of name into a fresh buffer the way the buffer import step does.
void restoreBuffer(ksa::cAbstractDeserializer& d, const kstd::cAsciiString& name) {
    kdoc::cPrjBufferHead head;
    if (!kdoc::cPrjImportReader::findBufferRecord(d, name, head))
        return;
    const std::uint32_t entries = kdoc::cPrjImportReader::countEntries(d);
    cVMMPhysical buffer(static_cast<char>(0xFF));
    std::unique_ptr<kdoc::cPrjAbstractRestoreData> restore;
    if (head.mode == "WholePage")
        restore = std::make_unique<kdoc::cPrjRestoreDataWholePage>(d, buffer, name, entries);
    else if (head.mode == "PageFragments")
        restore = std::make_unique<kdoc::cPrjRestoreDataFragments>(d, buffer, name, entries);
    else
        return; // references load files: not for the fuzzer
    while (!restore->isDone())
        restore->step();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (kovfuzz::silenceDebugOutput(), true);
    static_cast<void>(silenced);
    tBytes bytes;
    bytes.append(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    try {
        const kdoc::cPrjDocumentInfo info = kdoc::cPrjImportReader::readDocumentInfo(d);
        static_cast<void>(
            kdoc::cPrjImportReader::exportFlag(info.exportFlags, "boExportStandaloneParts"));
    } catch (const kstd::cAbstractException&) {
    }
    try {
        kdoc::cPrjImportReader::checkNotArchived(d);
        for (const kdoc::cPrjImportRecord& r : kdoc::cPrjImportReader::scanRecords(d)) {
            try {
                if (r.kind == kdoc::cPrjImportRecord::Kind::Buffer)
                    restoreBuffer(d, r.name);
                else
                    static_cast<void>(kdoc::cPrjImportReader::findObjectRecord(d, r.name));
            } catch (const kstd::cAbstractException&) {
            }
        }
    } catch (const kstd::cAbstractException&) {
    }
    return 0;
}
