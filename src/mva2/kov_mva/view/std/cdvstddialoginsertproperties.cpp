// The dialog insert view property set.
#include "mva2/kov_mva/view/std/cdvstddialoginsertproperties.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdDialogInsertProperties::cDVStdDialogInsertProperties()
    : cDVStdInsertProperties("DialogInsert", "EmbeddedDialog", "dialog insert") {}

cDVStdDialogInsertProperties::cDVStdDialogInsertProperties(
    const cDVStdDialogInsertProperties& other) = default;
cDVStdDialogInsertProperties&
cDVStdDialogInsertProperties::operator=(const cDVStdDialogInsertProperties& other) = default;
cDVStdDialogInsertProperties::~cDVStdDialogInsertProperties() = default;

kstd::cAsciiString cDVStdDialogInsertProperties::staticTypeName() { return "DialogInsert"; }

kstd::cAsciiString cDVStdDialogInsertProperties::typeName() const { return staticTypeName(); }

void cDVStdDialogInsertProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        d.findLabel("DialogInsert");
        ksa::cContext context(d.getContext("DialogInsert"));
        loadWithoutEnterContext(d);
        context.release();
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, what());
    }
}

} // namespace kmva
