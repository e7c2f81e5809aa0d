// The layout item base: the tree operations and the run-time names.
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqabstractdialoglayoutitem.h"

#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cformdesignerexceptions.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

#include <cassert>
#include <cstdint>

cQAbstractDialogLayoutItem::cQAbstractDialogLayoutItem(cQAbstractDialogLayoutItem* parent,
                                                       kmva::cDVAbstractDataViewMgr* context)
    : mpContext(context), mpParent(parent),
      mpName(std::make_unique<kmva::cDVIAsciiStringProperty>(
          0x400, "ObjectName", "Element", nullptr,
          "The element's name: its widget's object name when the form is shown. ASCII "
          "characters only.",
          nullptr)) {
    mChildren.setGuardMode(tChildren::DeleteObject);
}

cQAbstractDialogLayoutItem::~cQAbstractDialogLayoutItem() = default;

cQAbstractDialogLayoutItem& cQAbstractDialogLayoutItem::parent() const {
    if (mpParent == nullptr)
        cFormDesignerExceptions::throwNoParent();
    return *mpParent;
}

void cQAbstractDialogLayoutItem::insertChild(cQAbstractDialogLayoutItem* before,
                                             kstd::tAutoPtr<cQAbstractDialogLayoutItem> item) {
    assert(item && item->mpParent == this && "insertChild: the item was made for another parent");
    tChildren::iterator at = mChildren.end();
    if (before != nullptr) {
        if (before->mpParent != this || !before->isListed())
            cFormDesignerExceptions::throwNoChildBefore();
        at = before->mPosition;
    }
    cQAbstractDialogLayoutItem* const child = mChildren.guardedInsert(at, item);
    --at; // the new node stands in front of the old position
    child->mPosition = at;
}

void cQAbstractDialogLayoutItem::removeFromParent() {
    if (mpParent == nullptr || !isListed())
        cFormDesignerExceptions::throwRemoveWithoutParent();
    // Deletes this item: nothing of it may be used afterwards.
    mpParent->mChildren.erase(mPosition);
}

kstd::tAutoPtr<cQAbstractDialogLayoutItem> cQAbstractDialogLayoutItem::takeFromParent() {
    if (mpParent == nullptr || !isListed())
        cFormDesignerExceptions::throwRemoveWithoutParent();
    return mpParent->mChildren.take(mPosition); // leaves mPosition a null position
}

void cQAbstractDialogLayoutItem::deleteChildren() noexcept { mChildren.clear(); }

cQAbstractDialogLayoutItem* cQAbstractDialogLayoutItem::previousSibling() const {
    if (mpParent == nullptr || !isListed())
        return nullptr;
    tChildren::iterator it = mPosition;
    --it;
    return it == mpParent->mChildren.start() ? nullptr : *it;
}

cQAbstractDialogLayoutItem* cQAbstractDialogLayoutItem::nextSibling() const {
    if (mpParent == nullptr || !isListed())
        return nullptr;
    tChildren::iterator it = mPosition;
    ++it;
    return it == mpParent->mChildren.end() ? nullptr : *it;
}

void cQAbstractDialogLayoutItem::moveUp() {
    if (cQAbstractDialogLayoutItem* const other = previousSibling())
        mpParent->mChildren.exchange(mPosition, other->mPosition);
}

void cQAbstractDialogLayoutItem::moveDown() {
    if (cQAbstractDialogLayoutItem* const other = nextSibling())
        mpParent->mChildren.exchange(mPosition, other->mPosition);
}

kstd::cAsciiString cQAbstractDialogLayoutItem::previewName() const {
    kstd::cAsciiString text;
    text.setNum(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(this)));
    return text;
}

const kstd::cAsciiString& cQAbstractDialogLayoutItem::name() const noexcept {
    return mpName->value();
}

void cQAbstractDialogLayoutItem::setName(const kstd::cAsciiString& name) { mpName->setValue(name); }

const kstd::cAsciiString& cQAbstractDialogLayoutItem::runTimeName() const noexcept {
    return mDebugInfo.empty() ? name() : mDebugInfo;
}

void cQAbstractDialogLayoutItem::assignDebugInfo() {
    mDebugInfo = previewName();
    for (cQAbstractDialogLayoutItem* const child : mChildren)
        child->assignDebugInfo();
}

void cQAbstractDialogLayoutItem::clearDebugInfo() {
    mDebugInfo.clear();
    for (cQAbstractDialogLayoutItem* const child : mChildren)
        child->clearDebugInfo();
}

kmva::cDVIAbstractProperty*
cQAbstractDialogLayoutItem::tryFindProperty(const kstd::cAsciiString& name) const {
    kmva::cDVAbstractStdDMViewProperties* const set = properties();
    return set != nullptr ? set->tryFindProperty(name) : nullptr;
}
