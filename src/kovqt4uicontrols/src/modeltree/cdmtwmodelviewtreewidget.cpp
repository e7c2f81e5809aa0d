// The data-model tree: items that follow the sub-models below a root model.
#include "kovqt4uicontrols/src/modeltree/cdmtwmodelviewtreewidget.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tarray.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QIcon>
#include <QPixmap>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

using tLabelUI = kmva::tDMTypedUI<kucs::cString, kmva::cIndexModelProperties>;
using tIconUI = kmva::tDMTypedUI<kstd::tArray<char>, kmva::cIndexModelProperties>;

/// The node name of model, or null.
kmva::cAbstractNodeUI* modelNode(kmva::cDMDataModel& model, const kstd::cAsciiString& name) {
    return model.tryFindNode(name, kcs::cComponentAddr());
}

/// Adds the image of bytes to icon in the normal mode, for the state On when on is true and
/// Off otherwise; empty bytes, bytes that are no image or a null pixmap add nothing.
void iconFromBytes(QIcon& icon, const kstd::tArray<char>& bytes, bool on) {
    if (bytes.empty())
        return;
    const QPixmap pixmap = QPixmap::fromImage(cKQ4ElementView::decodeImage(bytes));
    if (pixmap.isNull())
        return;
    icon.addPixmap(pixmap, QIcon::Normal, on ? QIcon::On : QIcon::Off);
}

} // namespace

cDMTWDataModelItem::cChild::~cChild() { delete mpItem; }

cDMTWDataModelItem::cDMTWDataModelItem(cDMTWModelViewTreeWidget& tree, kmva::cDMDataModel& model,
                                       cDMTWDataModelTreeWidgetItem* item,
                                       const kstd::cAsciiString& path)
    : mTree(tree), mModel(model), mpItem(item), mPath(path) {
    model.sigElementRegistered().connect(
        krmi::slotCall(*this, &cDMTWDataModelItem::sltElementRegistered), 1);
    model.sigSubModelRegistered().connect(krmi::slotCall(*this, &cDMTWDataModelItem::addSubModel),
                                          1);
    model.sigSubModelRemoved().connect(krmi::slotCall(*this, &cDMTWDataModelItem::removeSubModel),
                                       1);
    const kmva::cQZUVudeViewProperties& properties = tree.viewProperties();
    if (properties.mSyncLabels()) {
        if (kmva::cAbstractNodeUI* const label = modelNode(model, "label"))
            label->sigChanged().connect(krmi::slotCall(*this, &cDMTWDataModelItem::updateLabel), 1);
    }
    if (properties.mSyncIcons()) {
        if (kmva::cAbstractNodeUI* const icon = modelNode(model, "icon"))
            icon->sigChanged().connect(krmi::slotCall(*this, &cDMTWDataModelItem::updateIcon), 1);
    }
    updateLabel();
    updateIcon();
    for (kmva::cDMDataModel* const sub : model.lstModels())
        addSubModel(*sub);
}

cDMTWDataModelItem::~cDMTWDataModelItem() {
    detachAllSignals();
    mChildren.clear();
}

piVoid cDMTWDataModelItem::sltElementRegistered(const kmva::cDMDataModel& /*model*/,
                                                kmva::cAbstractNodeUI& /*node*/) {
    return {};
}

piVoid cDMTWDataModelItem::addSubModel(kmva::cDMDataModel& sub) {
    if (mStopped)
        return {};
    const kstd::cAsciiString& stop = mTree.viewProperties().mStopElement.value();
    if (sub.name() == stop) {
        mStopped = true;
        return {};
    }
    if (!stop.empty() && modelNode(mModel, stop) != nullptr) {
        mStopped = true;
        return {};
    }
    if (mChildren.contains(sub))
        return {};
    sub.sigDestroyed().connect(krmi::slotCall(*this, &cDMTWDataModelItem::removeSubModel), 1);
    kstd::cAsciiString path = mPath;
    path += '.';
    path += sub.name();
    auto* const item =
        mpItem != nullptr ? new cDMTWDataModelTreeWidgetItem(static_cast<QTreeWidgetItem&>(*mpItem))
                          : new cDMTWDataModelTreeWidgetItem(mTree);
    // The entry owns the item before the item's model item can fail.
    mChildren.append(std::make_unique<cChild>(sub, item));
    item->setModelItem(std::make_unique<cDMTWDataModelItem>(mTree, sub, item, path));
    mTree.updateGeometry();
    return {};
}

piVoid cDMTWDataModelItem::removeSubModel(const kmva::cDMDataModel& sub) {
    if (!mChildren.contains(sub))
        return {};
    mTree.setCurrentItem(nullptr);
    mChildren.remove(sub);
    return {};
}

piVoid cDMTWDataModelItem::updateLabel() {
    if (mpItem == nullptr)
        return {};
    QString text;
    if (!mTree.viewProperties().mUseNames()) {
        text = qstr(mModel.name());
    } else if (const kmva::cAbstractNodeUI* const node = modelNode(mModel, "label");
               node != nullptr && node->typeName() == "cString") {
        try {
            if (const auto* const label = dynamic_cast<const tLabelUI*>(node))
                text = qstr(label->value());
        } catch (const kstd::cAbstractException&) {
            // A label node that cannot be read gives no text.
        }
    }
    mpItem->setText(0, text);
    return {};
}

