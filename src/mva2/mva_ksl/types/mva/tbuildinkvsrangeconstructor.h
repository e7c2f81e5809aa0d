// tBuildInKVSRangeConstructor: the constructor function of the model types with a value
// range (IntModel, DoubleModel): value, minimum and maximum, the value checked against them.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "mva2/mva_ksl/types/mva/cbuildinkvsvalueconstructor.h"

#include <algorithm>
#include <memory>

/// "<Type>(value, minimum, maximum)": 0 to 4 arguments, the fourth ignored; a string is a
/// node path only as the single argument. TObject is the object class, with
///   static cAbstractType& valueType(cTypeManager&)      (the type arguments convert to),
///   static tValue valueOf(const cAbstractObject&)       (the value of such an argument),
///   static TObject* query(cAbstractKVSObject&)          (its own checked-cast query),
/// and constructors (type manager, binding, node name, tValue) and (type manager, binding,
/// node).
template <class TObject> class tBuildInKVSRangeConstructor : public cBuildInKVSValueConstructor {
public:
    tBuildInKVSRangeConstructor(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type,
                                cMVA2KSL& binding, const char* paramDesc)
        : cBuildInKVSValueConstructor(typeMgr, type, binding, kstd::cAsciiString(paramDesc), 4) {}

protected:
    [[nodiscard]] bool pathFormApplies(unsigned int n) const override { return n == 1; }
    [[nodiscard]] bool isOwnKind(cAbstractKVSObject& object) const override {
        return TObject::query(object) != nullptr;
    }
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    createOnNode(kmva::cAbstractNodeUI& node) override {
        return kstd::tAutoPtr<ksl::cAbstractObject>(new TObject(typeMgr(), binding(), node));
    }
    /// Value, minimum and maximum (default 0) from the first three arguments; the bounds
    /// are set unchecked, then the value is written through the range check, so a value
    /// outside given bounds fails with "Unable to change model" and leaves no object.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    createNew(const kstd::cAsciiString& name, unsigned int n,
              ksl::cExpressionCompiler::cCalcStack& stack) override {
        typename TObject::tValue values[3] = {};
        for (unsigned int i = 0; i < std::min(n, 3u); ++i) {
            kstd::tSharedObject<ksl::cAbstractObject>& argument = stack.at(n - 1 - i).mpOperand;
            typeMgr().convertObject(argument, TObject::valueType(typeMgr()));
            values[i] = TObject::valueOf(*argument);
        }
        auto object = std::make_unique<TObject>(typeMgr(), binding(), name, values[0]);
        auto& properties = object->specificModel().properties();
        properties.setMinValue(values[1]);
        properties.setMaxValue(values[2]);
        object->setModelValue(values[0]);
        return kstd::tAutoPtr<ksl::cAbstractObject>(object.release());
    }
};
