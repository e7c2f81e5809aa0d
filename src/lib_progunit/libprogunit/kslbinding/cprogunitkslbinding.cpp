// Binding one programmer device into a script.
#include "lib_progunit/libprogunit/kslbinding/cprogunitkslbinding.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/statements/ccallinjectstatement.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_core/std/tvector.h"
#include "lib_progunit/libprogunit/kslbinding/cksledtype.h"

#include <functional>

namespace {

constexpr const char* cProgUnitKSLBindingUnit =
    "lib_progunit/libprogunit/kslbinding/cprogunitkslbinding";

/// The script object progUnit: a KSLEDType value over a device node.
using tEDObject = ksl::tGenericObject<ksl::cKSLEDType, std::reference_wrapper<tProgUnitNode>>;

} // namespace

cProgUnitKSLBinding::cProgUnitKSLBinding(tProgUnitNode& ed) : mEd(ed) {
    KSTD_ASSERT(ed.isValid(), cProgUnitKSLBindingUnit);
    (*mEd.value())
        .sigEDPropertiesChanged.connect(
            krmi::slotCall(*this, &cProgUnitKSLBinding::sltNotifyEDPropertiesChanged), 1);
}

cProgUnitKSLBinding::~cProgUnitKSLBinding() = default;

void cProgUnitKSLBinding::bind(ksl::cInterpreter& interpreter) {
    const tProgUnitNode& med = mEd;
    KSTD_ASSERT(med.isValid(), cProgUnitKSLBindingUnit);
    ksl::cTypeManager& typeMgr = interpreter.typeMgr();
    interpreter.addType(kstd::tAutoPtr<ksl::cAbstractType>(new ksl::cKSLEDType(typeMgr)));
    kstd::tAutoPtr<ksl::cAbstractObject> object(new tEDObject(typeMgr, std::ref(mEd)));
    object->setName(std::string_view("progUnit"));
    mpObject = object.get();
    interpreter.addGlobalObject(std::move(object));
    mNotifyArgument = kstd::tSharedObject<ksl::cAbstractObject>(
        kstd::tAutoPtr<ksl::cAbstractObject>(new ksl::tStringObject(typeMgr, kucs::cString())));
    kstd::tVector<kstd::tSharedObject<ksl::cAbstractObject>> arguments;
    arguments.append(mNotifyArgument);
    mpNotifyCall = kstd::tAutoPtr<ksl::cCallInjectStatement>(new ksl::cCallInjectStatement(
        typeMgr, kstd::cAsciiString("edNotifyPropertiesChanged"), arguments,
        kstd::tSharedObject<ksl::cAbstractObject>()));
    mpInterpreter = &interpreter;
}

void cProgUnitKSLBinding::unbind() {
    mpNotifyCall = kstd::tAutoPtr<ksl::cCallInjectStatement>();
    mNotifyArgument = kstd::tSharedObject<ksl::cAbstractObject>();
    mpInterpreter = nullptr;
    mpObject = nullptr;
}

void cProgUnitKSLBinding::rebind(kmva::cAbstractNodeUI& ed) {
    if (mEd.isValid() && mEd.value())
        (*mEd.value()).sigEDPropertiesChanged.disconnect(*this);
    mEd.setRef(&ed);
    KSTD_ASSERT(mEd.isValid(), cProgUnitKSLBindingUnit);
    (*mEd.value())
        .sigEDPropertiesChanged.connect(
            krmi::slotCall(*this, &cProgUnitKSLBinding::sltNotifyEDPropertiesChanged), 1);
    // The script's object viewed the old node through mEd, which let it go.
    if (mpObject)
        ksl::cKSLEDType::setConstValue(*mpObject, mEd);
}

piVoid cProgUnitKSLBinding::sltNotifyEDPropertiesChanged(const kstd::cAsciiString& sPropertiesName) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cProgUnitKSLBindingUnit, __LINE__);
    out << "cProgUnitKSLBinding::sltNotifyEDPropertiesChanged(" << sPropertiesName << ")"
        << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
    return {};
}
