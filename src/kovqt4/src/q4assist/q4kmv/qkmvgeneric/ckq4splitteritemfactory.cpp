// The splitter of dialog forms and its share, constant or bound to a model node.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4splitteritemfactory.h"

#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"
#include "mva2/kov_mva/view/std/cdvstdsplitviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QList>
#include <QResizeEvent>
#include <QSplitter>
#include <algorithm>
#include <cstdint>

namespace {

using tShareNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

/// The splitter widget: gives the first pane its share (percent) of every size it gets, the
/// share constant or following a node; the share the user drags to replaces it and is written
/// back into that node.
class cKQ4SplitterView : public QSplitter, public kmva::cDVAbstractViewPropertyWatch {
public:
    cKQ4SplitterView(QWidget* parent, const kmva::cDVStdSplitViewProperties& properties,
                     cKQ4KMVDataViewMgr& mgr, kmva::cDVDataViewArgList& args)
        : QSplitter(properties.mOrientation.value() == 1 ? Qt::Vertical : Qt::Horizontal, parent),
          mShare(properties.mSplitValue.value()) {
        if (!properties.mSplitValue.binding().elementName().empty())
            mpNode.reset(new kmva::tDVNodeView<tShareNode>(*this, properties.mSplitValue.binding(),
                                                           args, mgr, mShare));
        QObject::connect(this, &QSplitter::splitterMoved, [this](int, int) { sharesMoved(); });
    }
    cKQ4SplitterView(const cKQ4SplitterView&) = delete;
    cKQ4SplitterView& operator=(const cKQ4SplitterView&) = delete;
    ~cKQ4SplitterView() override = default;

    /// Gives the first pane the share and the others equal parts of the rest.
    void applyShare() {
        const int panes = count();
        if (panes < 2)
            return;
        const std::int64_t share =
            std::clamp<std::int64_t>(mpNode.get() != nullptr ? mpNode->value() : mShare, 0, 100);
        int total = orientation() == Qt::Horizontal ? width() : height();
        if (total <= panes)
            total = 10000; // not laid out yet: the sizes only give proportions
        QList<int> sizes;
        const int first = static_cast<int>(total * share / 100);
        sizes.append(first);
        for (int i = 1; i < panes; ++i)
            sizes.append((total - first) / (panes - 1));
        setSizes(sizes);
    }

    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView*) override {
        applyShare();
    }

protected:
    /// The share is a proportion: it holds whatever size the splitter gets.
    void resizeEvent(QResizeEvent* event) override {
        QSplitter::resizeEvent(event);
        applyShare();
    }

private:
    void sharesMoved() {
        const QList<int> sizes = this->sizes();
        std::int64_t total = 0;
        for (const int size : sizes)
            total += size;
        if (sizes.isEmpty() || total <= 0)
            return;
        mShare = sizes.first() * 100 / total;
        if (mpNode.get() != nullptr)
            mpNode->setValueLater(mShare);
    }

    std::int64_t mShare;
    kstd::tAutoPtr<kmva::tDVNodeView<tShareNode>> mpNode;
};

} // namespace

cKQ4SplitterItemFactory::cKQ4SplitterItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4StaticItemFactory(frame, {1, 1, false, "Groups", "Splitter", "Splitter"}) {}

cKQ4SplitterItemFactory::~cKQ4SplitterItemFactory() = default;

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cKQ4SplitterItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new kmva::cDVStdSplitViewProperties);
}

void cKQ4SplitterItemFactory::create(cKQ4KMVAbstractMVIData& data, cKQ4KMVDataViewMgr& mgr,
                                     kmva::cDVDataViewArgList& args,
                                     ksa::cAbstractDeserializer& properties) const {
    cKQ4KMVDialogViewItemData& item = data.dialogData();
    kmva::cDVStdSplitViewProperties split;
    split.load(properties);
    auto* const splitter = new cKQ4SplitterView(&item.parentWidget(), split, mgr, args);
    placeWidget(item, *splitter);
    item.setParentWidget(splitter);
    item.setParentSplitter(splitter);
    item.setParentTabWidget(nullptr);
}

void cKQ4SplitterItemFactory::fixupViewData(cKQ4KMVAbstractMVIData& data,
                                            ksa::cAbstractDeserializer&) const {
    if (auto* const splitter =
            dynamic_cast<cKQ4SplitterView*>(data.dialogData().hasParentSplitter()))
        splitter->applyShare();
}
