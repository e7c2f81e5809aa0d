// The component and model rows of the data model tree window.
#include "kovqt4components/src/q4kmvdialogeditor/qkmvtreeviewwidget/cdatamodeltreewidgetitem.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvtreeviewwidget/cnodetreewidgetitem.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

#include <QTreeWidget>
#include <utility>

cDataModelTreeWidgetItem::tNodeTreeItemPair::tNodeTreeItemPair(const kstd::cAsciiString& nodeName,
                                                               cNodeTreeWidgetItem* nodeRow)
    : name(nodeName), row(nodeRow) {}

cDataModelTreeWidgetItem::tNodeTreeItemPair::~tNodeTreeItemPair() { delete row; }

cDataModelTreeWidgetItem::tModelTreeItemPair::tModelTreeItemPair(
    const kstd::cAsciiString& modelName, cDataModelTreeWidgetItem* modelRow)
    : name(modelName), row(modelRow) {}

cDataModelTreeWidgetItem::tModelTreeItemPair::~tModelTreeItemPair() { delete row; }

cDataModelTreeWidgetItem::cDataModelTreeWidgetItem(QTreeWidget* parent, kmva::cDMDataModel* model)
    : QTreeWidgetItem(parent), mpModel(model) {
    follow();
}

cDataModelTreeWidgetItem::cDataModelTreeWidgetItem(QTreeWidgetItem* parent,
                                                   kmva::cDMDataModel* model)
    : QTreeWidgetItem(parent), mpModel(model) {
    follow();
}

cDataModelTreeWidgetItem::~cDataModelTreeWidgetItem() {
    // The rows below go before the Qt item would delete its children itself.
    mModels.clear();
    mNodes.clear();
}

void cDataModelTreeWidgetItem::follow() {
    if (mpModel == nullptr)
        return;
    mpModel->sigElementRegistered().connect(
        krmi::slotCall(*this, &cDataModelTreeWidgetItem::sltNodeRegistered), 1);
    mpModel->sigSubModelRegistered().connect(
        krmi::slotCall(*this, &cDataModelTreeWidgetItem::sltSubModelRegistered), 1);
    mpModel->sigSubModelRemoved().connect(
        krmi::slotCall(*this, &cDataModelTreeWidgetItem::sltSubModelRemoved), 1);
    fillItem();
}

void cDataModelTreeWidgetItem::fillItem() {
    if (mpModel == nullptr)
        return;
    for (kmva::cAbstractNodeUI* const node : mpModel->lstNodes())
        (void)sltNodeRegistered(*mpModel, *node);
    for (kmva::cDMDataModel* const model : mpModel->lstModels())
        (void)sltSubModelRegistered(*model);
}

piVoid cDataModelTreeWidgetItem::sltNodeRegistered(const kmva::cDMDataModel&,
                                                   kmva::cAbstractNodeUI& node) {
    if (mNodes.count(&node) != 0)
        return {};
    auto pair = std::make_unique<tNodeTreeItemPair>(node.name(), nullptr);
    pair->row = new cNodeTreeWidgetItem(this, &node);
    node.sigInvalid().connect(krmi::slotCall(*this, &cDataModelTreeWidgetItem::sltNodeInvalid), 1);
    mNodes.emplace(&node, std::move(pair));
    return {};
}

piVoid cDataModelTreeWidgetItem::sltNodeInvalid(const kmva::cAbstractNodeUI& node) {
    const auto found = mNodes.find(&node);
    if (found == mNodes.end())
        return {};
    // Out of the entries first, then the row goes.
    const std::unique_ptr<tNodeTreeItemPair> gone = std::move(found->second);
    mNodes.erase(found);
    return {};
}

piVoid cDataModelTreeWidgetItem::sltSubModelRegistered(kmva::cDMDataModel& model) {
    if (mModels.count(&model) != 0)
        return {};
    auto pair = std::make_unique<tModelTreeItemPair>(model.name(), nullptr);
    pair->row = new cDataModelTreeWidgetItem(static_cast<QTreeWidgetItem*>(this), &model);
    pair->row->setText(0, qstr(model.name()));
    model.sigDestroyed().connect(
        krmi::slotCall(*this, &cDataModelTreeWidgetItem::sltSubModelRemoved), 1);
    mModels.emplace(&model, std::move(pair));
    return {};
}

piVoid cDataModelTreeWidgetItem::sltSubModelRemoved(const kmva::cDMDataModel& model) {
    const auto found = mModels.find(&model);
    if (found == mModels.end())
        return {};
    const std::unique_ptr<tModelTreeItemPair> gone = std::move(found->second);
    mModels.erase(found);
    return {};
}

bool cDataModelTreeWidgetItem::showsModel(const kmva::cDMDataModel& model) const {
    return mModels.count(&model) != 0;
}
