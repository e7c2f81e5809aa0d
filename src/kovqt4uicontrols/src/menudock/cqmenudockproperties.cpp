// The menu dock's view property set.
#include "kovqt4uicontrols/src/menudock/cqmenudockproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

cQMenuDockProperties::cQMenuDockProperties()
    : mLabel(1, "Label", "View", nullptr, "The menu label.", nullptr),
      mDockId(0x401, "DockId", "Dock", nullptr, "The application wide dock identifier.", nullptr),
      mClear(1, "Clear", "Control", nullptr,
             "When this void node is triggered we remove all managed actions.") {}

cQMenuDockProperties::cQMenuDockProperties(const cQMenuDockProperties& other) = default;
cQMenuDockProperties& cQMenuDockProperties::operator=(const cQMenuDockProperties& other) = default;
cQMenuDockProperties::~cQMenuDockProperties() = default;

kstd::cAsciiString cQMenuDockProperties::staticTypeName() { return "MenuDock"; }

kstd::cAsciiString cQMenuDockProperties::typeName() const { return staticTypeName(); }

void cQMenuDockProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mLabel.tryLoad(d);
        mDockId.tryLoad(d);
        mClear.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        kmva::cMVAExceptions::throwViewDeserializationError(e, staticTypeName());
    }
}

void cQMenuDockProperties::addProperties() {
    clearProperties();
    addProperty(mLabel);
    addProperty(mDockId);
    addProperty(mClear);
}
