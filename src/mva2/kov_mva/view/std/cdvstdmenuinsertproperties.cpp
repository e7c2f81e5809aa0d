// The menu insert view property set.
#include "mva2/kov_mva/view/std/cdvstdmenuinsertproperties.h"

#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdMenuInsertProperties::cDVStdMenuInsertProperties()
    : mEmbedded(0x401, "Embedded", "View", nullptr, "When true the refered form is embedded.",
                false),
      mReferenced(0x100401, "Referenced", "View", nullptr, "Name of a file which is embedded here.",
                  kucs::cString()) {}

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
        writeDebugRecord(__FILE__, __LINE__, mReferenced.value());
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "menu insert");
    }
}

void cDVStdMenuInsertProperties::loadWithoutEnterContext(ksa::cAbstractDeserializer& d) {
    try {
        mEmbedded.tryLoad(d);
        mReferenced.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "menu insert");
    }
}

void cDVStdMenuInsertProperties::store(ksa::cAbstractSerializer& s) const {
    s.newLabel("MenuInsert");
    ksa::cContext insert(s.newContext("MenuInsert"));
    cDVAbstractStdDMViewProperties::store(s);
    if (mEmbedded.value()) {
        s.newLabel("EmbeddedMenu");
        ksa::cContext embedded(s.newContext(nullptr));
        const kstd::tAutoPtr<ksa::cAbstractDeserializer> form =
            kpi::system().coreExtensionMgr.createDeserializer("XML-Config", mReferenced.value());
        form->reserialize(s);
        embedded.release();
    }
    insert.release();
}

void cDVStdMenuInsertProperties::addProperties() {
    clearProperties();
    addProperty(mEmbedded);
    addProperty(mReferenced);
}

} // namespace kmva
