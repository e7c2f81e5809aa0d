// libFuzzer target: arbitrary bytes as a binary form, built by the dialog, menu and tool-bar
// builders (and into a menu bar) with the linked-in element factories, the tests' label leaf
// and stand-ins for the plug-ins' menu and tool-bar elements, offscreen. Bad input must end
// in a framework exception, never a crash, a hang or a leak.
#include "../kovqt4/nullappbinding.h"
#include "../kovqt4/testleaf/ctestlabelfactory.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenufactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarfactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactory.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "silentdebugout.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

using cBinding = kovformtest::cNullAppBinding;

/// Stand-ins for the plug-ins' "Menu" (kind 6), "MenuButton" (kind 3) and "ToolBarLabel"
/// (kind 4), which read nothing.
class cStandIn : public cKQ4StaticItemFactory {
public:
    cStandIn(ksa::cReferenceFrame& frame, const cTraits& traits)
        : cKQ4StaticItemFactory(frame, traits) {}

    kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties> createDefaultProperties() const override {
        return {};
    }
    void create(cKQ4KMVAbstractMVIData& data, cKQ4KMVDataViewMgr&, kmva::cDVDataViewArgList&,
                ksa::cAbstractDeserializer&) const override {
        switch (structureType()) {
        case 6: {
            cKQ4KMVMenuViewItemData& item = data.menuData();
            item.setParentMenu(item.hasParentMenu() != nullptr
                                   ? item.hasParentMenu()->addMenu("menu")
                                   : new QMenu(item.hasParentWidget()));
            break;
        }
        case 3:
            data.menuData().parentMenu().addAction("item");
            break;
        default:
            data.toolBarData().toolBar().addWidget(new QLabel("tool"));
            break;
        }
    }
};

/// The application, the manager and its factories, made once.
struct cWorld {
    cWorld() {
        kovfuzz::silenceDebugOutput();
        cKQ4StaticItemFactories::addTo(mgr);
        ksa::cReferenceFrame frame;
        add(new cTestLabelFactory(frame));
        add(new cStandIn(frame, {6, 2, true, "Menus", "Menu", "Menu"}));
        add(new cStandIn(frame, {3, 2, false, "Menus", "Menu Item", "MenuButton"}));
        add(new cStandIn(frame, {4, 3, false, "ToolBar", "Tool Label", "ToolBarLabel"}));
    }
    void add(cKQ4KMVAbstractMVItemFactory* factory) {
        mgr.addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(factory));
    }

    int argc = 1;
    char name[16] = "form_fuzz";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
    cBinding binding;
    kcs::cModuleMgr moduleMgr{kpi::system().coreExtensionMgr};
    cKQ4KMVDataViewMgr mgr{moduleMgr, kcs::cComponentAddr(1, 1), binding};
    kmva::cDVDataViewArgList args;
    kucs::cLILocale locale;
};

cWorld& world() {
    static cWorld* const w = new cWorld; // lives to the end of the process
    return *w;
}

template <class tBuild> void attempt(const tBytes& bytes, tBuild build) {
    ksa::cDeserializeBinary form{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    try {
        build(form);
    } catch (const kstd::cAbstractException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    (void)world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cWorld& w = world();
    tBytes bytes;
    bytes.append(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    attempt(bytes, [&](ksa::cAbstractDeserializer& form) {
        cKQ4KMVDialogFactory builder(w.mgr, nullptr);
        (void)builder.createDialog(nullptr, w.args, form, nullptr);
    });
    attempt(bytes, [&](ksa::cAbstractDeserializer& form) {
        cKQ4KMVMenuFactory builder(w.mgr, w.locale, nullptr);
        (void)builder.createMenu(nullptr, w.args, form);
    });
    attempt(bytes, [&](ksa::cAbstractDeserializer& form) {
        QMenuBar bar;
        cKQ4KMVMenuFactory builder(w.mgr, w.locale, nullptr);
        builder.createMenuTo(bar, w.args, form);
    });
    attempt(bytes, [&](ksa::cAbstractDeserializer& form) {
        cKQ4KMVToolbarFactory builder(w.mgr, w.locale, nullptr);
        (void)builder.createToolBar(nullptr, w.args, form);
    });
    return 0;
}
