// The language selection component: the model, the module parameter, loading a locale file
// and watching it from the module manager's idle signal.
#include "kovqt4components/src/q4langselect/ccomponent.h"

#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4components/src/q4langselect/clanguagefilewatch.h"
#include "kovqt4components/src/q4langselect/cqttranslations.h"

namespace kq4langselect {

namespace {

/// path, or below the program's folder when it is relative: locale files are installation
/// data, never taken from the current folder.
kucs::cString installedLocale(const kucs::cString& path) {
    if (path.empty() || path[0] == '/')
        return path;
    kucs::cString installed = kpi::cPlatform::programDirectory();
    installed.append('/');
    installed.append(path);
    return installed;
}

} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : cKQ4AbstractComponent(mgr, frame), mModel(mgr, "1", kmva::cDMDataModel::RegisterAtRoot),
      mLanguage("language"), mWatch("watch", false),
      mpQtTranslations(std::make_unique<cQtTranslations>(app().liLocale())) {
    moduleInfo().setName("Kov Qt4 Language selector");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Provides a language selector");
    mModel.setComponent(*this);
    mModel.addNode(mLanguage);
    mModel.addNode(mWatch);
    mLanguage.sigValueChanged().connect(krmi::slotCall(*this, &cComponent::sltLanguage), 1);
    mWatch.sigValueChanged().connect(krmi::slotCall(*this, &cComponent::sltWatch), 1);
    mpQtTranslations->apply();
    if (frame.canRead()) {
        using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
        const tByteArray& parameters = frame.nextAs<const tByteArray>();
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
        kucs::cString path;
        while (!d.eoc())
            d.load(path);
        if (!path.empty()) {
            loadLanguage(path);
            mLanguage = path;
        }
    }
    cKQ4AbstractComponent::languageChanged();
}

cComponent::~cComponent() { stopWatching(); }

void cComponent::storeSettings(ksa::cAbstractSerializer& s) const {
    s.newLabel("Language").store(mLanguage.value());
    s.newLabel("WatchFile").store(mWatch.value());
}

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    if (d.tryFindLabel("Language")) {
        kucs::cString path;
        d.load(path);
        loadLanguage(path);
        mLanguage = path;
    }
    if (d.tryFindLabel("WatchFile")) {
        bool on = false;
        d.load(on);
        (void)sltWatch(on);
        mWatch = on;
    }
}

void cComponent::loadLanguage(const kucs::cString& path) {
    // Stored settings of a run without a language hold the empty path: nothing to load.
    if (path.empty())
        return;
    kucs::cLILocale& locale = app().liLocale();
    locale.loadFromFile(installedLocale(path));
    mpQtTranslations->apply();
    locale.sigLocaleChanged();
    if (!(path == mLanguage.value()) && mWatch.value())
        startWatching(path);
}

piVoid cComponent::sltLanguage(const kucs::cString& path) {
    loadLanguage(path);
    return {};
}

piVoid cComponent::sltWatch(const bool& on) {
    kpi::debugLine(__FILE_NAME__, __LINE__, "LangSelect: Watching file: ", on);
    if (on)
        startWatching(mLanguage.value());
    else
        stopWatching();
    return {};
}

void cComponent::startWatching(const kucs::cString& path) {
    stopWatching();
    // No file to watch before a language is chosen.
    if (path.empty())
        return;
    auto watch = std::make_shared<cLanguageFileWatch>(installedLocale(path));
    watch->sigChanged.connect(krmi::slotCall(*this, &cComponent::sltReloadTranslation), 1);
    moduleMgr().sigIdle.connect(krmi::slotCall(*this, &cComponent::sltIdle), 1);
    mpWatch = std::move(watch);
    mPollCountdown = 0;
}

void cComponent::stopWatching() {
    (void)moduleMgr().sigIdle.disconnect(*this);
    mpWatch.reset();
}

piVoid cComponent::sltIdle() {
    if (mLanguage.value().empty())
        return {};
    if (mPollCountdown-- != 0)
        return {};
    mPollCountdown = cPollInterval;
    if (const std::shared_ptr<cLanguageFileWatch> watch = mpWatch)
        (void)watch->poll();
    return {};
}

piVoid cComponent::sltReloadTranslation() {
    kpi::debugLine(__FILE_NAME__, __LINE__, "cComponent::sltReloadTranslation()");
    try {
        kucs::cLILocale& locale = app().liLocale();
        locale.loadFromFile(installedLocale(mLanguage.value()));
        mpQtTranslations->apply();
        locale.sigLocaleChanged();
    } catch (...) {
        mWatch = false;
        throw;
    }
    return {};
}

} // namespace kq4langselect
