// kdoc::cPrjImportBuffer: the import step that restores one buffer of the new document from
// its Buffer record, at most 20 pages or fragments per queue round.
#pragma once

#include "cprjrestoredata.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "mod_lcdocumentmgr/project/cabstractiestep.h"

#include <memory>

namespace kdoc {

/// Owns the restore of the current run (none between runs). The buffer must be a node of
/// the document's sub-model "Buffer" of the kind the record's Type names.
class cPrjImportBuffer final : public cAbstractIEStep, public krmi::cConnectable {
public:
    using cAbstractRestoreData = cPrjAbstractRestoreData;
    using cRestoreDataWholePage = cPrjRestoreDataWholePage;
    using cRestoreDataFragments = cPrjRestoreDataFragments;
    using cRestoreDataReference = cPrjRestoreDataReference;

    /// Restores at most this many entries per queue round.
    static constexpr int cEntriesPerRound = 20;

    explicit cPrjImportBuffer(const kstd::cAsciiString& bufferName);
    ~cPrjImportBuffer() override;

    /// Finds the record and the buffer and begins the restore. Throws "Buffer object ...
    /// does not exist in document!" when the document has no such buffer of that kind (or
    /// the file no record of that name), ""<project file>" is damaged (Unknown or unsupported
    /// buffer type ...)!" for another BufferMode; reader errors pass. The restore's own
    /// findings in a record (a page of the wrong size, map size or address) are named the
    /// same way, with the project file.
    void restart() override;
    /// Drops the restore and stops the work.
    void stop() override;

private:
    piVoid sltAction();

    kstd::cAsciiString mBufferName;
    std::unique_ptr<cAbstractRestoreData> mpRestore;
};

} // namespace kdoc
