// cXMLConfigExtension: the factory of the XML-Config writer and reader.
#include "kovextensions/src/sa/xmlconfig/cxmlconfigextension.h"

#include "kov_core/std/casciistring.h"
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
    // The reader takes the length as it is: no terminated copy is needed.
    return cDeserializeXML::read(data);
}
