// The common part of view item properties: texts, flags and the stored binding.
#include "mva2/kov_mva/view/cdviabstractproperty.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"

namespace kmva {

cDVIAbstractProperty::cDVIAbstractProperty(std::uint32_t flags, const char* name, const char* topic,
                                           const char* allowedTypes, const char* help)
    : mFlags(flags), mName(name), mTopic(topic), mAllowedTypes(allowedTypes), mHelp(help),
      mModelLabel(name) {
    if (mName != "Model")
        mModelLabel += "Model";
}

cDVIAbstractProperty::cDVIAbstractProperty(const cDVIAbstractProperty& other) = default;
cDVIAbstractProperty& cDVIAbstractProperty::operator=(const cDVIAbstractProperty& other) = default;
cDVIAbstractProperty::~cDVIAbstractProperty() = default;

cDVIAsciiStringProperty* cDVIAbstractProperty::isAsciiString() { return nullptr; }
cDVIBoolProperty* cDVIAbstractProperty::isBool() { return nullptr; }
cDVIIntProperty* cDVIAbstractProperty::isInt() { return nullptr; }
cDVIModelProperty* cDVIAbstractProperty::isModel() { return nullptr; }
cDVIPixmapProperty* cDVIAbstractProperty::isPixmap() { return nullptr; }
cDVIUCStringProperty* cDVIAbstractProperty::isString() { return nullptr; }
cDVILayoutProperty* cDVIAbstractProperty::isLayoutParameter() { return nullptr; }
cDVIFontProperty* cDVIAbstractProperty::isFont() { return nullptr; }

bool cDVIAbstractProperty::tryLoad(ksa::cAbstractDeserializer& d) { return tryLoadModel(d); }

void cDVIAbstractProperty::store(ksa::cAbstractSerializer& s) const {
    if (!isBound())
        return;
    s.newLabel(mModelLabel);
    ksa::cContext context(s.newContext(nullptr));
    mBinding >> s;
    context.release();
}

bool cDVIAbstractProperty::tryLoadModel(ksa::cAbstractDeserializer& d) {
    cDMDataModelDescriptor binding;
    const bool found = d.tryFindLabel(mModelLabel);
    if (found) {
        ksa::cContext context(d.getContext(nullptr));
        binding << d;
        context.release();
    }
    mBinding.swap(binding);
    return found;
}

} // namespace kmva
