// The factory of the check box plug-in, and the library's entries.
#include "kovqt4uicontrols/src/checkbox/cqcheckboxviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/checkbox/cqcheckboxviewelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"

#include <memory>

using tButtonProperties = kmva::cDVStdButtonViewProperties;

cQCheckBoxViewFactory::cQCheckBoxViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQCheckBoxViewFactory::~cQCheckBoxViewFactory() = default;

unsigned int cQCheckBoxViewFactory::structureType() const { return 3; }

unsigned int cQCheckBoxViewFactory::targetType() const { return 1; }

bool cQCheckBoxViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQCheckBoxViewFactory::categoryName() const { return "Buttons"; }

kstd::cAsciiString cQCheckBoxViewFactory::displayName() const { return "Checkbox"; }

kstd::cAsciiString cQCheckBoxViewFactory::elementTypeName() const {
    return tButtonProperties::saName(tButtonProperties::ToggleButton);
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQCheckBoxViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tButtonProperties(tButtonProperties::ToggleButton));
}

void cQCheckBoxViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                   kmva::cDVDataViewArgList& args,
                                   ksa::cAbstractDeserializer& properties) const {
    tButtonProperties button(tButtonProperties::ToggleButton);
    button.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    // Without a Qt parent until the dialog takes it.
    auto widget = std::make_unique<cQCheckBoxViewElementWidget>(nullptr, mgr, args, item.liLocale(),
                                                                item.searchPaths(), button);
    dialog.addViewElement(widget.get());
    static_cast<void>(widget.release());
}

kstd::cAsciiString cQCheckBoxViewFactory::description() const {
    return "Provides a model driven checkbox.";
}

KOV_VIEW_PLUGIN(cQCheckBoxViewFactory)
