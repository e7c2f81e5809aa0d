// The text browser view property set.
#include "mva2/kov_mva/view/std/cdvstdtextviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdTextViewProperties::cDVStdTextViewProperties()
    : mLabel(1, "Label", "View", nullptr,
             "This is the text which should be displayed.<br>The text will be translated "
             "automaticaly.",
             kucs::cString()) {}

cDVStdTextViewProperties::cDVStdTextViewProperties(const cDVStdTextViewProperties& other) = default;
cDVStdTextViewProperties&
cDVStdTextViewProperties::operator=(const cDVStdTextViewProperties& other) = default;
cDVStdTextViewProperties::~cDVStdTextViewProperties() = default;

kstd::cAsciiString cDVStdTextViewProperties::staticTypeName() { return "TextBrowser"; }

kstd::cAsciiString cDVStdTextViewProperties::typeName() const { return staticTypeName(); }

void cDVStdTextViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        cDVStdWidgetViewProperties::load(d);
        mLabel.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "TextBrowser");
    }
}

void cDVStdTextViewProperties::addProperties() {
    clearProperties();
    addProperty(mLabel);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