piVoid cDMTWDataModelItem::updateIcon() {
    if (!mTree.viewProperties().mUseIcons() || mpItem == nullptr)
        return {};
    const kmva::cAbstractNodeUI* const node = modelNode(mModel, "icon");
    if (node == nullptr || node->typeName() != "cByteArray")
        return {};
    QIcon icon;
    try {
        if (const auto* const bytes = dynamic_cast<const tIconUI*>(node))
            iconFromBytes(icon, bytes->value(), true);
    } catch (const kstd::cAbstractException&) {
        // An icon node that cannot be read adds no image.
    }
    mpItem->setIcon(0, icon);
    return {};
}

cDMTWDataModelTreeWidgetItem::cDMTWDataModelTreeWidgetItem(QTreeWidget& tree)
    : QTreeWidgetItem(&tree, cType) {}

cDMTWDataModelTreeWidgetItem::cDMTWDataModelTreeWidgetItem(QTreeWidgetItem& parent)
    : QTreeWidgetItem(&parent, cType) {}

cDMTWDataModelTreeWidgetItem::~cDMTWDataModelTreeWidgetItem() {
    // The items below go with the model item, before Qt deletes this item's children.
    mpModelItem.reset();
}

cDMTWModelViewTreeWidget::cDMTWModelViewTreeWidget(QWidget* parent,
                                                   kmva::cDVAbstractDataViewMgr& mgr,
                                                   kmva::cDVDataViewArgList& args,
                                                   const kmva::cQZUVudeViewProperties& properties)
    : QTreeWidget(parent), mMgr(mgr), mArgs(args), mProperties(properties) {
    connect(this, &QTreeWidget::itemActivated, this, &cDMTWModelViewTreeWidget::notifyItemSelected);
    connect(this, &QTreeWidget::currentItemChanged, this,
            &cDMTWModelViewTreeWidget::notifyItemFocused);
    setColumnCount(1);
}

cDMTWModelViewTreeWidget::~cDMTWModelViewTreeWidget() { dropRoot(); }

void cDMTWModelViewTreeWidget::dropRoot() {
    const cLock lock(mLock);
    mpRoot.reset();
}

void cDMTWModelViewTreeWidget::setRootModelPath(const kstd::cAsciiString& path) {
    mRootPath = path;
    kstd::cAsciiString argument;
    kmva::cDMDataModel* model = nullptr;
    if (!path.empty())
        model = mMgr.tryFindModel(path, mArgs, kcs::cComponentAddr(), &argument);
    mRootArgument = argument;
    setUpdatesEnabled(false);
    dropRoot();
    if (model != nullptr)
        mpRoot = std::make_unique<cDMTWDataModelItem>(*this, *model, nullptr, mRootPath);
    setUpdatesEnabled(true);
    updateGeometry();
}

kstd::cAsciiString cDMTWModelViewTreeWidget::pathOf(QTreeWidgetItem* item) {
    if (item == nullptr || item->type() != cDMTWDataModelTreeWidgetItem::cType)
        return {};
    const cDMTWDataModelItem* const model =
        static_cast<cDMTWDataModelTreeWidgetItem*>(item)->modelItem();
    return model != nullptr ? model->path() : kstd::cAsciiString();
}

void cDMTWModelViewTreeWidget::selectItemByPath(const kstd::cAsciiString& path) {
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        QTreeWidgetItem* const item = *it;
        if (item->type() != cDMTWDataModelTreeWidgetItem::cType || pathOf(item) != path)
            continue;
        const cLock lock(mLock);
        item->setExpanded(false);
        scrollToItem(item, QAbstractItemView::EnsureVisible);
        setCurrentItem(item);
        return;
    }
}

void cDMTWModelViewTreeWidget::setAllExpanded(bool expanded) {
    if (!mpRoot)
        return;
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        if ((*it)->type() == cDMTWDataModelTreeWidgetItem::cType)
            (*it)->setExpanded(expanded);
    }
}

void cDMTWModelViewTreeWidget::collapseAllItems() { setAllExpanded(false); }

void cDMTWModelViewTreeWidget::expandAllItems() { setAllExpanded(true); }

void cDMTWModelViewTreeWidget::setCaption(const QString& text) { setHeaderLabels({text}); }

QSize cDMTWModelViewTreeWidget::contentSize() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = header()->sectionSizeHint(0);
    int height = 0;
    for (QTreeWidgetItemIterator it(const_cast<cDMTWModelViewTreeWidget*>(this)); *it != nullptr;
         ++it) {
        int depth = rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent())
            ++depth;
        const QSize item = itemDelegate()->sizeHint(option, indexFromItem(*it));
        width = std::max(width, depth * indentation() + item.width());
        height += item.height();
    }
    const int frame = 2 * frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize content(width + frame + bar, height + header()->sizeHint().height() + frame);
    if (const QScreen* const shown = screen())
        content = content.boundedTo(shown->availableGeometry().size() / 2);
    return content;
}

bool cDMTWModelViewTreeWidget::fitsContent() const {
    return window()->testAttribute(Qt::WA_ShowModal);
}

QSize cDMTWModelViewTreeWidget::sizeHint() const {
    const QSize plain = QTreeWidget::sizeHint();
    return fitsContent() ? contentSize().expandedTo(plain) : plain;
}

QSize cDMTWModelViewTreeWidget::minimumSizeHint() const {
    const QSize plain = QTreeWidget::minimumSizeHint();
    return fitsContent() ? contentSize().expandedTo(plain) : plain;
}

void cDMTWModelViewTreeWidget::notifyItemSelected(QTreeWidgetItem* item, int /*column*/) {
    if (mLock != 0)
        return;
    notifyModelPath(pathOf(item), true);
}

void cDMTWModelViewTreeWidget::notifyItemFocused(QTreeWidgetItem* current,
                                                 QTreeWidgetItem* /*previous*/) {
    if (mLock != 0)
        return;
    notifyModelPath(pathOf(current), false);
}
