// The device manager's device list: the display names in the node "ProgUnitList" and the
// choice of the current device, bound to the global form argument "currentProgUnit".
#include "kov_app/cabstractkovapp.h"
#include "kov_core/sa/cserializebinary.h"
#include "lib_progunit/lcprogunitmgm/ccomponent.h"
#include "lib_progunit/lcprogunitmgm/cprogunititem.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <optional>
#include <utility>

namespace kedm {

namespace {

constexpr const char* cComponentListUnit = "lib_progunit/lcprogunitmgm/ccomponentlist";

/// Raises a counter for its lifetime.
class cCountedScope {
public:
    explicit cCountedScope(unsigned int& counter) noexcept : mCounter(counter) { ++mCounter; }
    cCountedScope(const cCountedScope&) = delete;
    cCountedScope& operator=(const cCountedScope&) = delete;
    ~cCountedScope() { --mCounter; }

private:
    unsigned int& mCounter;
};

} // namespace

void cComponent::updateProgUnitList() {
    const bool includeId = mIncludeIDNames.value();
    const bool includeCustom = mIncludeCustomNames.value();
    ksa::cSerializeBinary s;
    for (unsigned int i = 0; i < mProgUnits.size(); ++i)
        s.store(kucs::cString(mProgUnits.at(i)->displayName(includeId, includeCustom), '?'));
    s.swapData(mProgUnitList.object());
    mProgUnitList.submit();
}

cComponent::cProgUnitItem* cComponent::currentItem() const {
    const auto index = static_cast<std::int32_t>(mProgUnitListIndex.value());
    if (index < 0 || static_cast<unsigned int>(index) >= mProgUnits.size())
        return nullptr;
    return mProgUnits.at(static_cast<unsigned int>(index));
}

piVoid cComponent::sltEDCurrentDeviceChanged() {
    debugLine(cComponentListUnit, __LINE__,
              ">>>>>>>>> cComponent::sltEDCurrentDeviceChanged(): ", mProgUnitListIndex.value());
    if (mSelectionUpdate == 0)
        selectCurrentProgUnit(true);
    return {};
}

piVoid cComponent::sltSelectByKey(const kstd::cAsciiString& key, bool) {
    for (unsigned int i = 0; i < mProgUnits.size(); ++i) {
        const cProgUnit* unit = mProgUnits.at(i)->device();
        if (unit && cProgUnit::createInternKey(*unit) == key) {
            mProgUnitListIndex = static_cast<std::int64_t>(i);
            break;
        }
    }
    return {};
}

void cComponent::selectCurrentProgUnit(bool byIndex) {
    const auto index = static_cast<std::uint32_t>(mProgUnitListIndex.value());
    const unsigned int n = mProgUnits.size();
    const bool includeId = mIncludeIDNames.value();
    const bool includeCustom = mIncludeCustomNames.value();
    std::optional<unsigned int> chosen;
    for (unsigned int i = 0; i < n; ++i)
        if (mProgUnits.at(i)->displayName(includeId, includeCustom) == mDefaultProgUnit) {
            chosen = i;
            break;
        }
    if (byIndex && index < n) {
        mDefaultProgUnit = mProgUnits.at(index)->displayName(includeId, includeCustom);
        chosen = index;
    }
    // The newest device is chosen once: a flag left standing would choose whatever device
    // is last in the list when a later one goes (the in-process demo after a loss).
    if (mSelectNewest && n > 0) {
        if (index != n - 1)
            chosen = n - 1;
        mSelectNewest = false;
    }
    if (!mSelectedOnce && n > 0)
        chosen = 0;

    cAbstractKovApp& app = moduleMgr().app();
    if (chosen) {
        const cCountedScope writing(mSelectionUpdate);
        mProgUnitListIndex.object() = static_cast<std::int64_t>(*chosen);
        mProgUnitListIndex.submit();
        mSelectedOnce = true;
    }
    // The form argument names the list's current device, none once that one has left.
    kmva::cDVDataViewArgList& arguments = app.globalKMVArgList();
    const cProgUnitItem* const current = currentItem();
    cProgUnit* const unit = current ? current->device() : nullptr;
    if (unit)
        arguments.setParameter("currentProgUnit", unit->model());
    else if (std::as_const(arguments).tryFindParameter("currentProgUnit"))
        arguments.removeParameter("currentProgUnit");
    // A device script may offer a "showProperties" node in its model.
    if (kmva::cAbstractNodeUI* show = app.dataViewMgr().tryFindNode(
            kmva::cDMDataModelDescriptor("currentProgUnit", "showProperties"),
            app.globalKMVArgList()))
        show->submit();

    kstd::cAsciiString key;
    if (current) {
        const tProgUnitNode& node = current->node();
        if (!node.isValid())
            debugLine(cComponentListUnit, __LINE__, "(#EDC1) ProgUnitModel is not valid!");
        else if (const cProgUnit* device = node.value().get())
            key = cProgUnit::createInternKey(*device);
        if (key.empty())
            debugLine(cComponentListUnit, __LINE__, "(#EDC1.1) pProgUnit from ed-node is zero!");
    } else if (chosen) {
        debugLine(cComponentListUnit, __LINE__, "(#EDC2) No current ED but we have to select it!");
    }
    if (key.empty())
        debugLine(cComponentListUnit, __LINE__, "(#EDC3) Select empty end device key!");
    if (mpKnownMgr)
        mpKnownMgr->setCurrentDevice(key);
}

} // namespace kedm
