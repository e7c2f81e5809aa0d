// The data model tree window: the registered models by component, live.
#include "kovqt4components/src/q4kmvdialogeditor/qkmvtreeviewwidget/cqmodelviewtreewidget.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/casciistring.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvtreeviewwidget/cdatamodeltreewidgetitem.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <algorithm>

namespace {

/// Switches the widget's updates off while it lives and on again at every exit.
class cUpdatesOff {
public:
    explicit cUpdatesOff(QWidget& widget) : mWidget(widget) { mWidget.setUpdatesEnabled(false); }
    cUpdatesOff(const cUpdatesOff&) = delete;
    cUpdatesOff& operator=(const cUpdatesOff&) = delete;
    ~cUpdatesOff() { mWidget.setUpdatesEnabled(true); }

private:
    QWidget& mWidget;
};

} // namespace

cQModelViewTreeWidget::tComponentModelPair::tComponentModelPair(
    const kcs::cComponentAddr& componentAddress, cDataModelTreeWidgetItem* componentRow)
    : address(componentAddress), row(componentRow) {}

cQModelViewTreeWidget::tComponentModelPair::~tComponentModelPair() { delete row; }

cQModelViewTreeWidget::cQModelViewTreeWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr* mgr)
    : QTreeWidget(parent), mpMgr(mgr) {
    connect(this, &QTreeWidget::itemActivated, this, &cQModelViewTreeWidget::notifyItemSelected);
    connect(this, &QTreeWidget::currentItemChanged, this,
            &cQModelViewTreeWidget::notifyItemFocused);
    setHeaderLabels({tr("Data Models")});
    mpMgr->sigModelNew.connect(krmi::slotCall(*this, &cQModelViewTreeWidget::sltModelNew), 1);
    setColumnCount(1);
    fillTree();
}

cQModelViewTreeWidget::~cQModelViewTreeWidget() {
    // The rows go before the Qt tree would delete its items itself.
    mComponents.clear();
}

void cQModelViewTreeWidget::fillTree() {
    mComponents.clear();
    for (kmva::cDMDataModel* const model : mpMgr->root().lstModels())
        (void)sltDataModelRegistered(*model);
}

piVoid cQModelViewTreeWidget::sltDataModelRegistered(kmva::cDMDataModel& model) {
    const cUpdatesOff off(*this);
    const kcs::cComponentAddr provider = model.modelProviderLocation();
    tComponentModelPair* entry = nullptr;
    for (const std::unique_ptr<tComponentModelPair>& component : mComponents) {
        if (component->address == provider) {
            entry = component.get();
            break;
        }
    }
    if (entry == nullptr) {
        // Throws for a provider without component, before any row exists.
        const kcs::cAbstractComponent& component = mpMgr->moduleMgr().findComponent(provider);
        kstd::cAsciiString text(component.info().context());
        text += " (\"";
        text += component.info().name();
        text += "\"@";
        text += provider.toString();
        text += ")";
        auto made = std::make_unique<tComponentModelPair>(provider, nullptr);
        made->row = new cDataModelTreeWidgetItem(this, nullptr);
        made->row->setText(0, qstr(text));
        mComponents.push_back(std::move(made));
        entry = mComponents.back().get();
    }
    if (!entry->row->showsModel(model)) {
        model.sigDestroyed().connect(
            krmi::slotCall(*this, &cQModelViewTreeWidget::sltDataModelDestroyed), 1);
        (void)entry->row->sltSubModelRegistered(model);
    }
    return {};
}

piVoid cQModelViewTreeWidget::sltModelNew(kmva::cDMDataModel& model) {
    if (model.registrationMode() == kmva::cDMDataModel::RegisterAtRoot)
        (void)sltDataModelRegistered(model);
    return {};
}

piVoid cQModelViewTreeWidget::sltDataModelDestroyed(const kmva::cDMDataModel& model) {
    const cUpdatesOff off(*this);
    const kcs::cComponentAddr provider = model.modelProviderLocation();
    std::vector<std::unique_ptr<tComponentModelPair>> gone;
    for (std::unique_ptr<tComponentModelPair>& component : mComponents) {
        cDataModelTreeWidgetItem& row = *component->row;
        if (component->address != provider && !row.showsModel(model))
            continue;
        (void)row.sltSubModelRemoved(model);
        if (row.modelCount() == 0)
            gone.push_back(std::move(component));
    }
    // Marked during the walk, erased after it; the rows go with gone.
    mComponents.erase(std::remove(mComponents.begin(), mComponents.end(), nullptr),
                      mComponents.end());
    return {};
}

void cQModelViewTreeWidget::notifyItemSelected(QTreeWidgetItem*, int) {}

void cQModelViewTreeWidget::notifyItemFocused(QTreeWidgetItem*, QTreeWidgetItem*) {}
