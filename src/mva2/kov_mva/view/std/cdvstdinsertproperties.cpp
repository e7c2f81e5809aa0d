// The part of the insert view property sets that the dialog and the menu insert share.
#include "mva2/kov_mva/view/std/cdvstdinsertproperties.h"

#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdInsertProperties::cDVStdInsertProperties(const char* context, const char* embeddedLabel,
                                               const char* what)
    : mReferenced(0x100401, "Referenced", "View", nullptr, "Name of a file which is embedded here.",
                  kucs::cString()),
      mEmbedded(0x401, "Embedded", "View", nullptr, "When true the refered form is embedded.",
                false),
      mpContext(context), mpEmbeddedLabel(embeddedLabel), mpWhat(what) {}

cDVStdInsertProperties::cDVStdInsertProperties(const cDVStdInsertProperties& other) = default;
cDVStdInsertProperties&
cDVStdInsertProperties::operator=(const cDVStdInsertProperties& other) = default;
cDVStdInsertProperties::~cDVStdInsertProperties() = default;

void cDVStdInsertProperties::loadWithoutEnterContext(ksa::cAbstractDeserializer& d) {
    try {
        mEmbedded.tryLoad(d);
        mReferenced.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, mpWhat);
    }
}

void cDVStdInsertProperties::store(ksa::cAbstractSerializer& s) const {
    s.newLabel(mpContext);
    ksa::cContext insert(s.newContext(mpContext));
    cDVAbstractStdDMViewProperties::store(s);
    if (mEmbedded.value()) {
        s.newLabel(mpEmbeddedLabel);
        ksa::cContext embedded(s.newContext(nullptr));
        const kstd::tAutoPtr<ksa::cAbstractDeserializer> form =
            kpi::system().coreExtensionMgr.createDeserializer("XML-Config", mReferenced.value());
        form->reserialize(s);
        embedded.release();
    }
    insert.release();
}

void cDVStdInsertProperties::addProperties() {
    clearProperties();
    addProperty(mEmbedded);
    addProperty(mReferenced);
}

} // namespace kmva
