// kmva::cDMDataModelDescriptor: text form, stream form and the resolution of the variable
// parameter names "$(modelPath)" and "$(modelParam)".
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

namespace kmva {

cDMDataModelDescriptor::cDMDataModelDescriptor(const kstd::cAsciiString& parameterName,
                                               const kstd::cAsciiString& elementName)
    : mParameterName(parameterName), mElementName(elementName) {}

cDMDataModelDescriptor::cDMDataModelDescriptor(const kstd::cAsciiString& text) {
    cDVAbstractDataViewMgr::splitPath(text, mParameterName, mElementName);
}

kstd::cAsciiString cDMDataModelDescriptor::toString() const {
    if (mParameterName.empty())
        return kstd::cAsciiString("unset");
    return mParameterName + kstd::cAsciiString(".") + mElementName;
}

bool cDMDataModelDescriptor::matches(const cDMDataModelDescriptor& other) const {
    return mParameterName == other.mParameterName && mElementName == other.mElementName;
}

ksa::cAbstractSerializer& cDMDataModelDescriptor::operator>>(ksa::cAbstractSerializer& s) const {
    s.newLabel(kstd::cAsciiString("ModelParam"));
    s.store(mParameterName);
    s.newLabel(kstd::cAsciiString("Element"));
    s.store(mElementName);
    return s;
}

ksa::cAbstractDeserializer& cDMDataModelDescriptor::operator<<(ksa::cAbstractDeserializer& d) {
    kstd::cAsciiString parameterName;
    kstd::cAsciiString elementName;
    d.findLabel(kstd::cAsciiString("ModelParam"));
    d.load(parameterName);
    d.findLabel(kstd::cAsciiString("Element"));
    d.load(elementName);
    mParameterName.swap(parameterName);
    mElementName.swap(elementName);
    return d;
}

void cDMDataModelDescriptor::swap(cDMDataModelDescriptor& other) noexcept {
    mParameterName.swap(other.mParameterName);
    mElementName.swap(other.mElementName);
}

void cDMDataModelDescriptor::applyVariable(const cDMDataModelDescriptor& other) {
    if (mParameterName == "$(modelPath)") {
        // The other's model path: its element name up to its last '.', a '.' in the first
        // position not counting.
        kstd::cAsciiString modelPath = other.mElementName;
        const char* const text = modelPath.c_str();
        unsigned int dot = modelPath.length();
        while (dot > 1 && text[dot - 1] != '.')
            --dot;
        if (dot > 1)
            modelPath.erase(dot - 1, modelPath.length() - (dot - 1));
        kstd::cAsciiString elementName = modelPath + kstd::cAsciiString(".") + mElementName;
        kstd::cAsciiString parameterName = other.mParameterName;
        mParameterName.swap(parameterName);
        mElementName.swap(elementName);
    } else if (mParameterName == "$(modelParam)") {
        mParameterName = other.mParameterName;
    }
}

} // namespace kmva
