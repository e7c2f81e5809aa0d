// The factory of the tree view plug-in, and the library's entries.
#include "kovqt4uicontrols/src/treeview/cqtreeviewitemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/treeview/cqtreeviewelementwidget.h"
#include "kovqt4uicontrols/src/treeview/cqtreeviewproperties.h"

cQTreeViewItemFactory::cQTreeViewItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQTreeViewItemFactory::~cQTreeViewItemFactory() = default;

unsigned int cQTreeViewItemFactory::structureType() const { return 3; }

unsigned int cQTreeViewItemFactory::targetType() const { return 1; }

bool cQTreeViewItemFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQTreeViewItemFactory::categoryName() const { return "Display"; }

kstd::cAsciiString cQTreeViewItemFactory::displayName() const { return "TreeView"; }

kstd::cAsciiString cQTreeViewItemFactory::elementTypeName() const {
    return kmva::cQTreeViewProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQTreeViewItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new kmva::cQTreeViewProperties);
}

void cQTreeViewItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                   kmva::cDVDataViewArgList& args,
                                   ksa::cAbstractDeserializer& properties) const {
    kmva::cQTreeViewProperties set;
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    dialog.addViewElement(new cQTreeViewElementWidget(&dialog.parentWidget(), mgr, args,
                                                      item.liLocale(), item.searchPaths(), set));
}

kstd::cAsciiString cQTreeViewItemFactory::description() const {
    return "Provides a model based tree view.";
}

KOV_VIEW_PLUGIN(cQTreeViewItemFactory)
