// The start-up loader's steps: loading the modules, configuring the application and the
// components, applying the settings, with progress, waiting, retry and skip.
#include "kov_app/ckovapploader.h"

#include "kov_app/ckovappexceptions.h"
#include "kov_app/ckovroot.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cabstractmodule.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"

#include <chrono>

namespace krmi {
template class tLocalSignalBase<piVoid, const cKovAppLoader&>;
template class tLocalSignal<piVoid, const cKovAppLoader&>;
template class tLocalSignalBase<kcs::cComponentAddr, const cKovAppConfig::cLoadableItem&>;
template class tLocalSignal<kcs::cComponentAddr, const cKovAppConfig::cLoadableItem&>;
} // namespace krmi

namespace {

std::uint64_t steadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

/// Gives module the settings blob, labels kept.
void loadSettingsInto(kcs::cAbstractModule& module, const cKovAppLoader::tByteArray& blob) {
    ksa::cDeserializeBinary settings{ksa::cDeserializeBinary::tConstByteRef(blob, 0)};
    settings.setPreferNoLabels(false);
    module.loadSettings(settings);
}

} // namespace

cKovAppLoader::cKovAppLoader(cKovRoot& root, const cKovAppConfig& config)
    : mRoot(root), mAppSettings(config.appConfig()), mTotal(0), mClock(&steadyMilliseconds) {
    mItems.setGuardMode(kstd::tPtrVector<cInitItem>::DeleteObject);
    const cKovAppConfig::tItems& items = config.loadables();
    for (unsigned int i = 0; i < items.size(); ++i) {
        kstd::tAutoPtr<cInitItem> item(new cInitItem(*items[i]));
        mItems.append(item.get());
        (void)item.release(); // the vector owns it now
    }
    mTotal = 3 * mItems.size() + 2;
    sigProgress.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cKovAppLoader::~cKovAppLoader() = default;

bool cKovAppLoader::poll() {
    try {
        return oneStep();
    } catch (...) {
        // The host decides: retryOperation() or skipOperation().
        mError = true;
        emitProgress();
        throw;
    }
}

void cKovAppLoader::retryOperation() noexcept { mError = false; }

void cKovAppLoader::skipOperation() noexcept {
    mSkip = true;
    mError = false;
}

unsigned int cKovAppLoader::progress() const noexcept {
    if (mTotal == 0)
        return 100;
    return static_cast<unsigned int>(static_cast<std::uint64_t>(mDone) * 100u / mTotal);
}

const cKovAppLoader::cInitItem* cKovAppLoader::currentItem() const noexcept {
    const bool itemState =
        mState == LoadingModules || mState == ConfiguringModules || mState == ApplyingSettings;
    return itemState && mIndex < mItems.size() ? mItems[mIndex] : nullptr;
}

void cKovAppLoader::setClock(tClock clock) {
    if (clock)
        mClock = std::move(clock);
    else
        mClock = &steadyMilliseconds;
}

bool cKovAppLoader::oneStep() {
    if (mError)
        return true;
    switch (mState) {
    case LoadingModules:
        return loadModule();
    case ConfiguringApplication:
        return configureApplication();
    case ConfiguringModules:
        return configureModule();
    case ApplyingSettings:
        return applySettings();
    case Finished:
        emitProgress();
        return false;
    }
    return true;
}

bool cKovAppLoader::loadModule() {
    if (mIndex >= mItems.size()) {
        mIndex = 0;
        mState = ConfiguringApplication;
        return true;
    }
    cInitItem& item = *mItems[mIndex];
    if (!item.skipLoading() && !mSkip) {
        mCurrentModuleName = item.fileName();
        emitProgress();
        kcs::cComponentAddr address;
        if (item.type() == cKovAppConfig::AppComponent) {
            address = sigCreateAppComponent(item);
        } else {
            ksa::cReferenceFrame frame;
            frame.addRef(item.moduleParameter(), false, true);
            if (item.type() == cKovAppConfig::CoreExtension) {
                // The file name as 8-bit text: characters outside ASCII read "?".
                const kucs::cString name(mCurrentModuleName.ascii('?'), '?');
                kcs::cAbstractModule& module = mRoot.loadExtension(mRoot.modulePath(name), frame);
                try {
                    loadSettingsInto(module, item.moduleSettings());
                    module.applySettings();
                } catch (const kstd::cAbstractException& e) {
                    cKovAppExceptions::throwUnableConfigureModule(e, item);
                }
            } else {
                try {
                    address = mRoot
                                  .loadComponent(mRoot.modulePath(mCurrentModuleName), frame,
                                                 item.moduleContext(), kcs::cComponentAddr(1, 1))
                                  .address();
                } catch (const kstd::cAbstractException& e) {
                    cKovAppExceptions::throwUnableLoadComponent(e, item);
                }
            }
        }
        item.setAddress(address);
    }
    advance();
    return true;
}

bool cKovAppLoader::configureApplication() {
    {
        kpi::cAbstractOut& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage(__FILE_NAME__, __LINE__)
            << "cKovAppLoader: Configuring application..." << kpi::cAbstractOut::endl
            << kpi::cAbstractOut::clearDebugMessage();
    }
    mCurrentModuleName = kucs::cString("application");
    emitProgress();
    if (!mSkip)
        loadSettingsInto(mRoot.componentMgr().findComponent(kcs::cComponentAddr(1, 1)),
                         mAppSettings);
    ++mDone;
    mIndex = 0;
    mState = ConfiguringModules;
    mSkip = false;
    return true;
}

bool cKovAppLoader::configureModule() {
    if (mIndex >= mItems.size()) {
        mIndex = 0;
        mState = ApplyingSettings;
        return true;
    }
    if (!mSkip) {
        const cInitItem& item = *mItems[mIndex];
        kcs::cAbstractComponent* const component =
            !item.moduleSettings().empty() && item.address().valid()
                ? mRoot.componentMgr().hasComponent(item.address())
                : nullptr;
        if (component) {
            if (!component->announced()) {
                checkAnnounceTimeout(item);
                return true;
            }
            mCurrentModuleName = item.fileName();
            emitProgress();
            try {
                loadSettingsInto(*component, item.moduleSettings());
            } catch (const kstd::cAbstractException& e) {
                cKovAppExceptions::throwUnableConfigureModule(e, item);
            }
        }
    }
    advance();
    return true;
}

bool cKovAppLoader::applySettings() {
    kcs::cModuleMgr& mgr = mRoot.componentMgr();
    if (mIndex < mItems.size()) {
        if (!mSkip) {
            const cInitItem& item = *mItems[mIndex];
            kcs::cAbstractComponent* const component =
                item.address().valid() ? mgr.hasComponent(item.address()) : nullptr;
            if (component) {
                mCurrentModuleName = item.fileName();
                emitProgress();
                component->applySettings();
            }
        }
        advance();
        return true;
    }
    if (!mSkip) {
        if (kcs::cAbstractComponent* const app = mgr.hasComponent(kcs::cComponentAddr(1, 1)))
            app->applySettings();
    }
    // Only now that the application's step has succeeded: a retry after its failure must
    // apply the application's settings again, not the items'.
    mState = Finished;
    advance();
    mIndex = 0;
    return true;
}

void cKovAppLoader::advance() noexcept {
    mSkip = false;
    mWaiting = false;
    ++mIndex;
    ++mDone;
}

void cKovAppLoader::checkAnnounceTimeout(const cInitItem& item) {
    const std::uint64_t now = mClock();
    if (!mWaiting) {
        mWaiting = true;
        mWaitingSince = now;
    }
    if (now >= mWaitingSince && now - mWaitingSince >= mAnnounceTimeout) {
        mWaiting = false; // a retry waits anew
        cKovAppExceptions::throwNotAnnounced(item, mAnnounceTimeout);
    }
}

void cKovAppLoader::emitProgress() { sigProgress(*this); }
