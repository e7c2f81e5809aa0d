// The splash screen component: the window, the module parameter and the progress.
#include "kovqt4components/src/q4splash/ccomponent.h"

#include "kov_app/ckovapploader.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/tarray.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4splash/cmysplash.h"

namespace kq4splash {

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : cKQ4AbstractComponent(mgr, frame) {
    moduleInfo().setName("Kov Qt4 component");
    moduleInfo().setAuthor("YourName");
    moduleInfo().setDescription(
        "This component shows a few of the basics about Kov component programming.");
    kpi::debugLine(__FILE_NAME__, __LINE__, "Module created (", moduleInfo().name(), ")");
    mpSplash = std::make_unique<cMySplash>();
    mpSplash->show();
    if (frame.canRead()) {
        using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
        const tByteArray& parameters = frame.nextAs<const tByteArray>();
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
        if (d.tryFindLabel("RaiseTime"))
            d.load(mRaiseTime);
    }
    app().sigInitProgress.connect(krmi::slotCall(*this, &cComponent::sltProgress), 1);
}

cComponent::~cComponent() {
    for (unsigned int i = 0; i < mRemovals.size(); ++i)
        kpi::unschedule(*mRemovals[i]);
}

piVoid cComponent::sltProgress(const cKovAppLoader& loader) {
    if (loader.isError() && mpSplash->isVisible())
        mpSplash->hide();
    else if (!loader.isError() && !mpSplash->isVisible())
        mpSplash->show();
    const QString base = qstr(kio::cFileInfo(loader.currentModuleName()).fileBaseName());
    switch (loader.state()) {
    case cKovAppLoader::LoadingModules:
        mpSplash->setProgress(static_cast<int>(loader.progress()), "Loading", "component", base);
        break;
    case cKovAppLoader::ConfiguringApplication:
        mpSplash->setProgress(static_cast<int>(loader.progress()), "Preconfiguring", "application",
                              base);
        break;
    case cKovAppLoader::ConfiguringModules:
        mpSplash->setProgress(static_cast<int>(loader.progress()), "Configuring", "component",
                              base);
        break;
    case cKovAppLoader::ApplyingSettings:
        mpSplash->setProgress(static_cast<int>(loader.progress()), "Applying configuration",
                              "component", base);
        break;
    default:
        mpSplash->setProgress(static_cast<int>(loader.progress()), QString(), QString(),
                              "Finished.");
        break;
    }
    if (loader.progress() == 100 || loader.state() == cKovAppLoader::Finished)
        mRemovals.push_back(kpi::schedule(krmi::slotCall(*this, &cComponent::sltRemove), mRaiseTime,
                                          "Remove splash later..."));
    return {};
}

piVoid cComponent::sltRemove() {
    removeLater();
    return {};
}

} // namespace kq4splash
