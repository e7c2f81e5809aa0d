// kcs::cAbstractComponent: a long-lived module that belongs to a module manager; every
// component library derives its main class from it.
#pragma once

#include "kov_core/kcs/cabstractmodule.h"

namespace kcs {

class cModuleMgr;

/// A component of the module manager it was made with (not owned). This is the base the
/// component system grows on: address, location, dependencies and the lifecycle hooks join
/// it there.
class cAbstractComponent : public cAbstractModule {
public:
    explicit cAbstractComponent(cModuleMgr& mgr);
    /// The frame goes to the module base, unread.
    cAbstractComponent(cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    ~cAbstractComponent() override;

    /// false.
    [[nodiscard]] bool isPlugIn() const override;
    /// true.
    [[nodiscard]] bool isComponent() const override;

    /// The module manager the component belongs to.
    [[nodiscard]] cModuleMgr& moduleMgr() const noexcept { return mMgr; }

private:
    cModuleMgr& mMgr;
};

} // namespace kcs
