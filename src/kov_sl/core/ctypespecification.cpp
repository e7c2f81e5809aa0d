// Object specifications: a type reference with an owned object name.
#include "kov_sl/core/ctypespecification.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/carrayobject.h"

namespace ksl {

namespace {

kstd::tArray<char> copyOf(const kstd::tConstArrayRef<char>& view) {
    kstd::tArray<char> bytes;
    if (!view.empty())
        bytes.appendProxy(view);
    return bytes;
}

} // namespace

kstd::cAsciiString cTypeSpecification::levelName(const kstd::tConstArrayRef<char>& name,
                                                 unsigned int levels) {
    kstd::cAsciiString text;
    for (unsigned int i = 0; i < levels; ++i)
        text += "array<";
    text += kstd::cAsciiString(name);
    for (unsigned int i = 0; i < levels; ++i)
        text += ">";
    return text;
}

void cTypeSpecification::applyFlags(cAbstractObject& object) const {
    object.setConst(mbConst);
    object.setStatic(mbStatic);
    object.setReference(mbReference);
}

kstd::tAutoPtr<cAbstractObject>
cTypeSpecification::createObject(cTypeManager& typeMgr, cScope& scope,
                                 const kstd::tConstArrayRef<char>& objectName) const {
    kstd::tAutoPtr<cAbstractObject> object(
        scope.tryCreateObject(typeMgr, scope, mName, objectName));
    if (!object) {
        scope.debugPrint();
        cKSLExceptions::throwREUnknownType(mName, objectName);
    }
    return wrapLevels(typeMgr, object);
}

kstd::tAutoPtr<cAbstractObject>
cTypeSpecification::createObject(cTypeManager& typeMgr, cScope&, const kstd::tConstArrayRef<char>&,
                                 kstd::tSharedObject<cAbstractObject> element) const {
    KSTD_ASSERT(miArrayGrade >= 1, "kov_sl/core/ctypespecification");
    kstd::tAutoPtr<cAbstractObject> current;
    const cAbstractType& elementType = element->type();
    kstd::tSharedObject<cAbstractObject> inner = element;
    for (unsigned int i = 0; i < miArrayGrade; ++i) {
        current =
            kstd::tAutoPtr<cAbstractObject>(new cArrayObject(typeMgr, inner, elementType, i + 1));
        current->type().setTypeId(cTypeManager::Array, levelName(mName, i + 1));
        if (i + 1 < miArrayGrade)
            inner = kstd::tSharedObject<cAbstractObject>(current);
    }
    applyFlags(*current);
    return current;
}

kstd::tAutoPtr<cAbstractObject>
cTypeSpecification::wrapLevels(cTypeManager& typeMgr,
                               kstd::tAutoPtr<cAbstractObject> object) const {
    if (miArrayGrade == 0) {
        applyFlags(*object);
        return object;
    }
    return createObject(typeMgr, typeMgr.globalScope(), kstd::tConstArrayRef<char>(),
                        kstd::tSharedObject<cAbstractObject>(object));
}

cObjectSpecification::cObjectSpecification(const kstd::tConstArrayRef<char>& name,
                                           const cTypeSpecification& typeSpec)
    : mName(copyOf(name)), mTypeSpec(typeSpec) {}

cObjectSpecification::cObjectSpecification(const kstd::tConstArrayRef<char>& typeName,
                                           NonConstTemporary)
    : mTypeSpec(typeName) {}

} // namespace ksl
