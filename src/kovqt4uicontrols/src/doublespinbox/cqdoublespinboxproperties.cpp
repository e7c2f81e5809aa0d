// The view property set of the double spin box.
#include "kovqt4uicontrols/src/doublespinbox/cqdoublespinboxproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

cQDoubleSpinBoxProperties::cQDoubleSpinBoxProperties()
    : cDVStdNumberViewProperties(DoubleSpinBox),
      mIncrementPrecision(1, "IncrementPrecision", "View", nullptr, "factor", kucs::cString("1")) {}

cQDoubleSpinBoxProperties::~cQDoubleSpinBoxProperties() = default;

void cQDoubleSpinBoxProperties::load(ksa::cAbstractDeserializer& d) {
    cDVStdNumberViewProperties::load(d);
    try {
        mIncrementPrecision.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        kmva::cMVAExceptions::throwViewDeserializationError(e, "decimal / double / slider");
    }
}

void cQDoubleSpinBoxProperties::addProperties() {
    cDVStdNumberViewProperties::addProperties();
    addProperty(mIncrementPrecision);
}
