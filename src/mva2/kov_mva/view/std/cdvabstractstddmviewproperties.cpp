// The property list and the generic store of view property sets.
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

namespace kmva {

cDVAbstractStdDMViewProperties::cDVAbstractStdDMViewProperties() = default;

cDVAbstractStdDMViewProperties::cDVAbstractStdDMViewProperties(
    const cDVAbstractStdDMViewProperties& other)
    : mListPending(!other.mProperties.empty() || other.mListPending) {}

cDVAbstractStdDMViewProperties&
cDVAbstractStdDMViewProperties::operator=(const cDVAbstractStdDMViewProperties& other) {
    if (this != &other) {
        const bool pending = !other.mProperties.empty() || other.mListPending;
        mProperties.clear();
        mListPending = pending;
    }
    return *this;
}

cDVAbstractStdDMViewProperties::~cDVAbstractStdDMViewProperties() = default;

void cDVAbstractStdDMViewProperties::ensureListed() const {
    if (!mListPending)
        return;
    mListPending = false;
    // Only the list and the properties' designer data (predefined values, ranges) change,
    // and they end as on the source set.
    const_cast<cDVAbstractStdDMViewProperties*>(this)->addProperties();
}

void cDVAbstractStdDMViewProperties::store(ksa::cAbstractSerializer& s) const {
    for (const cDVIAbstractProperty* property : properties())
        if (!property->isDefault())
            property->store(s);
}

void cDVAbstractStdDMViewProperties::addProperties() {}

cDVIAbstractProperty& cDVAbstractStdDMViewProperties::addProperty(cDVIAbstractProperty& property) {
    mListPending = false;
    for (const cDVIAbstractProperty* listed : mProperties)
        if (listed == &property)
            return property;
    mProperties.insert(mProperties.end(), &property);
    return property;
}

cDVIAbstractProperty*
cDVAbstractStdDMViewProperties::tryFindProperty(const kstd::cAsciiString& name) {
    for (cDVIAbstractProperty* property : properties())
        if (property->name() == name)
            return property;
    return nullptr;
}

const cDVIAbstractProperty*
cDVAbstractStdDMViewProperties::tryFindProperty(const kstd::cAsciiString& name) const {
    for (const cDVIAbstractProperty* property : properties())
        if (property->name() == name)
            return property;
    return nullptr;
}

void cDVAbstractStdDMViewProperties::clearProperties() {
    mListPending = false;
    mProperties.clear();
}

cDVAbstractStdDMViewProperties::tPropertyList& cDVAbstractStdDMViewProperties::properties() {
    ensureListed();
    return mProperties;
}

const cDVAbstractStdDMViewProperties::tPropertyList&
cDVAbstractStdDMViewProperties::properties() const {
    ensureListed();
    return mProperties;
}

void cDVAbstractStdDMViewProperties::throwUnsupportedVersion(unsigned int version) {
    cMVAExceptions::throwUnsupportedUIVersion(version);
}

void cDVAbstractStdDMViewProperties::writeDebugRecord(const char* file, unsigned int line,
                                                      const kstd::cAsciiString& text) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage(file, line) << text << kpi::cAbstractOut::endl
                                 << kpi::cAbstractOut::clearDebugMessage();
}

void cDVAbstractStdDMViewProperties::writeDebugRecord(const char* file, unsigned int line,
                                                      const kucs::cString& text) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage(file, line) << text << kpi::cAbstractOut::endl
                                 << kpi::cAbstractOut::clearDebugMessage();
}

void cDVAbstractStdDMViewProperties::writeDebugRecord(const char* file, unsigned int line,
                                                      const char* text) {
    writeDebugRecord(file, line, kstd::cAsciiString(text));
}

} // namespace kmva
