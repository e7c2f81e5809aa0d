// The shared methods of the model-bound script types.
// Parallel on purpose: each script method is a class with its constructor and a short exec().
#include "mva2/mva_ksl/cnodemethods.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_sl/types/cvaluefactory.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/caspect.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"

namespace {

constexpr const char* cNodeMethodsModule = "mva2/mva_ksl/cnodemethods";

/// The 8-bit form of a string value, '?' for characters outside ASCII.
kstd::cAsciiString asciiOf(const ksl::cAbstractObject& text) {
    return text.varData().mText.ascii('?');
}

/// The range properties of an IntModel object's node; the bug exception with key (naming
/// the object) for any other object or without a node.
kmva::cRangeModelProperties& rangeOf(cAbstractKVSObject& object, const char* key) {
    kmva::cAbstractNodeUI* const node = object.isIntObject() ? object.hasModel() : nullptr;
    auto* const range =
        node ? dynamic_cast<kmva::cRangeModelProperties*>(&node->basicProperties()) : nullptr;
    if (!range)
        cMVAKSLExceptions::throwBug(key, kstd::cAsciiString(object.name()));
    return *range;
}

/// The index properties of a GenericModel or StringModel object's node, or null.
kmva::cIndexModelProperties* indexOf(cAbstractKVSObject& object) {
    if (!object.isGenericObject() && !object.isStringObject())
        return nullptr;
    kmva::cAbstractNodeUI* const node = object.hasModel();
    return node ? dynamic_cast<kmva::cIndexModelProperties*>(&node->basicProperties()) : nullptr;
}

} // namespace

cNodeMethod::cNodeMethod(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType,
                         const char* name, const char* paramDesc, unsigned int minArgs,
                         unsigned int maxArgs)
    : cAbstractFunction(typeMgr, name, paramDesc, minArgs, maxArgs) {
    setType(&ownerType);
}

cAbstractKVSObject& cNodeMethod::self(const tHandle& thisObject) {
    if (!thisObject)
        kstd::cSTDExceptions::throwAssertionFailed("__this != 0", cNodeMethodsModule, __LINE__);
    return thisObject->kvsObject();
}

cNodeMethod::tResult cNodeMethod::setFlag(const tHandle& thisObject, unsigned int n, tStack& stack,
                                          void (kmva::cBasicModelProperties::*setter)(bool)) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 1, cNodeMethodsModule);
    const bool on = argument(stack, n, 0, typeMgr().boolType())->isTrue();
    stack.pop(n);
    if (kmva::cAbstractNodeUI* const node = object.hasModel())
        (node->basicProperties().*setter)(on);
    return {};
}

cNodeMethod::tResult
cNodeMethod::setLimit(const tHandle& thisObject, unsigned int n, tStack& stack,
                      void (kmva::cRangeModelProperties::*setter)(std::int64_t), const char* key) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 1, cNodeMethodsModule);
    const std::int64_t v = argument(stack, n, 0, typeMgr().intType())->varData().miInteger;
    stack.pop(n);
    (rangeOf(object, key).*setter)(v);
    return {};
}

cNodeMethod::tHandle cNodeMethod::argument(tStack& stack, unsigned int n, unsigned int k,
                                           const ksl::cAbstractType& type) const {
    tHandle arg = stack.at(n - 1 - k).mpOperand;
    typeMgr().convertObject(arg, type);
    return arg;
}

cMthSetOnChangedCB::cMthSetOnChangedCB(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "setOnChange", "funcName", 1, 2) {}

cNodeMethod::tResult cMthSetOnChangedCB::exec(ksl::cScope&, const tHandle& thisObject,
                                              unsigned int n, tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n >= 1, cNodeMethodsModule);
    const tHandle function = stack.at(n - 1).mpOperand;
    tHandle handlerThis = n > 1 ? stack.at(n - 2).mpOperand : tHandle();
    stack.pop(n);
    if (function->typeId() != ksl::cTypeManager::String)
        cMVAKSLExceptions::throwRuntime("$KTR$Function %oname%.onChange needs a string as "
                                        "argument.",
                                        kstd::cAsciiString(thisObject->name()));
    object.setOnChangeCallBack(function->varData().mText, handlerThis);
    return {};
}

