// The tree-view script type.
#include "tree_view_binding/ckvstreeviewtype.h"

#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/cabstractobject.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"
#include "mva2/mva_ksl/cnodemethods.h"
#include "mva2/mva_ksl/types/ckvsnodefeatures.h"
#include "tree_view_binding/cbuildinkvstvconstructor.h"
#include "tree_view_binding/ckvstreeviewobject.h"

cKVSTreeViewType::cKVSTreeViewType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding)
    : mpBinding(&binding),
      mpFeatures(kstd::tAutoPtr<cKVSNodeFeatures>(new cKVSNodeFeatures(typeMgr))) {
    const kstd::cAsciiString name(typeName());
    setTypeId(ksl::cTypeManager::Custom, name);
    const ksl::cAbstractType* const registered = binding.interpreter().globalScope().tryFindType(
        kstd::tConstArrayRef<char>(name, 0, name.length()), 0);
    if (const auto* const same = dynamic_cast<const cKVSTreeViewType*>(registered);
        same && same->mpBinding == mpBinding && same->hasScope()) {
        ksl::cAbstractType::operator=(*same); // id, name and the shared member scope
        mpFeatures = same->mpFeatures;
        return;
    }
    kstd::tSharedObject<ksl::cScope> scope(
        new ksl::cScope(kstd::cAsciiString("cTreeViewModelScope"), nullptr, ksl::cScope::None));
    setMethodScope(scope);
    scope->setUndefinedHandler(*mpFeatures);
    using tFunction = kstd::tAutoPtr<ksl::cAbstractFunction>;
    scope->addFunction(tFunction(new cMthSetOnChangedCB(typeMgr, *this)));
    scope->addFunction(tFunction(new cMthModelSetEnabled(typeMgr, *this)));
    scope->addFunction(tFunction(new cMthModelSetReadable(typeMgr, *this)));
    scope->addFunction(tFunction(new cMthModelSetWriteable(typeMgr, *this)));
    scope->addFunction(tFunction(new cMthModelSubmit(typeMgr, *this)));
}

cKVSTreeViewType::cKVSTreeViewType(const cKVSTreeViewType& other) = default;

cKVSTreeViewType& cKVSTreeViewType::operator=(const cKVSTreeViewType& other) = default;

cKVSTreeViewType::~cKVSTreeViewType() = default;

cKVSTreeViewObject& cKVSTreeViewType::getTVObject(ksl::cAbstractObject& object) {
    cKVSTreeViewObject* const treeView = isTVObject(object);
    if (!treeView)
        cMVAKSLExceptions::throwWrongKind("$KTR$No TreeView object!");
    return *treeView;
}

cKVSTreeViewObject* cKVSTreeViewType::isTVObject(ksl::cAbstractObject& object) {
    cAbstractKVSObject* const kvs = object.isKVSObject();
    return kvs ? dynamic_cast<cKVSTreeViewObject*>(kvs) : nullptr;
}

unsigned int cKVSTreeViewType::operationFlags(const ksl::cOperators::cOperatorDesc& op) const {
    if (op.miOperator == ksl::cOperators::opAssignment)
        return 0x28000000u;
    return cAbstractType::operationFlags(op);
}

void cKVSTreeViewType::applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                               kstd::tSharedObject<ksl::cAbstractObject>& left,
                                               kstd::tSharedObject<ksl::cAbstractObject>& right) {
    if ((op.miFlags & ksl::cOperators::LeftMayBeConst) == 0 &&
        op.miOperator == ksl::cOperators::opAssignment && isTVObject(*right)) {
        // The handles may go while the node changes hands: keep both objects.
        const kstd::tSharedObject<ksl::cAbstractObject> keepLeft = left;
        const kstd::tSharedObject<ksl::cAbstractObject> keepRight = right;
        if (getTVObject(*keepLeft).tryCopyConstruct(*keepRight))
            return;
    }
    throwUnknownOperator();
}

void cKVSTreeViewType::applyLDefinedOperators(const ksl::cOperators::cOperatorDesc&,
                                              kstd::tSharedObject<ksl::cAbstractObject>&,
                                              kstd::tSharedObject<ksl::cAbstractObject>&) {
    throwUnknownOperator();
}

void cKVSTreeViewType::applyRDefinedOperators(const ksl::cOperators::cOperatorDesc&,
                                              kstd::tSharedObject<ksl::cAbstractObject>&,
                                              kstd::tSharedObject<ksl::cAbstractObject>&) {
    throwUnknownOperator();
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSTreeViewType::createFromOther(ksl::cTypeManager&, const ksl::cAbstractObject& other) const {
    throwCreateFromOtherError(other);
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKVSTreeViewType::convertToOther(ksl::cTypeManager&, const ksl::cAbstractObject& object,
                                 const ksl::cAbstractType& target) const {
    throwTypeConversionError(object.type(), target.typeId());
}

ksl::cAbstractObject* cKVSTreeViewType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                     const kstd::tConstArrayRef<char>&) {
    cMVAKSLExceptions::throwWrongKind(
        "$KTR$Unable to create an object of cTreeViewModel without constructor!");
}

kstd::tAutoPtr<ksl::cAbstractFunction> cKVSTreeViewType::userConstructor(ksl::cTypeManager& typeMgr,
                                                                         ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(
        new cBuildInKVSTVConstructor(typeMgr, *this, binding()));
}

void cKVSTreeViewType::throwUnknownOperator() const {
    cMVAKSLExceptions::throwRuntime("$KTR$Unknown operator for type %type%!", name());
}
