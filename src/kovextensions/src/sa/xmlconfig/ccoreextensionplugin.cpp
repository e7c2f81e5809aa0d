// cCoreExtensionPlugIn and the entry points of the XML-Config core-extension library.
#include "kovextensions/src/sa/xmlconfig/ccoreextensionplugin.h"

#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/moduleentries.h"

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
} // extern "C"

KOV_MODULE_VERSIONS(0, 1, 2, 0)
