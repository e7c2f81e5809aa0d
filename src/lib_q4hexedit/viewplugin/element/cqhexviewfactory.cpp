// The factory of the hex view plug-in.
#include "lib_q4hexedit/viewplugin/element/cqhexviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "lib_q4hexedit/viewplugin/element/cdvhexviewproperties.h"
#include "lib_q4hexedit/viewplugin/element/cqhexviewelementwidget.h"

cQHexViewFactory::cQHexViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQHexViewFactory::~cQHexViewFactory() = default;

unsigned int cQHexViewFactory::structureType() const {
    return 3;
}

unsigned int cQHexViewFactory::targetType() const {
    return 1;
}

bool cQHexViewFactory::acceptsChildElements() const {
    return false;
}

kstd::cAsciiString cQHexViewFactory::categoryName() const {
    return "Display";
}

kstd::cAsciiString cQHexViewFactory::displayName() const {
    return "HexEdit";
}

kstd::cAsciiString cQHexViewFactory::elementTypeName() const {
    return "HexEdit";
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQHexViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new kmva::cDVHexViewProperties);
}

void cQHexViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                              kmva::cDVDataViewArgList& args,
                              ksa::cAbstractDeserializer& properties) const {
    kmva::cDVHexViewProperties hex;
    hex.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    dialog.addViewElement(new cQHexViewElementWidget(&dialog.parentWidget(), mgr, args,
                                                     item.liLocale(), item.searchPaths(), hex));
}

kstd::cAsciiString cQHexViewFactory::description() const {
    return "Shows and edits a buffer byte by byte as a hex view.";
}
