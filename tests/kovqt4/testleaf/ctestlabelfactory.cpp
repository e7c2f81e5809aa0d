// The tests' label leaf.
#include "ctestlabelfactory.h"

#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/std/cdvstdlabelviewproperties.h"

#include <QLabel>
#include <memory>

namespace {

/// The label widget: keeps its text translated and owns its widget properties.
class cTestLabel : public QLabel, public krmi::cConnectable {
public:
    cTestLabel(QWidget& parent, kucs::cLILocale& locale, const kucs::cString& key)
        : QLabel(&parent), mLocale(locale), mKey(key) {
        locale.sigLocaleChanged.connect(krmi::slotCall(*this, &cTestLabel::sltLanguageChanged), 1);
        sltLanguageChanged();
    }

    std::unique_ptr<cKQ4BasicWidgetProperties> widgetProperties;

private:
    piVoid sltLanguageChanged() {
        setText(qstrTranslated(mLocale, mKey));
        return {};
    }

    kucs::cLILocale& mLocale;
    kucs::cString mKey;
};

} // namespace

cTestLabelFactory::cTestLabelFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVAbstractMVItemFactory(frame) {
    moduleInfo().setName("KovTestLeaf");
}

cTestLabelFactory::~cTestLabelFactory() = default;

unsigned int cTestLabelFactory::structureType() const { return 3; }

unsigned int cTestLabelFactory::targetType() const { return 1; }

bool cTestLabelFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cTestLabelFactory::categoryName() const { return "Display"; }

kstd::cAsciiString cTestLabelFactory::displayName() const { return "Test Label"; }

kstd::cAsciiString cTestLabelFactory::elementTypeName() const { return "TestLabel"; }

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cTestLabelFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new kmva::cDVStdLabelViewProperties);
}

void cTestLabelFactory::create(cKQ4KMVAbstractMVIData& data, cKQ4KMVDataViewMgr& mgr,
                               kmva::cDVDataViewArgList& args,
                               ksa::cAbstractDeserializer& properties) const {
    cKQ4KMVDialogViewItemData& item = data.dialogData();
    kmva::cDVStdLabelViewProperties label;
    label.load(properties);
    auto* const widget = new cTestLabel(item.parentWidget(), item.liLocale(), label.mLabel.value());
    widget->widgetProperties = std::make_unique<cKQ4BasicWidgetProperties>(
        *widget, mgr, args, item.liLocale(), label, nullptr);
    item.addViewElement(widget);
}
