// Object specifications: a type reference with an owned object name.
#include "kov_sl/core/ctypespecification.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/cabstractobject.h"

namespace ksl {

namespace {

kstd::tArray<char> copyOf(const kstd::tConstArrayRef<char>& view) {
    kstd::tArray<char> bytes;
    if (!view.empty())
        bytes.appendProxy(view);
    return bytes;
}

} // namespace

kstd::tAutoPtr<cAbstractObject> cTypeSpecification::createObject(
    cTypeManager& typeMgr, cScope& scope, const kstd::tConstArrayRef<char>& objectName) const {
    kstd::tAutoPtr<cAbstractObject> object(
        scope.tryCreateObject(typeMgr, scope, mName, objectName));
    if (!object) {
        scope.debugPrint();
        cKSLExceptions::throwREUnknownType(mName, objectName);
    }
    KSTD_ASSERT(miArrayGrade == 0, "kov_sl/core/ctypespecification");
    object->setConst(mbConst);
    object->setStatic(mbStatic);
    object->setReference(mbReference);
    return object;
}

cObjectSpecification::cObjectSpecification(const kstd::tConstArrayRef<char>& name,
                                           const cTypeSpecification& typeSpec)
    : mName(copyOf(name)), mTypeSpec(typeSpec) {}

cObjectSpecification::cObjectSpecification(const kstd::tConstArrayRef<char>& typeName,
                                           NonConstTemporary)
    : mTypeSpec(typeName) {}

} // namespace ksl
