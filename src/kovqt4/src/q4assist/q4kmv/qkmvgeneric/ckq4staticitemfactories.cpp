// Registering the linked-in element factories.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"

#include "kov_core/sa/creferenceframe.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4boxitemfactory.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4formitemfactories.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4pagecontaineritemfactory.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4splitteritemfactory.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4viewpageitemfactory.h"

namespace {

void add(cKQ4KMVDataViewMgr& mgr, cKQ4KMVAbstractMVItemFactory* factory) {
    mgr.addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(factory));
}

} // namespace

void cKQ4StaticItemFactories::addTo(cKQ4KMVDataViewMgr& mgr) {
    ksa::cReferenceFrame frame; // the factories read nothing from it
    add(mgr, new cKQ4BoxItemFactory(frame, true));
    add(mgr, new cKQ4BoxItemFactory(frame, false));
    add(mgr, new cKQ4SplitterItemFactory(frame));
    add(mgr, new cKQ4PageContainerItemFactory(frame, true));
    add(mgr, new cKQ4PageContainerItemFactory(frame, false));
    add(mgr, new cKQ4ViewPageItemFactory(frame));
    add(mgr, new cKQ4SpacerItemFactory(frame));
    add(mgr, new cKQ4ToolBarItemFactory(frame));
    add(mgr, new cKQ4MenuSeparatorItemFactory(frame));
    add(mgr, new cKQ4MenuInsertItemFactory(frame));
}
