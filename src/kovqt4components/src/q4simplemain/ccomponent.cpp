// The simple main window component: the module parameter, the answers to the application's
// requests and the window geometry in the settings.
#include "kovqt4components/src/q4simplemain/ccomponent.h"

#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/tarray.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4components/src/q4simplemain/cmainwindow.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <cstring>

namespace kq4simplemain {

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : cKQ4AbstractComponent(mgr, frame), mpWindow(std::make_unique<cMainWindow>()) {
    moduleInfo().setName("Kov Qt4 main component");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Provides a KQ4-main window.");
    if (frame.canRead()) {
        using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
        const tByteArray& parameters = frame.nextAs<const tByteArray>();
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
        if (!d.eoc())
            d.findLabel("Prefix").load(mPrefix);
    }
    app().abSigFindMenu().connect(krmi::slotCall(*this, &cComponent::sltFindMenu), 1);
    app().abSigFindWidget().connect(krmi::slotCall(*this, &cComponent::sltFindWidget), 1);
    app().abSigFindMenuBar.connect(krmi::slotCall(*this, &cComponent::sltFindMenuBar), 1);
    app().abSigDeployToolBar.connect(krmi::slotCall(*this, &cComponent::sltDeployToolBar), 1);
}

cComponent::~cComponent() = default;

bool cComponent::answers(const kstd::cAsciiString& place) const {
    const unsigned int n = mPrefix.length();
    return place.length() >= n && std::memcmp(place.c_str(), mPrefix.c_str(), n) == 0;
}

piVoid cComponent::sltFindMenu(kcs::cAbstractComponent* requester, const kstd::cAsciiString& place,
                               kstd::tSharedObject<QMenu>& answer) {
    if (!answer.null() || !answers(place))
        return {};
    kstd::tSharedObject<QMenu> menu = mpWindow->menuForPlace(place);
    if (!menu.null() && requester != nullptr)
        requester->addLocalRequiredComponent(this);
    answer = menu;
    return {};
}

piVoid cComponent::sltFindWidget(kcs::cAbstractComponent* requester,
                                 const kstd::cAsciiString& place,
                                 kstd::tSharedObject<cKQ4AppWidget>& answer) {
    if (!answer.null() || !answers(place))
        return {};
    kstd::tSharedObject<cKQ4AppWidget> widget = mpWindow->widgetForPlace(place);
    if (!widget.null() && requester != nullptr)
        requester->addLocalRequiredComponent(this);
    answer = widget;
    return {};
}

piVoid cComponent::sltFindMenuBar(kcs::cAbstractComponent*, const kstd::cAsciiString& name,
                                  kstd::tSharedObject<QMenuBar>& answer) {
    if (answer.null() && name == "MainMenuBar")
        answer = mpWindow->sharedMenuBar();
    return {};
}

piVoid cComponent::sltDeployToolBar(kcs::cAbstractComponent*, const kstd::cAsciiString&,
                                    QToolBar*& toolBar) {
    if (toolBar == nullptr)
        return {};
    mpWindow->addToolBar(toolBar);
    toolBar = nullptr;
    return {};
}

void cComponent::storeSettings(ksa::cAbstractSerializer& s) const {
    s.newLabel("Geometry");
    ksa::cContext geometry(s.newContext(nullptr));
    s.newLabel("X").store(static_cast<int>(mpWindow->pos().x()));
    s.newLabel("Y").store(static_cast<int>(mpWindow->pos().y()));
    s.newLabel("W").store(static_cast<int>(mpWindow->size().width()));
    s.newLabel("H").store(static_cast<int>(mpWindow->size().height()));
    geometry.release();
}

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    if (!d.tryFindLabel("Geometry")) {
        mpWindow->showMinimized();
        return;
    }
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    ksa::cContext geometry(d.getContext(nullptr));
    d.findLabel("X").load(x);
    d.findLabel("Y").load(y);
    d.findLabel("W").load(w);
    d.findLabel("H").load(h);
    geometry.release();
    mpWindow->resize(w, h);
    mpWindow->move(x, y);
    mpWindow->showNormal();
}

} // namespace kq4simplemain
