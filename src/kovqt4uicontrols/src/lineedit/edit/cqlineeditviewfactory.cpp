// The factory of the KPQtKMVTextField plug-in, and the library's entries.
#include "kovqt4uicontrols/src/lineedit/edit/cqlineeditviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/lineedit/cqlineeditviewelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdstringviewproperties.h"

#include <memory>

using tProperties = kmva::cDVStdStringViewProperties;

cQLineEditViewFactory::cQLineEditViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQLineEditViewFactory::~cQLineEditViewFactory() = default;

unsigned int cQLineEditViewFactory::structureType() const { return 3; }

unsigned int cQLineEditViewFactory::targetType() const { return 1; }

bool cQLineEditViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQLineEditViewFactory::categoryName() const { return "Input"; }

kstd::cAsciiString cQLineEditViewFactory::displayName() const { return "LineEdit"; }

kstd::cAsciiString cQLineEditViewFactory::elementTypeName() const {
    return tProperties::staticTypeName(tProperties::LineEdit);
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQLineEditViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tProperties(tProperties::LineEdit));
}

void cQLineEditViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                   kmva::cDVDataViewArgList& args,
                                   ksa::cAbstractDeserializer& properties) const {
    tProperties set(tProperties::LineEdit);
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    // Without a Qt parent until the dialog takes it.
    auto widget = std::make_unique<cQLineEditViewElementWidget>(
        nullptr, &dialog.dialogRoot(), mgr, args, item.liLocale(), item.searchPaths(), set);
    dialog.addViewElement(widget.get());
    static_cast<void>(widget.release());
}

kstd::cAsciiString cQLineEditViewFactory::description() const {
    return "Provides a model line edit view.";
}

KOV_VIEW_PLUGIN(cQLineEditViewFactory)
