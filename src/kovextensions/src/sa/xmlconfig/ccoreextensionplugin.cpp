// cCoreExtensionPlugIn and the entry points of the XML-Config core-extension library.
#include "kovextensions/src/sa/xmlconfig/ccoreextensionplugin.h"

#include "kov_core/kcs/cmoduleinfo.h"

cCoreExtensionPlugIn::cCoreExtensionPlugIn(ksa::cReferenceFrame& frame)
    : kcs::cAbstractPlugIn(frame), mExtension(info().buildInfo()) {
    moduleInfo().setName("KCESAXmlSettings");
    moduleInfo().setDescription("XML-Config serializer");
}

cCoreExtensionPlugIn::~cCoreExtensionPlugIn() = default;

bool cCoreExtensionPlugIn::isPlugIn() const { return true; }

bool cCoreExtensionPlugIn::isComponent() const { return false; }

bool cCoreExtensionPlugIn::isCoreExtension() const { return true; }

const kce::cAbstractCoreExtension& cCoreExtensionPlugIn::coreExtension() const {
    return mExtension;
}

extern "C" {

__attribute__((visibility("default"))) void moduleInitPlugIn(kcs::cAbstractPlugIn** out,
                                                             ksa::cReferenceFrame& frame) {
    *out = new cCoreExtensionPlugIn(frame);
}

__attribute__((visibility("default"))) void moduleVersion(unsigned int& major,
                                                          unsigned int& minor) {
    major = 0;
    minor = 1;
}

__attribute__((visibility("default"))) void kovVersion(unsigned int& major, unsigned int& minor) {
    major = 2;
    minor = 0;
}

} // extern "C"
