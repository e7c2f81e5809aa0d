// The buffer script objects.
#include "lib_vmmksl/ksltypes/ckvsvmmobjects.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"

template class tKVSObject<ksl::cKVSVMMPhysicalType, kmva::cDMVMMPhysical, cVMMPhysical>;
template class tKVSObject<ksl::cKVSVMMLogicalType, kmva::cDMVMMLogical, cVMMLogical>;

namespace {

/// Follows buffer's change and unmap signals (appended) and gives it UI data, unless it has
/// some of its own kind already: a second object on the same buffer keeps its name, file
/// and modified flag, so unsaved changes stay flagged.
template <class TObject> void attach(TObject& object, cAbstractVM& buffer) {
    buffer.sigVMMChanged().connect(krmi::slotCall(object, &TObject::sltVMMDataChanged), 1);
    buffer.sigVMMDataUnmapped().connect(krmi::slotCall(object, &TObject::sltVMMDataChanged), 1);
    if (!dynamic_cast<cVMUIData*>(buffer.hasUIData()))
        buffer.setUIData(kstd::tAutoPtr<cAbstractVMUIData>(new cVMUIData(buffer)));
}

void debugLine(const char* text) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage("lib_vmmksl/ksltypes/ckvsvmmobjects", 0)
        << text << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace

cKVSVMMPhysicalObject::cKVSVMMPhysicalObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                             const kstd::tConstArrayRef<char>& name,
                                             const cVMMPhysical& buffer)
    : tKVSObject(typeMgr, binding, buffer,
                 kstd::tAutoPtr<kmva::cDMVMMPhysical>(
                     new kmva::cDMVMMPhysical(kstd::cAsciiString(name), buffer))) {
    attach(*this, specificModel().object());
}

cKVSVMMPhysicalObject::cKVSVMMPhysicalObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                             kmva::cAbstractNodeUI& node)
    : tKVSObject(typeMgr, binding,
                 kstd::tAutoPtr<kmva::cDMVMMPhysical>(new kmva::cDMVMMPhysical(node))) {
    attach(*this, specificModel().object());
}

cKVSVMMPhysicalObject::~cKVSVMMPhysicalObject() {
    debugLine("cKVSVMMPhysicalObject::~cKVSVMMPhysicalObject()");
}

ksl::cAbstractObject* cKVSVMMPhysicalObject::createCopy() const {
    return new cKVSVMMPhysicalObject(*this);
}

piVoid cKVSVMMPhysicalObject::sltVMMDataChanged(std::uint32_t, std::uint32_t) {
    submitOnChangeCallBack();
    return {};
}

cKVSVMMLogicalObject::cKVSVMMLogicalObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                           const kstd::tConstArrayRef<char>& name,
                                           const cVMMLogical& window)
    : tKVSObject(typeMgr, binding, window,
                 kstd::tAutoPtr<kmva::cDMVMMLogical>(
                     new kmva::cDMVMMLogical(kstd::cAsciiString(name), window))) {
    attach(*this, specificModel().object());
}

cKVSVMMLogicalObject::cKVSVMMLogicalObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                                           kmva::cAbstractNodeUI& node)
    : tKVSObject(typeMgr, binding,
                 kstd::tAutoPtr<kmva::cDMVMMLogical>(new kmva::cDMVMMLogical(node))) {
    attach(*this, specificModel().object());
}

cKVSVMMLogicalObject::~cKVSVMMLogicalObject() {
    debugLine("cKVSVMMLogicalObject::~cKVSVMMLogicalObject()");
}

ksl::cAbstractObject* cKVSVMMLogicalObject::createCopy() const {
    return new cKVSVMMLogicalObject(*this);
}

piVoid cKVSVMMLogicalObject::sltVMMDataChanged(std::uint32_t, std::uint32_t) {
    submitOnChangeCallBack();
    return {};
}
