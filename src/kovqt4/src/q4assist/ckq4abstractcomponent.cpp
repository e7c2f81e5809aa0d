// The Qt component base: the application from the creation frame, translations, and the
// locale's change reaching languageChanged.
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"

#include <QString>

namespace {

constexpr const char* cComponentSource = "kovqt4/q4assist/ckq4abstractcomponent";

} // namespace

cKQ4AbstractComponent::cKQ4AbstractComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr) {
    const cKQ4Exchange* const exchange = frame.nextAs<cKQ4Exchange*>();
    mpApp = exchange != nullptr ? exchange->app() : nullptr;
    if (mpApp == nullptr)
        kstd::cSTDExceptions::throwAssertionFailed("mpApp != 0", cComponentSource, __LINE__);
    mpApp->liLocale().sigLocaleChanged.connect(
        krmi::slotCall(*this, &cKQ4AbstractComponent::sltLanguageChanged), 1);
}

cKQ4AbstractComponent::~cKQ4AbstractComponent() = default;

QString cKQ4AbstractComponent::qtr(const kucs::cLIMessage& message) const {
    return mpApp->qtr(message);
}

QString cKQ4AbstractComponent::qtr(const kstd::cAsciiString& key) const {
    kucs::cLIMessage message;
    message << key;
    return qtr(message);
}

void cKQ4AbstractComponent::languageChanged() {}

piVoid cKQ4AbstractComponent::sltLanguageChanged() {
    languageChanged();
    return {};
}
