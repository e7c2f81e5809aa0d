// The factory of the KPQtKMVGroup plug-in, and the library's entries.
#include "kovqt4uicontrols/src/groupbox/cqgroupboxfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/groupbox/cqgroupboxelementview.h"
#include "mva2/kov_mva/view/std/cdvstdgroupboxproperties.h"

#include <memory>

using tProperties = kmva::cDVStdGroupBoxProperties;

cQGroupBoxFactory::cQGroupBoxFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQGroupBoxFactory::~cQGroupBoxFactory() = default;

unsigned int cQGroupBoxFactory::structureType() const { return 0; }

unsigned int cQGroupBoxFactory::targetType() const { return 1; }

bool cQGroupBoxFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQGroupBoxFactory::categoryName() const { return "Groups"; }

kstd::cAsciiString cQGroupBoxFactory::displayName() const { return "GroupBox"; }

kstd::cAsciiString cQGroupBoxFactory::elementTypeName() const {
    return tProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQGroupBoxFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new tProperties);
}

void cQGroupBoxFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                               kmva::cDVDataViewArgList& args,
                               ksa::cAbstractDeserializer& properties) const {
    tProperties set;
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    // Without a Qt parent until the dialog takes it.
    auto widget = std::make_unique<cQGroupBoxElementView>(nullptr, mgr, args, item.liLocale(),
                                                          item.searchPaths(), set);
    dialog.addViewElement(widget.get());
    cQGroupBoxElementView* const placed = widget.release();
    // The child elements that the form builder makes next go into the box.
    dialog.setParentWidget(placed);
}

kstd::cAsciiString cQGroupBoxFactory::description() const { return "Provides a groupbox."; }

KOV_VIEW_PLUGIN(cQGroupBoxFactory)
