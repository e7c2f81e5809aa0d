// The factory of the linear dock plug-in, and the library's entries.
#include "kovqt4uicontrols/src/linedock/cqlineardockinsertviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/linedock/cqlineardockinsertelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstddockviewproperties.h"

#include <memory>

using tProperties = kmva::cDVStdDockViewProperties;

cQLinearDockInsertViewFactory::cQLinearDockInsertViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQLinearDockInsertViewFactory::~cQLinearDockInsertViewFactory() = default;

unsigned int cQLinearDockInsertViewFactory::structureType() const { return 3; }

unsigned int cQLinearDockInsertViewFactory::targetType() const { return 1; }

bool cQLinearDockInsertViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQLinearDockInsertViewFactory::categoryName() const { return "Docks"; }

kstd::cAsciiString cQLinearDockInsertViewFactory::displayName() const {
    return tProperties::staticTypeName(tProperties::LinearDock);
}

kstd::cAsciiString cQLinearDockInsertViewFactory::elementTypeName() const {
    return tProperties::staticTypeName(tProperties::LinearDock);
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQLinearDockInsertViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tProperties(tProperties::LinearDock));
}

void cQLinearDockInsertViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                           kmva::cDVDataViewArgList& args,
                                           ksa::cAbstractDeserializer& properties) const {
    tProperties set(tProperties::LinearDock);
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    auto widget = std::make_unique<cQLinearDockInsertElementWidget>(
        dialog.hasParentWidget(), dialog.dialogRoot(), item.liLocale(), set, args, mgr,
        item.searchPaths());
    dialog.addViewElement(widget.get());
    // Placed: the dialog's widgets own it.
    (void)widget.release();
}

kstd::cAsciiString cQLinearDockInsertViewFactory::description() const {
    return "Provides a linear dock; a string model names the file of the form to insert.";
}

KOV_VIEW_PLUGIN(cQLinearDockInsertViewFactory)
