// The factory of the KPQtKMVStringList plug-in, and the library's entries.
#include "kovqt4uicontrols/src/browser/string/cqstringbrowserviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/browser/string/cqstringbrowserelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdstringviewproperties.h"

#include <memory>

using tProperties = kmva::cDVStdStringViewProperties;

cQStringBrowserViewFactory::cQStringBrowserViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQStringBrowserViewFactory::~cQStringBrowserViewFactory() = default;

unsigned int cQStringBrowserViewFactory::structureType() const { return 3; }

unsigned int cQStringBrowserViewFactory::targetType() const { return 1; }

bool cQStringBrowserViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQStringBrowserViewFactory::categoryName() const { return "Display"; }

kstd::cAsciiString cQStringBrowserViewFactory::displayName() const { return "StringBrowser"; }

kstd::cAsciiString cQStringBrowserViewFactory::elementTypeName() const {
    return tProperties::staticTypeName(tProperties::StringBrowser);
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQStringBrowserViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tProperties(tProperties::StringBrowser));
}

void cQStringBrowserViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                        kmva::cDVDataViewArgList& args,
                                        ksa::cAbstractDeserializer& properties) const {
    tProperties set(tProperties::StringBrowser);
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    // Without a Qt parent until the dialog takes it.
    auto widget = std::make_unique<cQStringBrowserElementWidget>(
        nullptr, mgr, args, item.liLocale(), item.searchPaths(), set);
    dialog.addViewElement(widget.get());
    static_cast<void>(widget.release());
}

kstd::cAsciiString cQStringBrowserViewFactory::description() const {
    return "Provides a model based string / text browser.";
}

KOV_VIEW_PLUGIN(cQStringBrowserViewFactory)
