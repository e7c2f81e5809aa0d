// The restore strategies of one Buffer record of a project: whole pages, patch fragments,
// or a reference to the buffer file the buffer came from. A buffer import step runs one of
// them a few entries per queue round.
#pragma once

#include "kov_core/sa/ccontext.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

class cAbstractVM;
class cVMMPhysical;
namespace ksa {
class cAbstractDeserializer;
}

namespace kdoc {

/// One restore of a Buffer record. Opens the record's context at construction (the reader
/// stands before it, see cPrjImportReader::findBufferRecord) and holds it until destroyed.
/// Borrows the reader and the buffer; both must outlive it.
class cPrjAbstractRestoreData {
public:
    cPrjAbstractRestoreData(ksa::cAbstractDeserializer& d, cAbstractVM& buffer);
    cPrjAbstractRestoreData(const cPrjAbstractRestoreData&) = delete;
    cPrjAbstractRestoreData& operator=(const cPrjAbstractRestoreData&) = delete;
    virtual ~cPrjAbstractRestoreData();

    /// Restores the next entry; reader and buffer errors pass.
    virtual void step() = 0;
    [[nodiscard]] virtual bool isDone() const = 0;
    /// Percent restored.
    [[nodiscard]] virtual std::uint32_t progress() const = 0;

protected:
    /// One change notification of the buffer for the whole restore.
    void notifyChanged();

    ksa::cAbstractDeserializer& mD;
    cAbstractVM& mBuffer;
    ksa::cContext mRecord;
};

/// Shared by the two data strategies: entries counted beforehand, restored one per step.
class cPrjAbstractRestoreEntries : public cPrjAbstractRestoreData {
public:
    /// Moves to the first entry label when there are entries, then empties the buffer.
    cPrjAbstractRestoreEntries(ksa::cAbstractDeserializer& d, cVMMPhysical& buffer,
                               const kstd::cAsciiString& name, std::uint32_t entries,
                               const char* entryLabel);
    /// Restores the next entry, if any; the buffer is notified once after the last one.
    void step() final;
    /// Every counted entry restored, or the record at its end.
    [[nodiscard]] bool isDone() const final { return mbEnd || mRestored >= mEntries; }
    [[nodiscard]] std::uint32_t progress() const final;

protected:
    /// Reads and applies one entry; the entry's context is open.
    virtual void restoreEntry() = 0;

    cVMMPhysical& mPhysical;
    kstd::cAsciiString mName;
    std::uint32_t mEntries;
    std::uint32_t mRestored = 0;
    bool mbEnd = false;
};

/// Page entries: "Address" (u64), "Data" (one page), "Map" (the page bitmap). Each entry is
/// checked whole before the page is touched. An empty Page entry (a page unmapped while it
/// was exported) restores nothing.
class cPrjRestoreDataWholePage final : public cPrjAbstractRestoreEntries {
public:
    cPrjRestoreDataWholePage(ksa::cAbstractDeserializer& d, cVMMPhysical& buffer,
                             const kstd::cAsciiString& name, std::uint32_t entries);

private:
    void restoreEntry() override;
};

/// Fragment entries: "Data", a byte array holding one patch fragment, applied with the
/// pages marked modified.
class cPrjRestoreDataFragments final : public cPrjAbstractRestoreEntries {
public:
    cPrjRestoreDataFragments(ksa::cAbstractDeserializer& d, cVMMPhysical& buffer,
                             const kstd::cAsciiString& name, std::uint32_t entries);

private:
    void restoreEntry() override;
};

/// A reference record: loads the recorded buffer file ("FileName", "FileNameFilter") into
/// the buffer at construction. The file must lie in the project's folder (or below it) or
/// below the database root, compared as canonical paths; a relative name is taken from the
/// project's folder. Else "Buffer file ... lies neither in the project's folder nor below
/// the database root!" and the buffer stays as it was. A record without a file name loads
/// nothing.
class cPrjRestoreDataReference final : public cPrjAbstractRestoreData {
public:
    cPrjRestoreDataReference(ksa::cAbstractDeserializer& d, cAbstractVM& buffer,
                             const kstd::cAsciiString& name, const kucs::cString& projectFolder,
                             const kucs::cString& dbRoot);
    /// Sets the done flag and notifies the buffer once.
    void step() override;
    [[nodiscard]] bool isDone() const override { return mbDone; }
    [[nodiscard]] std::uint32_t progress() const override { return mbDone ? 100 : 0; }
    /// The file as loaded (absolute), empty when the record names none.
    [[nodiscard]] const kucs::cString& fileName() const noexcept { return mFileName; }

private:
    kstd::cAsciiString mName;
    kucs::cString mFileName;
    bool mbDone = false;
};

} // namespace kdoc