cMthModelSetEnabled::cMthModelSetEnabled(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "setEnabled", "bool", 1, 1) {}

cNodeMethod::tResult cMthModelSetEnabled::exec(ksl::cScope&, const tHandle& thisObject,
                                               unsigned int n, tStack& stack) {
    return setFlag(thisObject, n, stack, &kmva::cBasicModelProperties::setEnabled);
}

cMthModelSetReadable::cMthModelSetReadable(ksl::cTypeManager& typeMgr,
                                           ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "setReadable", "bool", 1, 1) {}

cNodeMethod::tResult cMthModelSetReadable::exec(ksl::cScope&, const tHandle& thisObject,
                                                unsigned int n, tStack& stack) {
    return setFlag(thisObject, n, stack, &kmva::cBasicModelProperties::setReadable);
}

cMthModelSetWriteable::cMthModelSetWriteable(ksl::cTypeManager& typeMgr,
                                             ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "setWriteable", "bool", 1, 1) {}

cNodeMethod::tResult cMthModelSetWriteable::exec(ksl::cScope&, const tHandle& thisObject,
                                                 unsigned int n, tStack& stack) {
    return setFlag(thisObject, n, stack, &kmva::cBasicModelProperties::setWritable);
}

cMthModelSubmit::cMthModelSubmit(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "submit", "", 0, 0) {}

cNodeMethod::tResult cMthModelSubmit::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                           tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    stack.pop(n);
    object.submit();
    return {};
}

cMthSetAspect::cMthSetAspect(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "setAspect", "string, string", 2, 2) {}

cNodeMethod::tResult cMthSetAspect::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                         tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 2, cNodeMethodsModule);
    const kstd::cAsciiString name = asciiOf(*argument(stack, n, 0, typeMgr().stringType()));
    const kstd::cAsciiString desc = asciiOf(*argument(stack, n, 1, typeMgr().stringType()));
    stack.pop(n);
    if (kmva::cAbstractNodeUI* const node = object.hasModel()) {
        if (kmva::cAspect* const aspect = node->hasAspect(name))
            aspect->setDesc(desc);
        else
            node->addAspect(name, desc);
        node->submitProperties();
    }
    return {};
}

cMthGetAspect::cMthGetAspect(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "getAspect", "string, string", 1, 1) {}

cNodeMethod::tResult cMthGetAspect::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                         tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 1, cNodeMethodsModule);
    const kstd::cAsciiString name = asciiOf(*argument(stack, n, 0, typeMgr().stringType()));
    stack.pop(n);
    kucs::cString desc;
    if (kmva::cAbstractNodeUI* const node = object.hasModel())
        if (const kmva::cAspect* const aspect = node->hasAspect(name))
            desc = kucs::cString(aspect->desc(), '?');
    return tResult(new ksl::tStringObject(typeMgr(), desc));
}

cMthSetDefinition::cMthSetDefinition(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "setDefinition", "string, string", 2, 2) {}

cNodeMethod::tResult cMthSetDefinition::exec(ksl::cScope&, const tHandle& thisObject,
                                             unsigned int n, tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 2, cNodeMethodsModule);
    const kstd::cAsciiString name = asciiOf(*argument(stack, n, 0, typeMgr().stringType()));
    const kucs::cString text = argument(stack, n, 1, typeMgr().stringType())->varData().mText;
    stack.pop(n);
    if (kmva::cAbstractNodeUI* const node = object.hasModel())
        node->definitions()[kucs::cString(name, '?')] = text;
    return {};
}

cMthGetDefinition::cMthGetDefinition(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "getDefinition", "string, string", 1, 1) {}

cNodeMethod::tResult cMthGetDefinition::exec(ksl::cScope&, const tHandle& thisObject,
                                             unsigned int n, tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 1, cNodeMethodsModule);
    const kstd::cAsciiString name = asciiOf(*argument(stack, n, 0, typeMgr().stringType()));
    stack.pop(n);
    kucs::cString text;
    if (kmva::cAbstractNodeUI* const node = object.hasModel())
        text = node->definitions()[kucs::cString(name, '?')];
    return tResult(new ksl::tStringObject(typeMgr(), text));
}

cMthIsEnabled::cMthIsEnabled(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "enabled", "", 0, 0) {}

