// The BoolModel script object.
#include "mva2/mva_ksl/types/mva/ckvsboolobject.h"

cKVSBoolObject::cKVSBoolObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                               kmva::cAbstractNodeUI& node)
    : tKVSObject(typeMgr, binding, kstd::tAutoPtr<tKVSBoolNode>(new tKVSBoolNode(node))) {}

cKVSBoolObject::cKVSBoolObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding,
                               const kstd::cAsciiString& name, bool value)
    : tKVSObject(typeMgr, binding, value, kstd::tAutoPtr<tKVSBoolNode>(new tKVSBoolNode(name))) {}

cKVSBoolObject::cKVSBoolObject(const cKVSBoolObject& other) = default;

cKVSBoolObject::~cKVSBoolObject() = default;

ksl::cAbstractObject* cKVSBoolObject::createCopy() const { return new cKVSBoolObject(*this); }

void cKVSBoolObject::applyVarData() { setModelValue(isTrue()); }
