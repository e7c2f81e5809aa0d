// The component base: its module manager and its kind.
#include "kov_core/kcs/cabstractcomponent.h"

namespace kcs {

cAbstractComponent::cAbstractComponent(cModuleMgr& mgr) : mMgr(mgr) {}

cAbstractComponent::cAbstractComponent(cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : cAbstractModule(frame), mMgr(mgr) {}

cAbstractComponent::~cAbstractComponent() = default;

bool cAbstractComponent::isPlugIn() const { return false; }

bool cAbstractComponent::isComponent() const { return true; }

} // namespace kcs
