// The menu insert view property set.
#include "mva2/kov_mva/view/std/cdvstdmenuinsertproperties.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdMenuInsertProperties::cDVStdMenuInsertProperties()
    : cDVStdInsertProperties("MenuInsert", "EmbeddedMenu", "menu insert") {}

cDVStdMenuInsertProperties::cDVStdMenuInsertProperties(const cDVStdMenuInsertProperties& other) =
    default;
cDVStdMenuInsertProperties&
cDVStdMenuInsertProperties::operator=(const cDVStdMenuInsertProperties& other) = default;
cDVStdMenuInsertProperties::~cDVStdMenuInsertProperties() = default;

kstd::cAsciiString cDVStdMenuInsertProperties::staticTypeName() { return "MenuInsert"; }

kstd::cAsciiString cDVStdMenuInsertProperties::typeName() const { return staticTypeName(); }

void cDVStdMenuInsertProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        if (d.tryFindLabel("MenuInsert")) {
            ksa::cContext context(d.getContext("MenuInsert"));
            mReferenced.tryLoad(d);
            mEmbedded.tryLoad(d);
            context.release();
        }
        writeDebugRecord(__FILE_NAME__, __LINE__, mReferenced.value());
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, what());
    }
}

} // namespace kmva
