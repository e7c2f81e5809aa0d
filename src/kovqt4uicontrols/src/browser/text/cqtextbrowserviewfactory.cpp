// The factory of the KPQtKMVTextView plug-in, and the library's entries.
#include "kovqt4uicontrols/src/browser/text/cqtextbrowserviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/browser/text/cqtextbrowserelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdtextviewproperties.h"

#include <memory>

using tProperties = kmva::cDVStdTextViewProperties;

cQTextBrowserViewFactory::cQTextBrowserViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQTextBrowserViewFactory::~cQTextBrowserViewFactory() = default;

unsigned int cQTextBrowserViewFactory::structureType() const { return 3; }

unsigned int cQTextBrowserViewFactory::targetType() const { return 1; }

bool cQTextBrowserViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQTextBrowserViewFactory::categoryName() const { return "Display"; }

kstd::cAsciiString cQTextBrowserViewFactory::displayName() const { return "Text browser"; }

kstd::cAsciiString cQTextBrowserViewFactory::elementTypeName() const {
    return tProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQTextBrowserViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new tProperties);
}

void cQTextBrowserViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                      kmva::cDVDataViewArgList& args,
                                      ksa::cAbstractDeserializer& properties) const {
    tProperties set;
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    // Without a Qt parent until the dialog takes it.
    auto widget = std::make_unique<cQTextBrowserElementWidget>(nullptr, mgr, args, item.liLocale(),
                                                               item.searchPaths(), set);
    dialog.addViewElement(widget.get());
    static_cast<void>(widget.release());
}

kstd::cAsciiString cQTextBrowserViewFactory::description() const {
    return "Provides a text browser.";
}

KOV_VIEW_PLUGIN(cQTextBrowserViewFactory)
