// Restoring one Buffer record of a project: whole pages, patch fragments, a buffer file.
#include "cprjrestoredata.h"

#include "cprjimportexceptions.h"
#include "cprjimportreader.h"
#include "kov_core/io/cabstractfileinfoimpl.h"
#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/bytearrayserialization.h"
#include "lib_vmm/cabstractvm.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/vmmbufferfile.h"
#include "lib_vmmfilesupport/vmmfileformats.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"
#include "mod_lcdocumentmgr/docmgr/cdochubexceptions.h"

#include <cstring>

namespace kdoc {

namespace {

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

} // namespace

cPrjAbstractRestoreData::cPrjAbstractRestoreData(ksa::cAbstractDeserializer& d, cAbstractVM& buffer)
    : mD(d), mBuffer(buffer), mRecord(d.getContext(nullptr)) {}

cPrjAbstractRestoreData::~cPrjAbstractRestoreData() = default;

void cPrjAbstractRestoreData::notifyChanged() { const cVMMNotifyLock lock(mBuffer); }

cPrjAbstractRestoreEntries::cPrjAbstractRestoreEntries(ksa::cAbstractDeserializer& d,
                                                       cVMMPhysical& buffer,
                                                       const kstd::cAsciiString& name,
                                                       std::uint32_t entries,
                                                       const char* entryLabel)
    : cPrjAbstractRestoreData(d, buffer), mPhysical(buffer), mName(name), mEntries(entries) {
    if (entries != 0)
        d.findLabel(entryLabel);
    buffer.unmapAll();
}

void cPrjAbstractRestoreEntries::step() {
    if (!mD.eoc()) {
        {
            ksa::cContext entry(mD.getContext(nullptr));
            restoreEntry();
            entry.release();
        }
        ++mRestored;
    } else {
        mbEnd = true;
    }
    if (isDone())
        notifyChanged();
}

std::uint32_t cPrjAbstractRestoreEntries::progress() const {
    return mEntries == 0 ? 100
                         : static_cast<std::uint32_t>(std::uint64_t{mRestored} * 100 / mEntries);
}

cPrjRestoreDataWholePage::cPrjRestoreDataWholePage(ksa::cAbstractDeserializer& d,
                                                   cVMMPhysical& buffer,
                                                   const kstd::cAsciiString& name,
                                                   std::uint32_t entries)
    : cPrjAbstractRestoreEntries(d, buffer, name, entries, "Page") {}

void cPrjRestoreDataWholePage::restoreEntry() {
    if (mD.eoc())
        return; // the page was unmapped while the project was written
    std::uint64_t address = 0;
    tBytes data(0);
    tBytes map(0);
    mD.findLabel("Address").load(address);
    mD.findLabel("Data").loadBlock(data);
    mD.findLabel("Map").loadBlock(map);
    const std::uint32_t pageSize = mPhysical.pageSize();
    if (address > UINT32_MAX || pageSize == 0 || address % pageSize != 0)
        cPrjImportExceptions::throwOddAddress(mName, mRestored);
    if (data.size() != pageSize)
        cPrjImportExceptions::throwOddSize(mName, mRestored);
    cVMMPage& page = mPhysical.mapPage(static_cast<std::uint32_t>(address));
    if (map.size() != page.getPageBitmapSize())
        cPrjImportExceptions::throwOddBitmapSize(mName, mRestored);
    page.mapPhysical();
    std::memcpy(page.getPageBuffer(), data.data(), data.size());
    std::memcpy(page.getPageBitmap(), map.data(true), map.size());
}

cPrjRestoreDataFragments::cPrjRestoreDataFragments(ksa::cAbstractDeserializer& d,
                                                   cVMMPhysical& buffer,
                                                   const kstd::cAsciiString& name,
                                                   std::uint32_t entries)
    : cPrjAbstractRestoreEntries(d, buffer, name, entries, "Fragment") {}

void cPrjRestoreDataFragments::restoreEntry() {
    tBytes fragment(0);
    mD.findLabel("Data");
    fragment << mD;
    cVMMPatchStream::applyFragment(mPhysical, fragment, cVMMPatchStream::amMarkModified);
}

cPrjRestoreDataReference::cPrjRestoreDataReference(ksa::cAbstractDeserializer& d,
                                                   cAbstractVM& buffer,
                                                   const kstd::cAsciiString& name,
                                                   const kucs::cString& projectFolder,
                                                   const kucs::cString& /*dbRoot*/)
    : cPrjAbstractRestoreData(d, buffer), mName(name) {
    kucs::cString file;
    std::uint32_t index = 0;
    if (!d.tryFindLabel("FileName"))
        return;
    d.load(file);
    if (d.tryFindLabel("FileNameFilter"))
        d.load(index);
    if (file.length() == 0)
        return;
    // The file the project names, wherever the user keeps it (relative to the project).
    const kucs::cString absolute = cPrjImportReader::absoluteIn(file, projectFolder);
    if (!kpi::system().fileSystem.exists(absolute, true, nullptr, kio::cFileInfoFlags::LastWrite))
        cPrjImportExceptions::throwReferenceFileMissing(absolute, name);
    kstd::tAutoPtr<cVMMAbstractFile> format = createFileFormat(absolute, index);
    if (!format)
        cDocHubExceptions::throwNoFileFormat(index);
    loadBufferFromFile(absolute, *format, index, buffer);
    mFileName = absolute;
}

void cPrjRestoreDataReference::step() {
    mbDone = true;
    notifyChanged();
}

} // namespace kdoc
