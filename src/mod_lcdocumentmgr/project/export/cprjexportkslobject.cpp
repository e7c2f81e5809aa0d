// The KSLObject record of a project export.
#include "cprjexportkslobject.h"

#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_sl/objects/cabstractobject.h"

namespace kdoc {

namespace {

/// Serialization flags of the record: the name as a label (1), the value in a context
/// without type name (4) and built-in arrays the same way (0x40).
constexpr int cObjectFlags = 0x45;

} // namespace

cPrjExportKSLObject::cPrjExportKSLObject(ksl::cAbstractObject& object) : mpObject(&object) {}

void cPrjExportKSLObject::restart() {
    setMessage(kucs::cLIMessage() << "$KTR$Exporting KSL object");
    ksa::cAbstractSerializer& s = outputSerializer();
    s.newLabel(kstd::cAsciiString("KSLObject"));
    ksa::cContext record(s.newContext(""));
    mpObject->serialize(s, cObjectFlags, 0);
    record.release();
    setProgress(100);
    sigFinished();
}

} // namespace kdoc
