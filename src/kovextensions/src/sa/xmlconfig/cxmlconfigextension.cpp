// cXMLConfigExtension: the factory of the XML-Config writer and reader.
#include "kovextensions/src/sa/xmlconfig/cxmlconfigextension.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kovextensions/src/sa/xmlconfig/cdeserializexml.h"
#include "kovextensions/src/sa/xmlconfig/cserializexml.h"

cXMLConfigExtension::cXMLConfigExtension(const kstd::cBuildInfo& buildInfo)
    : mpBuildInfo(&buildInfo) {}

cXMLConfigExtension::~cXMLConfigExtension() = default;

kstd::cAsciiString cXMLConfigExtension::description() const {
    return "XML based configuation serializer.";
}

const kstd::cBuildInfo& cXMLConfigExtension::buildInfo() const { return *mpBuildInfo; }

bool cXMLConfigExtension::supports(const kstd::cAsciiString& name) const {
    return name == "XML-CONFIG";
}

kstd::tAutoPtr<ksa::cAbstractSerializer>
cXMLConfigExtension::createSerializer(const kstd::cAsciiString& rootName) const {
    return kstd::tAutoPtr<ksa::cAbstractSerializer>(new ksa::cSerializeXML(rootName));
}

kstd::tAutoPtr<ksa::cAbstractDeserializer>
cXMLConfigExtension::createDeserializer(const kucs::cString& file) const {
    return kstd::tAutoPtr<ksa::cAbstractDeserializer>(new cDeserializeXML(file));
}

kstd::tAutoPtr<ksa::cAbstractDeserializer>
cXMLConfigExtension::createDeserializer(const kstd::tConstArrayRef<char>& data) const {
    const unsigned int n = data.length();
    if (n == 0 || data[n - 1] == 0)
        return kstd::tAutoPtr<ksa::cAbstractDeserializer>(new cDeserializeXML(data));
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> terminated(n + 1);
    data.proxyCopyPartTo(terminated.data(), 0, n);
    terminated[n] = 0;
    return kstd::tAutoPtr<ksa::cAbstractDeserializer>(
        new cDeserializeXML(kstd::tConstArrayRef<char>(terminated, 0)));
}
