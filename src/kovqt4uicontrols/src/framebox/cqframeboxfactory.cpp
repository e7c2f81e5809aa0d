// The factory of the KPQtKMVFrame plug-in, and the library's entries.
#include "kovqt4uicontrols/src/framebox/cqframeboxfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/framebox/cqframeboxelementview.h"
#include "mva2/kov_mva/view/std/cdvstdframeboxproperties.h"

#include <memory>

using tProperties = kmva::cDVStdFrameBoxProperties;

cQFrameBoxFactory::cQFrameBoxFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQFrameBoxFactory::~cQFrameBoxFactory() = default;

unsigned int cQFrameBoxFactory::structureType() const { return 0; }

unsigned int cQFrameBoxFactory::targetType() const { return 1; }

bool cQFrameBoxFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQFrameBoxFactory::categoryName() const { return "Groups"; }

kstd::cAsciiString cQFrameBoxFactory::displayName() const { return "FrameBox"; }

kstd::cAsciiString cQFrameBoxFactory::elementTypeName() const {
    return tProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQFrameBoxFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new tProperties);
}

void cQFrameBoxFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                               kmva::cDVDataViewArgList& args,
                               ksa::cAbstractDeserializer& properties) const {
    tProperties set;
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    // Without a Qt parent until the dialog takes it.
    auto widget = std::make_unique<cQFrameBoxElementView>(nullptr, mgr, args, item.liLocale(), set);
    dialog.addViewElement(widget.get());
    cQFrameBoxElementView* const placed = widget.release();
    // The child elements that the form builder makes next go into the box.
    dialog.setParentWidget(placed);
}

kstd::cAsciiString cQFrameBoxFactory::description() const { return "Provides a framebox."; }

KOV_VIEW_PLUGIN(cQFrameBoxFactory)
