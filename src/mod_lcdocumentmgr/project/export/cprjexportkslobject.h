// kdoc::cPrjExportKSLObject: the export step that writes one script object of a parameter
// resource as a KSLObject record.
#pragma once

#include "mod_lcdocumentmgr/project/cabstractiestep.h"

namespace ksl {
class cAbstractObject;
}

namespace kdoc {

/// Writes its script object (borrowed; the document's parameter outlives the export) at
/// once in restart.
class cPrjExportKSLObject : public cAbstractIEStep {
public:
    explicit cPrjExportKSLObject(ksl::cAbstractObject& object);

    /// Writes the record and finishes; serializer and object errors pass.
    void restart() override;

private:
    ksl::cAbstractObject* mpObject;
};

} // namespace kdoc
