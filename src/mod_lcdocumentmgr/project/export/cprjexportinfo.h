// kdoc::cPrjExportInfo: the export step that writes a project's DocumentInfo record.
#pragma once

#include "kov_core/std/tarray.h"
#include "mod_lcdocumentmgr/project/cabstractiestep.h"

namespace kdoc {

/// Writes description, script file and the export-flags blob of its document at once in
/// restart. Owns a copy of the blob.
class cPrjExportInfo : public cAbstractIEStep {
public:
    using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    explicit cPrjExportInfo(const tBytes& exportFlags);

    /// Writes the record and finishes; serializer errors pass.
    void restart() override;

private:
    tBytes mExportFlags;
};

} // namespace kdoc
