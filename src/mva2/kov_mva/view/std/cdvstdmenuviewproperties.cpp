// The menu view property set.
#include "mva2/kov_mva/view/std/cdvstdmenuviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdMenuViewProperties::cDVStdMenuViewProperties()
    : mLabel(1, "Label", "View", nullptr,
             "This is the label for the menu. Allowed are string models.", kucs::cString()),
      mPixmap(1, "Pixmap", "View", nullptr, "Pixmap.", cDVIPixmapProperty::tBytes()),
      mEnabled(1, "Enabled", "View", nullptr, "When false the menu is disabled.", true) {}

cDVStdMenuViewProperties::cDVStdMenuViewProperties(const cDVStdMenuViewProperties& other) = default;
cDVStdMenuViewProperties&
cDVStdMenuViewProperties::operator=(const cDVStdMenuViewProperties& other) = default;
cDVStdMenuViewProperties::~cDVStdMenuViewProperties() = default;

kstd::cAsciiString cDVStdMenuViewProperties::staticTypeName() { return "Menu"; }

kstd::cAsciiString cDVStdMenuViewProperties::typeName() const { return staticTypeName(); }

void cDVStdMenuViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mLabel.tryLoad(d);
        mEnabled.tryLoad(d);
        mPixmap.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "menu");
    }
}

void cDVStdMenuViewProperties::addProperties() {
    clearProperties();
    addProperty(mLabel);
    addProperty(mEnabled);
    addProperty(mPixmap);
}

} // namespace kmva
