// The factory base: the plug-in type name and the operations with a default.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"

cKQ4KMVAbstractMVItemFactory::cKQ4KMVAbstractMVItemFactory(ksa::cReferenceFrame& frame)
    : kcs::cAbstractPlugIn(frame) {}

cKQ4KMVAbstractMVItemFactory::~cKQ4KMVAbstractMVItemFactory() = default;

kstd::cAsciiString cKQ4KMVAbstractMVItemFactory::pluginTypeName() const {
    return itemFactoryPugInTypeName();
}

cKQ4KMVAbstractMVItemFactory::deprecated
cKQ4KMVAbstractMVItemFactory::needsDataModelDescriptor() const {
    return {};
}

cKQ4KMVAbstractMVItemFactory::deprecated
cKQ4KMVAbstractMVItemFactory::needsLayoutParameters() const {
    return {};
}

cKQ4KMVAbstractMVItemFactory::deprecated
cKQ4KMVAbstractMVItemFactory::isCompatibleTypeString(const kstd::cAsciiString&) const {
    return {};
}

cKQ4KMVAbstractMVItemFactory::deprecated
cKQ4KMVAbstractMVItemFactory::supports(const kstd::cAsciiString&) const {
    return {};
}

void cKQ4KMVAbstractMVItemFactory::fixupViewData(cKQ4KMVAbstractMVIData&,
                                                 ksa::cAbstractDeserializer&) const {}

kstd::cAsciiString cKQ4KMVAbstractMVItemFactory::itemFactoryPugInTypeName() {
    return "KovQt4 model view element item";
}
