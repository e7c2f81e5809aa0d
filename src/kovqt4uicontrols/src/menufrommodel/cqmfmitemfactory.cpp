// The factory of the model menu plug-in, and the library's entries.
#include "kovqt4uicontrols/src/menufrommodel/cqmfmitemfactory.h"

#include "kov_core/std/cstdexceptions.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuviewitemdata.h"
#include "kovqt4uicontrols/src/menufrommodel/cmodelmenuaction.h"
#include "kovqt4uicontrols/src/menufrommodel/cqmfmproperties.h"

#include <QMenu>

cQMFMItemFactory::cQMFMItemFactory(ksa::cReferenceFrame& frame) : cKQ4KMVViewPlugInFactory(frame) {}

cQMFMItemFactory::~cQMFMItemFactory() = default;

unsigned int cQMFMItemFactory::structureType() const { return 6; }

unsigned int cQMFMItemFactory::targetType() const { return 2; }

bool cQMFMItemFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQMFMItemFactory::categoryName() const { return "Menus"; }

kstd::cAsciiString cQMFMItemFactory::displayName() const { return "Model Menu"; }

kstd::cAsciiString cQMFMItemFactory::elementTypeName() const { return "ModelMenu"; }

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQMFMItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new cQMFMProperties);
}

void cQMFMItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                              kmva::cDVDataViewArgList& args,
                              ksa::cAbstractDeserializer& properties) const {
    cQMFMProperties set;
    set.load(properties);
    QMenu* const parent = item.menuData().hasParentMenu();
    if (parent == nullptr)
        kstd::cSTDExceptions::throwAssertionFailed(
            "pParentMenu != 0", "kovqt4uicontrols/src/menufrommodel/cqmfmitemfactory", __LINE__);
    // The parent menu owns the anchor as its Qt child.
    (void)new cModelMenuAction(*parent, set, args, mgr, item.liLocale());
}

kstd::cAsciiString cQMFMItemFactory::description() const {
    return "Provides menu entries made from the sub-models of a model.";
}

KOV_VIEW_PLUGIN(cQMFMItemFactory)
