// The dialog insert view property set.
#include "mva2/kov_mva/view/std/cdvstddialoginsertproperties.h"

#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdDialogInsertProperties::cDVStdDialogInsertProperties()
    : mReferenced(0x100401, "Referenced", "View", nullptr, "Name of a file which is embedded here.",
                  kucs::cString()),
      mEmbedded(0x401, "Embedded", "View", nullptr, "When true the refered form is embedded.",
                false) {}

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
        cMVAExceptions::throwViewDeserializationError(e, "dialog insert");
    }
}

void cDVStdDialogInsertProperties::loadWithoutEnterContext(ksa::cAbstractDeserializer& d) {
    try {
        mEmbedded.tryLoad(d);
        mReferenced.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "dialog insert");
    }
}

void cDVStdDialogInsertProperties::store(ksa::cAbstractSerializer& s) const {
    s.newLabel("DialogInsert");
    ksa::cContext insert(s.newContext("DialogInsert"));
    cDVAbstractStdDMViewProperties::store(s);
    if (mEmbedded.value()) {
        s.newLabel("EmbeddedDialog");
        ksa::cContext embedded(s.newContext(nullptr));
        const kstd::tAutoPtr<ksa::cAbstractDeserializer> form =
            kpi::system().coreExtensionMgr.createDeserializer("XML-Config", mReferenced.value());
        form->reserialize(s);
        embedded.release();
    }
    insert.release();
}

void cDVStdDialogInsertProperties::addProperties() {
    clearProperties();
    addProperty(mEmbedded);
    addProperty(mReferenced);
}

} // namespace kmva
