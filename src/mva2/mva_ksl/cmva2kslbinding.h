// cMVA2KSLBinding: the script binding that a host registers with its script object; it
// builds a fresh binding core for every interpreter the script object prepares.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/cabstractbinding.h"
#include "kov_sl/objects/cabstractobject.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <memory>

namespace kcs {
class cAbstractComponent;
} // namespace kcs
namespace kio {
class cSearchPaths;
} // namespace kio
namespace kucs {
class cLILocale;
} // namespace kucs
namespace kmva {
class cAbstractNodeUI;
class cDMDataModel;
class cDVAbstractDataViewMgr;
class cDVDataViewArgList;
class cDVFormBase;
} // namespace kmva
namespace ksl {
class cAbstractObject;
} // namespace ksl

class cMVA2KSL;

/// Borrows the data-view manager, locale, argument list and root model (the creator keeps
/// them alive as long as the binding); owns the core, which exists only while bound.
class cMVA2KSLBinding : public ksl::cAbstractBinding, public krmi::cConnectable {
public:
    /// Relays the core's requests for script objects of foreign node kinds; empty without
    /// a connected slot.
    krmi::localSignal1<kstd::tSharedObject<ksl::cAbstractObject>, kmva::cAbstractNodeUI&>
        sigTryConstructOnDemand;

    cMVA2KSLBinding(kmva::cDVAbstractDataViewMgr& viewMgr, kucs::cLILocale& locale,
                    kmva::cDVDataViewArgList& args, kmva::cDMDataModel& root);
    cMVA2KSLBinding(kcs::cAbstractComponent& component, kmva::cDVAbstractDataViewMgr& viewMgr,
                    kucs::cLILocale& locale, kmva::cDVDataViewArgList& args,
                    kmva::cDMDataModel& root);
    cMVA2KSLBinding(kstd::tSharedObject<kmva::cDVFormBase> form,
                    kmva::cDVAbstractDataViewMgr& viewMgr, kucs::cLILocale& locale,
                    kmva::cDVDataViewArgList& args, kmva::cDMDataModel& root);
    cMVA2KSLBinding(const cMVA2KSLBinding&) = delete;
    cMVA2KSLBinding& operator=(const cMVA2KSLBinding&) = delete;
    ~cMVA2KSLBinding() override;

    /// Replaces the core by a new one for interpreter; when building it fails the binding
    /// stays without a core and the error passes through.
    void bind(ksl::cInterpreter& interpreter) override;
    /// Deletes the core, if any.
    void unbind() override;

    /// The core's UI search paths; kstd::cRuntimeException "searchPath() not valid until
    /// bind() has been called." while unbound.
    [[nodiscard]] kio::cSearchPaths& uiSearchPaths();
    /// The core; kstd::cRuntimeException "mva2ksl() not valid until bind() has been
    /// called." while unbound.
    [[nodiscard]] cMVA2KSL& mva2ksl();

private:
    kstd::tSharedObject<ksl::cAbstractObject> sltTryConstructOnDemand(kmva::cAbstractNodeUI& node);

    kcs::cAbstractComponent* mpComponent = nullptr;
    kstd::tSharedObject<kmva::cDVFormBase> mForm;
    kmva::cDVAbstractDataViewMgr& mViewMgr;
    kucs::cLILocale& mLocale;
    kmva::cDVDataViewArgList& mArgs;
    kmva::cDMDataModel& mRoot;
    std::unique_ptr<cMVA2KSL> mpCore;
};
