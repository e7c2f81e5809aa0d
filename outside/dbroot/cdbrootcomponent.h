// cDBRootComponent: the manager side of the document-manager action interface for hosts
// without the device database tree. It tells the document manager where the chip database
// lies, nothing more.
#pragma once

#include "ifdochost/cdocmgractionmanagerinterface.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cinterfacedep.h"

namespace ksa {
class cReferenceFrame;
}

/// Component "DBRoot". Owns the manager side of "DocMgrActionInterface", holding the database
/// root of its module parameter "DBRoot" (text; a relative folder is taken below the
/// program's folder; default "db"), and the dependency that connects it to the first
/// component offering the provider side (the document manager), whenever that one is
/// listed. Main work queue only.
class cDBRootComponent : public kcs::cAbstractComponent {
public:
    /// Reads the parameter frame; a parameter block that is no binary record throws the
    /// deserializer's error.
    cDBRootComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cDBRootComponent(const cDBRootComponent&) = delete;
    cDBRootComponent& operator=(const cDBRootComponent&) = delete;
    ~cDBRootComponent() override;

    /// The root the document manager gets.
    [[nodiscard]] const kucs::cString& dbRoot() const noexcept { return mActions.dbRoot(); }

private:
    cDocMgrActionManagerInterface mActions;
    kcs::cInterfaceDep mDocMgr;
};
