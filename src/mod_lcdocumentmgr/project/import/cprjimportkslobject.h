// kdoc::cPrjImportKSLObject: the import step that lets one global object of the new
// document's script read its value back from its KSLObject record.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/casciistring.h"
#include "mod_lcdocumentmgr/project/cabstractiestep.h"

namespace kdoc {

/// Does all of its work in restart. An object the script does not define is skipped with a
/// debug warning.
class cPrjImportKSLObject final : public cAbstractIEStep, public krmi::cConnectable {
public:
    explicit cPrjImportKSLObject(const kstd::cAsciiString& objectName);

    /// kstd::cBugException "No document script!" without a script interpreter; "Unable to
    /// restore object ...!" with the cause when the object cannot read its record. Finishes
    /// with progress 100 otherwise.
    void restart() override;

private:
    kstd::cAsciiString mObjectName;
};

} // namespace kdoc
