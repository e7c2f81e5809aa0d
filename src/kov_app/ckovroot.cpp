// The application root's loading operations: component libraries, core extensions and the
// module folder they come from.
#include "kov_app/ckovroot.h"

#include "kov_app/ckovappexceptions.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cabstractplatforminfo.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

kcs::cAbstractComponent& cKovRoot::loadComponent(const kucs::cString& fileName,
                                                 ksa::cReferenceFrame& frame,
                                                 const kstd::cAsciiString& context,
                                                 const kcs::cComponentAddr& deployedBy) {
    kucs::cString soName(fileName);
    kpi::cPlatform::createPlatformInfo()->osSpecificSOName(soName);
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader = kpi::cPlatform::createClassLoader(soName);
    kpi::cAbstractClassLoader* const classLoader = loader.get();
    // The manager owns the loader from here on, also when creating the component fails.
    mModuleMgr.registerClassLoader(loader);
    kstd::tAutoPtr<kcs::cAbstractComponent> component(classLoader->instance(frame, mModuleMgr));
    component->setClassLoader(classLoader, context);
    return mModuleMgr.addComponent(component, deployedBy);
}

kcs::cAbstractModule& cKovRoot::loadExtension(const kucs::cString& fileName,
                                              ksa::cReferenceFrame& frame) {
    return mpCoreExtensionMgr->load(fileName, frame);
}

kucs::cString cKovRoot::modulePath(const kucs::cString& name) const {
    // A bare file name only: nothing from the configuration may leave the module folder.
    bool valid = name.length() != 0;
    for (unsigned int i = 0; valid && i < name.length(); ++i) {
        const unsigned int c = name[i];
        if (c == '/' || c == '\\' || c == 0)
            valid = false;
        else if (c == '.' && i + 1 < name.length() && name[i + 1] == '.')
            valid = false;
    }
    if (!valid)
        cKovAppExceptions::throwInvalidModuleName(name);
    kucs::cString path = kpi::cPlatform::applicationsDirectory();
    path.appendC("/lib/");
    path.append(name);
    return path;
}
