// The factory of the KPQtKMVBitPane plug-in, and the library's entries.
#include "kovqt4uicontrols/src/bitview/cqbitviewitemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/bitview/cqbitviewelementwidget.h"
#include "kovqt4uicontrols/src/bitview/cqbitviewproperties.h"

#include <memory>

using tProperties = kmva::cQBitViewProperties;

cQBitViewItemFactory::cQBitViewItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQBitViewItemFactory::~cQBitViewItemFactory() = default;

unsigned int cQBitViewItemFactory::structureType() const { return 3; }

unsigned int cQBitViewItemFactory::targetType() const { return 1; }

bool cQBitViewItemFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQBitViewItemFactory::categoryName() const { return "Input"; }

kstd::cAsciiString cQBitViewItemFactory::displayName() const { return "BitView"; }

kstd::cAsciiString cQBitViewItemFactory::elementTypeName() const {
    return tProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQBitViewItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new tProperties);
}

void cQBitViewItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                  kmva::cDVDataViewArgList& args,
                                  ksa::cAbstractDeserializer& properties) const {
    tProperties set;
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    // Without a Qt parent until the dialog takes it.
    auto widget = std::make_unique<cQBitViewElementWidget>(nullptr, mgr, args, item.liLocale(),
                                                           item.searchPaths(), set);
    dialog.addViewElement(widget.get());
    static_cast<void>(widget.release());
}

kstd::cAsciiString cQBitViewItemFactory::description() const {
    return "Provides a model based bitview.";
}

KOV_VIEW_PLUGIN(cQBitViewItemFactory)
