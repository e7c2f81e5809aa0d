// The factory of the KPQtKMVChoice plug-in, and the library's entries.
#include "kovqt4uicontrols/src/combobox/plain/cqcomboboxviewitemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/combobox/cqcomboboxviewelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdstringlistviewproperties.h"

#include <memory>

using tProperties = kmva::cDVStdStringListViewProperties;

cQComboBoxViewItemFactory::cQComboBoxViewItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQComboBoxViewItemFactory::~cQComboBoxViewItemFactory() = default;

unsigned int cQComboBoxViewItemFactory::structureType() const { return 3; }

unsigned int cQComboBoxViewItemFactory::targetType() const { return 1; }

bool cQComboBoxViewItemFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQComboBoxViewItemFactory::categoryName() const { return "Input"; }

kstd::cAsciiString cQComboBoxViewItemFactory::displayName() const { return "ComboBox"; }

kstd::cAsciiString cQComboBoxViewItemFactory::elementTypeName() const {
    return tProperties::staticTypeName(tProperties::ComboBox);
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQComboBoxViewItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tProperties(tProperties::ComboBox));
}

void cQComboBoxViewItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                       kmva::cDVDataViewArgList& args,
                                       ksa::cAbstractDeserializer& properties) const {
    tProperties set(tProperties::ComboBox);
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    // Without a Qt parent until the dialog takes it.
    auto widget = std::make_unique<cQComboBoxViewElementWidget>(nullptr, mgr, args, item.liLocale(),
                                                                item.searchPaths(), set);
    dialog.addViewElement(widget.get());
    static_cast<void>(widget.release());
}

kstd::cAsciiString cQComboBoxViewItemFactory::description() const {
    return "Provides a model based combobox view.";
}

KOV_VIEW_PLUGIN(cQComboBoxViewItemFactory)
