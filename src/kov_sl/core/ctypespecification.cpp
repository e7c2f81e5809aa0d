// Object specifications: a type reference with an owned object name.
#include "kov_sl/core/ctypespecification.h"

namespace ksl {

namespace {

kstd::tArray<char> copyOf(const kstd::tConstArrayRef<char>& view) {
    kstd::tArray<char> bytes;
    if (!view.empty())
        bytes.appendProxy(view);
    return bytes;
}

} // namespace

cObjectSpecification::cObjectSpecification(const kstd::tConstArrayRef<char>& name,
                                           const cTypeSpecification& typeSpec)
    : mName(copyOf(name)), mTypeSpec(typeSpec) {}

cObjectSpecification::cObjectSpecification(const kstd::tConstArrayRef<char>& typeName,
                                           NonConstTemporary)
    : mTypeSpec(typeName) {}

} // namespace ksl
