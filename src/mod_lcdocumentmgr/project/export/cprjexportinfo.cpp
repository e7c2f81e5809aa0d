// The DocumentInfo record of a project export.
#include "cprjexportinfo.h"

#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/bytearrayserialization.h"
#include "mod_lcdocumentmgr/docmgr/cdocdata.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"

namespace kdoc {

cPrjExportInfo::cPrjExportInfo(const tBytes& exportFlags) : mExportFlags(exportFlags) {}

void cPrjExportInfo::restart() {
    setMessage(kucs::cLIMessage() << "$KTR$Exporting document info");
    ksa::cAbstractSerializer& s = outputSerializer();
    const cDocData& data = document().docData();
    s.newLabel(kstd::cAsciiString("DocumentInfo"));
    ksa::cContext info(s.newContext("Info"));
    s.newLabel(kstd::cAsciiString("Description")).store(data.description());
    s.newLabel(kstd::cAsciiString("Script")).store(data.scriptFile());
    s.newLabel(kstd::cAsciiString("ExportFlags"));
    mExportFlags >> s;
    info.release();
    setProgress(100);
    sigFinished();
}

} // namespace kdoc
