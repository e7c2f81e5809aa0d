// The factory of the KPQtKMVToolChoice plug-in, and the library's entries.
#include "kovqt4uicontrols/src/combobox/tool/cqtoolcomboboxviewitemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarviewitemdata.h"
#include "kovqt4uicontrols/src/combobox/cqcomboboxviewelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdstringlistviewproperties.h"

#include <QToolBar>

using tProperties = kmva::cDVStdStringListViewProperties;

cQToolComboBoxViewItemFactory::cQToolComboBoxViewItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQToolComboBoxViewItemFactory::~cQToolComboBoxViewItemFactory() = default;

unsigned int cQToolComboBoxViewItemFactory::structureType() const { return 4; }

unsigned int cQToolComboBoxViewItemFactory::targetType() const { return 3; }

bool cQToolComboBoxViewItemFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQToolComboBoxViewItemFactory::categoryName() const { return "ToolBar"; }

kstd::cAsciiString cQToolComboBoxViewItemFactory::displayName() const { return elementTypeName(); }

kstd::cAsciiString cQToolComboBoxViewItemFactory::elementTypeName() const {
    kstd::cAsciiString name("Tool");
    name += tProperties::staticTypeName(tProperties::ComboBox);
    return name;
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQToolComboBoxViewItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tProperties(tProperties::ToolComboBox));
}

void cQToolComboBoxViewItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                           kmva::cDVDataViewArgList& args,
                                           ksa::cAbstractDeserializer& properties) const {
    tProperties set(tProperties::ToolComboBox);
    set.load(properties);
    QToolBar& toolBar = item.toolBarData().toolBar();
    toolBar.addWidget(new cQComboBoxViewElementWidget(&toolBar, mgr, args, item.liLocale(),
                                                      item.searchPaths(), set));
}

kstd::cAsciiString cQToolComboBoxViewItemFactory::description() const {
    return "Provides a model based combobox view.";
}

KOV_VIEW_PLUGIN(cQToolComboBoxViewItemFactory)