cNodeMethod::tResult cMthIsEnabled::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                         tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    stack.pop(n);
    const kmva::cAbstractNodeUI* const node = object.hasModel();
    return ksl::cValueFactory::newBool(typeMgr(), node && node->basicProperties().isEnabled());
}

cMthModelMaximum::cMthModelMaximum(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "maximum", "", 0, 0) {}

cNodeMethod::tResult cMthModelMaximum::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                            tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    stack.pop(n);
    return ksl::cValueFactory::newInt(
        typeMgr(),
        rangeOf(object, "$KTR$Unsupported type for cMthModelMaximum (object %s%)!").maxValue());
}

cMthModelMinimum::cMthModelMinimum(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "minimum", "", 0, 0) {}

cNodeMethod::tResult cMthModelMinimum::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                            tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    stack.pop(n);
    return ksl::cValueFactory::newInt(
        typeMgr(),
        rangeOf(object, "$KTR$Unsupported type for cMthModelMinimum (object %s%)!").minValue());
}

cMthModelSetMaximum::cMthModelSetMaximum(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "setMaximum", "int or double", 1, 1) {}

cNodeMethod::tResult cMthModelSetMaximum::exec(ksl::cScope&, const tHandle& thisObject,
                                               unsigned int n, tStack& stack) {
    return setLimit(thisObject, n, stack, &kmva::cRangeModelProperties::setMaxValue,
                    "$KTR$Unsupported type for cMthModelSetMaximum (object %s%)!");
}

cMthModelSetMinimum::cMthModelSetMinimum(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "setMinimum", "int or double", 1, 1) {}

cNodeMethod::tResult cMthModelSetMinimum::exec(ksl::cScope&, const tHandle& thisObject,
                                               unsigned int n, tStack& stack) {
    return setLimit(thisObject, n, stack, &kmva::cRangeModelProperties::setMinValue,
                    "$KTR$Unsupported type for cMthModelSetMinimum (object %s%)!");
}

cMthGetCurrentIndex::cMthGetCurrentIndex(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "currentIndex", "", 0, 0) {}

cNodeMethod::tResult cMthGetCurrentIndex::exec(ksl::cScope&, const tHandle& thisObject,
                                               unsigned int n, tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    stack.pop(n);
    const kmva::cIndexModelProperties* const index = indexOf(object);
    if (!index)
        return {};
    return ksl::cValueFactory::newInt(typeMgr(), static_cast<std::int64_t>(index->currentIndex()));
}

cMthSetCurrentIndex::cMthSetCurrentIndex(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "setCurrentIndex", "int", 1, 1) {}

cNodeMethod::tResult cMthSetCurrentIndex::exec(ksl::cScope&, const tHandle& thisObject,
                                               unsigned int n, tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    KSTD_ASSERT(n == 1, cNodeMethodsModule);
    const std::int64_t v = argument(stack, n, 0, typeMgr().intType())->varData().miInteger;
    stack.pop(n);
    if (kmva::cIndexModelProperties* const index = indexOf(object))
        index->setCurrentIndex(static_cast<std::uint64_t>(v));
    return {};
}

cMthValue::cMthValue(ksl::cTypeManager& typeMgr, ksl::cAbstractType& ownerType)
    : cNodeMethod(typeMgr, ownerType, "value", "", 0, 0) {}

cNodeMethod::tResult cMthValue::exec(ksl::cScope&, const tHandle& thisObject, unsigned int n,
                                     tStack& stack) {
    cAbstractKVSObject& object = self(thisObject);
    stack.pop(n);
    return createIntrinsic(object);
}

cNodeMethod::tResult cMthValue::createIntrinsic(cAbstractKVSObject& object) {
    if (!object.hasModel())
        return {};
    ksl::cTypeManager& typeMgr = object.typeMgr();
    const ksl::cAbstractType* target = nullptr;
    if (object.isIntObject())
        target = &typeMgr.intType();
    else if (object.isBoolObject())
        target = &typeMgr.boolType();
    else if (object.isStringObject())
        target = &typeMgr.stringType();
    else if (object.isDoubleObject())
        target = &typeMgr.doubleType();
    else if (object.isMessageObject())
        target = &typeMgr.messageType();
    if (!target)
        return {};
    return object.type().convertToOther(typeMgr, object, *target);
}
