// One accepted device of the device manager: its identity, display name and deletion order.
#include "lib_progunit/lcprogunitmgm/cprogunititem.h"

#include "kov_core/pi/cdebuglevel.h"
#include "kov_sl/core/ckslscript.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"

namespace kedm {

namespace {

constexpr const char* cProgUnitItemUnit = "lib_progunit/lcprogunitmgm/cprogunititem";

} // namespace

cComponent::cProgUnitItem::cProgUnitItem(const kcs::cComponentAddr& address,
                                         const kstd::cAsciiString& modelPath,
                                         kstd::tAutoPtr<tProgUnitNode> node,
                                         kstd::tAutoPtr<ksl::cKSLScript> script)
    : mAddress(address), mModelPath(modelPath), mpNode(node), mpScript(script) {}

cComponent::cProgUnitItem::~cProgUnitItem() {
    debugLine(cProgUnitItemUnit, __LINE__, "~cProgUnitItem()");
    const cDebugLevel level;
    debugLine(cProgUnitItemUnit, __LINE__, "Removing script...");
    mpScript.reset();
    debugLine(cProgUnitItemUnit, __LINE__, "Destroying end device...");
    // The device object and its model go with the last reference to the device.
    mpNode.reset();
}

cProgUnit* cComponent::cProgUnitItem::device() const {
    return mpNode && mpNode->isValid() ? mpNode->value().get() : nullptr;
}

kstd::cAsciiString cComponent::cProgUnitItem::modelName() const {
    const cProgUnit* unit = device();
    return unit ? unit->model().name() : kstd::cAsciiString();
}

kstd::cAsciiString cComponent::cProgUnitItem::displayName(bool includeId,
                                                          bool includeCustom) const {
    const cProgUnit* unit = device();
    if (!unit)
        return kstd::cAsciiString();
    kstd::cAsciiString name = unit->name();
    if (includeId && !unit->idString().empty()) {
        name += " - ";
        name += unit->idString();
    }
    if (includeCustom && !unit->customString().empty()) {
        name += " - ";
        name += unit->customString();
    }
    return name;
}

} // namespace kedm
