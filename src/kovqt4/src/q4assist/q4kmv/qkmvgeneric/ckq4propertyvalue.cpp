// The view property holder, made for the value types of the element view properties.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

#include "kov_core/std/cstdexceptions.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdvifontproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvipixmapproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

namespace {

/// The value of a property as the holder's type; a property of another kind is a bug.
bool constantOf(const kmva::cDVIAbstractProperty& property, const bool*) {
    // The typed down-casts are not const; they only answer the property itself.
    auto& p = const_cast<kmva::cDVIAbstractProperty&>(property);
    if (const kmva::cDVIBoolProperty* const b = p.isBool())
        return b->value();
    kstd::cSTDExceptions::throwCoreBug("cKQ4PropertyValue<bool>::bind: property is not a flag",
                                       __FILE_NAME__, __LINE__);
}

std::int64_t constantOf(const kmva::cDVIAbstractProperty& property, const std::int64_t*) {
    auto& p = const_cast<kmva::cDVIAbstractProperty&>(property);
    if (const kmva::cDVIIntProperty* const i = p.isInt())
        return i->value();
    kstd::cSTDExceptions::throwCoreBug("cKQ4PropertyValue<int64>::bind: property is not a number",
                                       __FILE_NAME__, __LINE__);
}

kucs::cString constantOf(const kmva::cDVIAbstractProperty& property, const kucs::cString*) {
    auto& p = const_cast<kmva::cDVIAbstractProperty&>(property);
    if (const kmva::cDVIUCStringProperty* const s = p.isString())
        return s->value();
    if (const kmva::cDVIFontProperty* const f = p.isFont())
        return f->value();
    if (const kmva::cDVIAsciiStringProperty* const a = p.isAsciiString())
        return kucs::cString(a->value(), '?');
    kstd::cSTDExceptions::throwCoreBug("cKQ4PropertyValue<cString>::bind: property is not a text",
                                       __FILE_NAME__, __LINE__);
}

kstd::tArray<char> constantOf(const kmva::cDVIAbstractProperty& property,
                              const kstd::tArray<char>*) {
    auto& p = const_cast<kmva::cDVIAbstractProperty&>(property);
    if (const kmva::cDVIPixmapProperty* const pixmap = p.isPixmap())
        return pixmap->value();
    kstd::cSTDExceptions::throwCoreBug("cKQ4PropertyValue<bytes>::bind: property is no image",
                                       __FILE_NAME__, __LINE__);
}

} // namespace

template <class T> cKQ4PropertyValue<T>::cKQ4PropertyValue() : mValue() {}

template <class T> cKQ4PropertyValue<T>::~cKQ4PropertyValue() = default;

template <class T>
void cKQ4PropertyValue<T>::bind(kmva::cDVAbstractViewPropertyWatch& watch,
                                kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
                                const kmva::cDVIAbstractProperty& property,
                                const kmva::cDMDataModelDescriptor* element) {
    mpWatch = &watch;
    T constant = constantOf(property, static_cast<const T*>(nullptr));
    if (property.binding().elementName().empty()) {
        mValue = constant;
        return;
    }
    kmva::cDMDataModelDescriptor desc(property.binding());
    if (element)
        desc.applyVariable(*element);
    mpNodeView.reset(new tNodeView(watch, desc, args, mgr, constant));
}

template <class T> const T& cKQ4PropertyValue<T>::value() const {
    return mpNodeView.get() ? mpNodeView.get()->value() : mValue;
}

template <class T>
bool cKQ4PropertyValue<T>::reports(
    const kmva::cDVAbstractModelElementView* changed) const noexcept {
    return changed == nullptr || changed == mpNodeView.get();
}

template <class T> void cKQ4PropertyValue<T>::setValue(const T& value) {
    if (tNodeView* const view = mpNodeView.get())
        view->setValueLater(value);
    else
        mValue = value;
}

template class cKQ4PropertyValue<bool>;
template class cKQ4PropertyValue<std::int64_t>;
template class cKQ4PropertyValue<kucs::cString>;
template class cKQ4PropertyValue<kstd::tArray<char>>;
