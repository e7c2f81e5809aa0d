// The settings script binding and its built-ins "loadSettings" and "storeSettings".
#include "ckslsettingsbinding.h"

#include "cserialize2model.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitbool.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

namespace ksl {

namespace {

/// Serialization flags of script variables: their name as label (bit 0), contexts for
/// structured values (bits 3 and 6).
constexpr int VariableFlags = 73;
/// Model flags of a read-back: values in one context per model, sub-models left out.
constexpr unsigned int ModelFlags = 5;

} // namespace

/// "storeSettings(var, ...)": writes each variable into the settings model.
class cStoreSettings : public cAbstractFunction {
public:
    cStoreSettings(cTypeManager& typeMgr, cKSLSettingsBinding& binding)
        : cAbstractFunction(typeMgr, "storeSettings", "var, ...", 1, 0), mpBinding(&binding) {}

    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const kstd::tSharedObject<cAbstractObject>&,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override {
        ksa::cSerialize2Model out(mpBinding->model(), true);
        for (unsigned int i = 0; i < n; ++i) {
            stack.top().mpOperand->serialize(out, VariableFlags, 0);
            stack.pop();
        }
        return kstd::tAutoPtr<cAbstractObject>();
    }

private:
    cKSLSettingsBinding* mpBinding;
};

/// "loadSettings(var, ...)": restores each variable from the sub-model or node of its
/// name; false when one of them found neither.
class cLoadSettings : public cAbstractFunction {
public:
    cLoadSettings(cTypeManager& typeMgr, cKSLSettingsBinding& binding)
        : cAbstractFunction(typeMgr, "loadSettings", "var, ...", 1, 0), mpBinding(&binding) {}

    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const kstd::tSharedObject<cAbstractObject>&,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override {
        bool result = true;
        kmva::cDMDataModel& model = mpBinding->model();
        for (unsigned int i = 0; i < n; ++i) {
            const kstd::tSharedObject<cAbstractObject> variable = stack.top().mpOperand;
            const kstd::cAsciiString name(variable->name());
            ksa::cSerializeBinary out;
            out.setPreferNoLabels(false);
            if (kmva::cDMDataModel* sub = model.tryFindModel(name, kcs::cComponentAddr(0, 0)))
                sub->serialize(out, ModelFlags);
            else if (kmva::cAbstractNodeUI* node = model.tryFindNode(name, kcs::cComponentAddr(0, 0)))
                node->serialize(out, ModelFlags);
            const auto bytes = out.data();
            if (bytes.size() == 0) {
                result = false;
            } else {
                ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
                variable->deserialize(in, VariableFlags);
            }
            stack.pop();
        }
        return kstd::tAutoPtr<cAbstractObject>(new tBoolObject(typeMgr(), result));
    }

private:
    cKSLSettingsBinding* mpBinding;
};

} // namespace ksl

cKSLSettingsBinding::cKSLSettingsBinding(kmva::cDMDataModel& model) : mModel(model) {}

cKSLSettingsBinding::~cKSLSettingsBinding() { unbind(); }

void cKSLSettingsBinding::bind(ksl::cInterpreter& interpreter) {
    mpInterpreter = &interpreter;
    interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
        new ksl::cLoadSettings(interpreter.typeMgr(), *this)));
    interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
        new ksl::cStoreSettings(interpreter.typeMgr(), *this)));
}

void cKSLSettingsBinding::unbind() { mpInterpreter = nullptr; }
