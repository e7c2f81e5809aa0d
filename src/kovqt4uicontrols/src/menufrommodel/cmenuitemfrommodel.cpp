// A model menu entry: the item or sub-menu of one sub-model, kept in step with its model.
#include "kovqt4uicontrols/src/menufrommodel/cmenuitemfrommodel.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/accesskeys.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4uicontrols/src/menufrommodel/cqmfmobjectdata.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>

namespace {

using tStringUI = kmva::tDMTypedUI<kucs::cString, kmva::cIndexModelProperties>;
using tMessageUI = kmva::tDMTypedUI<kucs::cLIMessage, kmva::cBasicModelProperties>;
using tBytesUI = kmva::tDMTypedUI<kstd::tArray<char>, kmva::cIndexModelProperties>;

/// The node name of model, or null.
kmva::cAbstractNodeUI* nodeOf(kmva::cDMDataModel& model, const char* name) {
    return model.tryFindNode(name, kcs::cComponentAddr());
}

/// text shown as written: an "&" of it marks no access key.
QString asWritten(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

} // namespace

cMenuItemFromModel::cMenuItemFromModel(cQMFMObjectData& data, const kstd::cAsciiString& prefix,
                                       kmva::cDMDataModel& model, QMenu& menu, QAction* anchor)
    : mData(data), mPath(prefix), mModel(model), mMenu(menu), mpAnchor(anchor) {
    if (!mPath.empty())
        mPath += '.';
    mPath += model.name();
    model.sigSubModelRegistered().connect(krmi::slotCall(*this, &cMenuItemFromModel::sltChildAdded),
                                          1);
    model.sigSubModelRemoved().connect(krmi::slotCall(*this, &cMenuItemFromModel::sltChildRemoved),
                                       1);
    const cQMFMProperties& properties = data.properties();
    if (properties.mUseNames() && properties.mSyncLabels()) {
        if (kmva::cAbstractNodeUI* const label = nodeOf(model, "label"))
            label->sigChanged().connect(krmi::slotCall(*this, &cMenuItemFromModel::sltRelabel), 1);
    }
    if (properties.mTranslateLabels())
        data.locale().sigLocaleChanged.connect(
            krmi::slotCall(*this, &cMenuItemFromModel::sltRelabel), 1);
    if (properties.mUseIcons() && properties.mSyncIcons()) {
        if (kmva::cAbstractNodeUI* const icon = nodeOf(model, "icon"))
            icon->sigChanged().connect(krmi::slotCall(*this, &cMenuItemFromModel::sltReicon), 1);
    }
    for (kmva::cDMDataModel* const sub : model.lstModels())
        sltChildAdded(*sub);
    makeItem();
}

cMenuItemFromModel::~cMenuItemFromModel() {
    detachAllSignals();
    mChildren.clear();
    delete mpSubMenu.data();
    dropItem();
}

void cMenuItemFromModel::dropItem() noexcept {
    mData.dropEntry(mpItemKey, *this);
    mpItemKey = nullptr;
    delete mpItem.data();
}

QString cMenuItemFromModel::label() const {
    const cQMFMProperties& properties = mData.properties();
    const bool translate = properties.mTranslateLabels();
    // A translated label is a text of the GUI with its access key; names and labels of models
    // are data (a script's name, a file's) and show as written.
    if (!properties.mUseNames()) {
        if (translate)
            return qstr(mData.locale().translate(mModel.name()));
        return asWritten(qstr(mModel.name()));
    }
    const kmva::cAbstractNodeUI* const node = nodeOf(mModel, "label");
    if (node == nullptr)
        return {};
    const kstd::cAsciiString type = node->typeName();
    try {
        if (type == "cString") {
            const auto* const text = dynamic_cast<const tStringUI*>(node);
            if (text == nullptr)
                return {};
            if (translate)
                return qstr(mData.locale().translate(text->value().ascii('?')));
            return asWritten(qstr(text->value()));
        }
        if (type == "cLIMessage") {
            const auto* const message = dynamic_cast<const tMessageUI*>(node);
            if (message == nullptr)
                return {};
            if (translate)
                return qstr(mData.locale().translate(message->value()));
            kucs::cString out;
            message->value().untranslated(out);
            return asWritten(qstr(out));
        }
    } catch (const kstd::cAbstractException&) {
        // A label node that cannot be read (no storage, not readable) gives no text.
        return {};
    }
    return {};
}

QAction* cMenuItemFromModel::place() const {
    const QAction* own = mpItem.data();
    if (own == nullptr && mpSubMenu)
        own = mpSubMenu->menuAction();
    if (own != nullptr) {
        const QList<QAction*> actions = mMenu.actions();
        const qsizetype at = actions.indexOf(own);
        if (at >= 0 && at + 1 < actions.size())
            return actions[at + 1];
    }
    return mpAnchor;
}

void cMenuItemFromModel::makeItem() {
    if (!mChildren.empty())
        return;
    QAction* const before = place();
    delete mpSubMenu.data();
    if (mpItem)
        return;
    // Forgets an item that someone else deleted.
    dropItem();
    auto* const item = new QAction(label(), &mMenu);
    if (before != nullptr)
        mMenu.insertAction(before, item);
    else
        mMenu.addAction(item);
    mpItem = item;
    mpItemKey = item;
    mData.addEntry(item, *this);
    sltReicon();
}

piVoid cMenuItemFromModel::sltChildAdded(kmva::cDMDataModel& sub) {
    // A registration may announce a sub-model that has its entry already.
    if (mChildren.contains(sub))
        return {};
    const kstd::cAsciiString& stop = mData.properties().mStopElement.value();
    if (!stop.empty() && (sub.tryFindModel(stop, kcs::cComponentAddr()) != nullptr ||
                          sub.tryFindNode(stop, kcs::cComponentAddr()) != nullptr))
        return {};
    sub.sigDestroyed().connect(krmi::slotCall(*this, &cMenuItemFromModel::sltChildRemoved), 1);
    QAction* const before = place();
    dropItem();
    if (!mpSubMenu) {
        auto* const menu = new QMenu(label(), &mMenu);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { giveAccessKeys(*menu); });
        if (before != nullptr)
            mMenu.insertMenu(before, menu);
        else
            mMenu.addMenu(menu);
        mpSubMenu = menu;
        sltReicon();
    }
    mChildren.append(std::make_unique<cMenuItemFromModel>(mData, mPath, sub, *mpSubMenu, nullptr));
    return {};
}

piVoid cMenuItemFromModel::sltChildRemoved(const kmva::cDMDataModel& sub) {
    mChildren.remove(sub);
    makeItem();
    return {};
}

piVoid cMenuItemFromModel::sltRelabel() {
    const QString text = label();
    if (mpItem)
        mpItem->setText(text);
    if (mpSubMenu)
        mpSubMenu->setTitle(text);
    return {};
}

piVoid cMenuItemFromModel::sltReicon() {
    if (!mData.properties().mUseIcons())
        return {};
    const kmva::cAbstractNodeUI* const node = nodeOf(mModel, "icon");
    if (node == nullptr || node->typeName() != "cByteArray")
        return {};
    const auto* const bytes = dynamic_cast<const tBytesUI*>(node);
    if (bytes == nullptr)
        return {};
    QPixmap pixmap;
    try {
        pixmap = QPixmap::fromImage(cKQ4ElementView::decodeImage(bytes->value()));
    } catch (const kstd::cAbstractException&) {
        // An icon node that cannot be read leaves the icon as it is.
        return {};
    }
    if (pixmap.isNull())
        return {};
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::On);
    if (mpItem)
        mpItem->setIcon(icon);
    if (mpSubMenu)
        mpSubMenu->setIcon(icon);
    return {};
}
