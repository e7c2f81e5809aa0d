// The import step that restores one script object.
#include "cprjimportkslobject.h"

#include "cprjimportexceptions.h"
#include "cprjimportreader.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/cabstractobject.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"
#include "mod_lcdocumentmgr/docmgr/docmgrdebug.h"

namespace kdoc {

namespace {

constexpr const char* cPrjImportKSLObjectUnit = "mod_lcdocumentmgr/cprjimportkslobject";

} // namespace

cPrjImportKSLObject::cPrjImportKSLObject(const kstd::cAsciiString& objectName)
    : mObjectName(objectName) {
    work().setName("Loading config");
}

void cPrjImportKSLObject::restart() {
    debugLine(cPrjImportKSLObjectUnit, __LINE__, "** IMPORT KSL OBJECT: ", mObjectName);
    ksa::cAbstractDeserializer& d = inputDeserializer();
    d.rewind();
    ksl::cInterpreter* const script = document().interpreter();
    if (!script)
        cPrjImportExceptions::throwNoDocumentScript();
    const kstd::tSharedObject<ksl::cAbstractObject> object = script->globalScope().tryFindObject(
        kstd::tConstArrayRef<char>(mObjectName, 0, mObjectName.length()), 0);
    if (!object.get()) {
        debugLine(cPrjImportKSLObjectUnit, __LINE__, "** WARNING: KSL Object: ", mObjectName,
                  " could not be restored! - It does not exit!");
    } else if (cPrjImportReader::findObjectRecord(d, mObjectName)) {
        try {
            ksa::cContext record(d.getContext(nullptr));
            object.get()->deserialize(d, 0x67);
            record.release();
        } catch (const kstd::cAbstractException& e) {
            cPrjImportExceptions::throwUnableToRestoreObject(mObjectName, e);
        }
    }
    setMessage(kucs::cLIMessage() << "$KTR$Restoring Config...");
    setProgress(100);
    sigFinished();
}

} // namespace kdoc
