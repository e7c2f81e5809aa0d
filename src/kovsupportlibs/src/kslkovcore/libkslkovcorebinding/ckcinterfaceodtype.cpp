// The script type KovInterface: operators, its two methods and its constructor.
#include "ckcinterfaceodtype.h"

#include "ckcinterfaceodobject.h"
#include "ckslkovcorebinding.h"
#include "ckslkovcoreexceptions.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/types/cbitstring.h"

namespace {

constexpr const char* cKCInterfaceODTypeModule = "kslkovcore/ckcinterfaceodtype";
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

/// The KovInterface object behind this; the assertion "pInterfaceObject != 0" otherwise.
cKCInterfaceODObject& interfaceThis(const tHandle& thisObject) {
    auto* pInterfaceObject = dynamic_cast<cKCInterfaceODObject*>(thisObject.get());
    KSTD_ASSERT(pInterfaceObject != 0, cKCInterfaceODTypeModule);
    return *pInterfaceObject;
}

} // namespace

namespace ksl {

/// "setPersistent()": the component outlives the script (leaves the binding's list).
class cKSLSetPersistent : public cAbstractFunction {
public:
    cKSLSetPersistent(cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
        : cAbstractFunction(typeMgr.globalScope(), typeMgr, "setPersistent", "context", 0, 0),
          mpBinding(&binding) {}
    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tHandle& thisObject, unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override {
        stack.pop(n);
        mpBinding->removeComponentFromListToRemove(interfaceThis(thisObject).component());
        return kstd::tAutoPtr<cAbstractObject>();
    }

private:
    cKSLKovCoreBinding* mpBinding;
};

/// "componentAddr()": the component's address as text.
class cMthIfComponentAddr : public cAbstractFunction {
public:
    cMthIfComponentAddr(cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
        : cAbstractFunction(typeMgr.globalScope(), typeMgr, "componentAddr", "", 0, 0),
          mpBinding(&binding) {}
    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tHandle& thisObject, unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override {
        stack.pop(n);
        const kstd::cAsciiString text = interfaceThis(thisObject).component().address().toString();
        return kstd::tAutoPtr<cAbstractObject>(
            new tStringObject(typeMgr(), kucs::cString(text, '?')));
    }

private:
    cKSLKovCoreBinding* mpBinding;
};

cKCIODTypeConstructor::cKCIODTypeConstructor(cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
    : cAbstractFunction(typeMgr.globalScope(), typeMgr, "KovInterface", "", 0, 1),
      mpBinding(&binding) {
    setConstructor();
}

kstd::tAutoPtr<cAbstractObject>
cKCIODTypeConstructor::exec(cScope&, const tHandle& thisObject, unsigned int n,
                            cExpressionCompiler::cCalcStack& stack) {
    kcs::cAbstractComponent* component = nullptr;
    if (n == 1) {
        const tHandle argument = stack.at(0).mpOperand;
        if (const auto* other = dynamic_cast<const cKCInterfaceODObject*>(argument.get())) {
            stack.pop(n);
            if (thisObject)
                return kstd::tAutoPtr<cAbstractObject>();
            return kstd::tAutoPtr<cAbstractObject>(other->createCopy());
        }
        const kstd::cAsciiString text = argument->varData().mText.ascii('?');
        kcs::cModuleMgr& mgr = mpBinding->component().moduleMgr();
        component = mgr.hasComponent(text);
        if (component == nullptr) {
            // A malformed address raises the parser's error here.
            component = mgr.hasComponent(kcs::cComponentAddr(text));
        }
        if (component == nullptr)
            cKSLKovCoreExceptions::throwComponentNotFound(text);
    }
    stack.pop(n);
    if (thisObject) {
        kpi::cAbstractOut& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage(cKCInterfaceODTypeModule, __LINE__)
            << "BUG: ||||||||||||||||||||>>>>>>>>>>>>>>>>>>> BUG: RPT CNST "
               "<<<<<<<<<<<<<<<<||||||||||||||||||<\n"
            << kpi::cAbstractOut::clearDebugMessage();
        return kstd::tAutoPtr<cAbstractObject>();
    }
    auto* object = new cKCInterfaceODObject(typeMgr(), *mpBinding);
    kstd::tAutoPtr<cAbstractObject> result(object);
    if (component != nullptr)
        object->bindComponent(*component, *component);
    return result;
}

} // namespace ksl

cKCInterfaceODType::cKCInterfaceODType(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
    : cKCScriptType("KovInterface"), mpTypeMgr(&typeMgr), mpBinding(&binding) {
    buildScope();
}

cKCInterfaceODType::cKCInterfaceODType(const cKCInterfaceODType& other)
    : cKCScriptType(other), mpTypeMgr(other.mpTypeMgr), mpBinding(other.mpBinding) {
    buildScope();
}

cKCInterfaceODType::~cKCInterfaceODType() = default;

void cKCInterfaceODType::buildScope() {
    kstd::tSharedObject<ksl::cScope> scope(
        new ksl::cScope(kstd::cAsciiString("KCIOnDemandScope"), nullptr, ksl::cScope::None));
    for (ksl::cAbstractFunction* method :
         {static_cast<ksl::cAbstractFunction*>(new ksl::cKSLSetPersistent(*mpTypeMgr, *mpBinding)),
          static_cast<ksl::cAbstractFunction*>(
              new ksl::cMthIfComponentAddr(*mpTypeMgr, *mpBinding))}) {
        method->setType(this);
        scope->addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(method));
    }
    setMethodScope(scope);
}

void cKCInterfaceODType::setUndefinedHandler(ksl::cAbstractUndefinedHandler& handler) {
    scope().setUndefinedHandler(handler);
}

bool cKCInterfaceODType::isRepeatedConstructionSupported() const { return false; }

void cKCInterfaceODType::applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                                 kstd::tSharedObject<ksl::cAbstractObject>& left,
                                                 kstd::tSharedObject<ksl::cAbstractObject>& right) {
    if (op.miOperator != ksl::cOperators::opAssignment)
        throwOperatorNotImplemented(op, *left);
    auto* target = dynamic_cast<cKCInterfaceODObject*>(left.get());
    const auto* source = dynamic_cast<const cKCInterfaceODObject*>(right.get());
    if (target != nullptr && source != nullptr)
        target->assign(*source);
}

ksl::cAbstractObject* cKCInterfaceODType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                       const kstd::tConstArrayRef<char>&) {
    cKSLKovCoreExceptions::throwCreateCalled("$KTR$cKCInterfaceODType::create called!");
}

kstd::tAutoPtr<ksl::cAbstractFunction>
cKCInterfaceODType::userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(
        new ksl::cKCIODTypeConstructor(typeMgr, *mpBinding));
}
