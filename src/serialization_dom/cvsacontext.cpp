// ksa::cVSAContext: owning the children, deep copies and writing a context.
#include "serialization_dom/cvsacontext.h"

#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cstdexceptions.h"
#include "serialization_dom/cvsaasciistring.h"
#include "serialization_dom/cvsabool.h"
#include "serialization_dom/cvsachar.h"
#include "serialization_dom/cvsadouble.h"
#include "serialization_dom/cvsaint32.h"
#include "serialization_dom/cvsaint64.h"
#include "serialization_dom/cvsalabel.h"
#include "serialization_dom/cvsarawbytearray.h"
#include "serialization_dom/cvsauchar.h"
#include "serialization_dom/cvsaucstring.h"
#include "serialization_dom/cvsauint32.h"
#include "serialization_dom/cvsauint64.h"

namespace ksa {

namespace {

/// A heap copy of element, or null when there is none.
template <class E> cVSATreeElement* copyIf(const E* element) {
    return element != nullptr ? new E(*element) : nullptr;
}

/// A heap copy of e with its own class.
kstd::tAutoPtr<cVSATreeElement> copyOf(const cVSATreeElement& e) {
    cVSATreeElement* copy = copyIf(e.isContext());
    if (copy == nullptr)
        copy = copyIf(e.isLabel());
    if (copy == nullptr)
        copy = copyIf(e.isAsciiString());
    if (copy == nullptr)
        copy = copyIf(e.isUCString());
    if (copy == nullptr)
        copy = copyIf(e.isRawByteArray());
    if (copy == nullptr)
        copy = copyIf(e.isUInt32());
    if (copy == nullptr)
        copy = copyIf(e.isInt32());
    if (copy == nullptr)
        copy = copyIf(e.isUInt64());
    if (copy == nullptr)
        copy = copyIf(e.isInt64());
    if (copy == nullptr)
        copy = copyIf(e.isBool());
    if (copy == nullptr)
        copy = copyIf(e.isChar());
    if (copy == nullptr)
        copy = copyIf(e.isUChar());
    if (copy == nullptr)
        copy = copyIf(e.isDouble());
    KSTD_ASSERT(copy != nullptr, "serialization_dom/cvsacontext");
    return kstd::tAutoPtr<cVSATreeElement>(copy);
}

} // namespace

cVSAContext::cVSAContext() : cVSAContext(kstd::cAsciiString()) {}

cVSAContext::cVSAContext(const kstd::cAsciiString& type)
    : mType(type.empty() ? cVSASharedString(stTypeName()) : cVSASharedString(type)) {}

cVSAContext::cVSAContext(const char* type) : mType(*type != 0 ? type : stTypeName()) {}

cVSAContext::cVSAContext(const cVSASharedString& type) noexcept : mType(type) {}

cVSAContext::cVSAContext(const cVSAContext& other) : cVSATreeElement(other), mType(other.mType) {
    for (const cVSATreeElement* child : other.mChildren)
        addChild(copyOf(*child));
}

cVSAContext& cVSAContext::operator=(const cVSAContext& other) {
    cVSAContext copy(other);
    swap(copy);
    return *this;
}

cVSAContext::~cVSAContext() = default;

void cVSAContext::swap(cVSAContext& other) noexcept {
    mChildren.swap(other.mChildren);
    mType.swap(other.mType);
}

void cVSAContext::setType(const kstd::cAsciiString& type) { mType.setText(type); }

cVSATreeElement* cVSAContext::addChild(kstd::tAutoPtr<cVSATreeElement> element) {
    KSTD_ASSERT(element.get() != nullptr, "serialization_dom/cvsacontext");
    return mChildren.append(element);
}

void cVSAContext::removeChild(cVSATreeElement* element) {
    if (element != nullptr && mChildren.drop(element))
        delete element;
}

void cVSAContext::clear() { mChildren.clear(); }

const char* cVSAContext::stTypeName() noexcept { return "Section"; }

const char* cVSAContext::typeName() const { return stTypeName(); }

void cVSAContext::serialize(cAbstractSerializer& s) const {
    cContext context(s.newContext(mType.text().c_str()));
    serializeChildren(s);
    context.release();
}

void cVSAContext::serializeChildren(cAbstractSerializer& s) const {
    const bool skipLabels = s.noLabelsPreferred();
    for (const cVSATreeElement* child : mChildren) {
        if (skipLabels && child->isLabel() != nullptr)
            continue;
        child->serialize(s);
    }
}

} // namespace ksa
