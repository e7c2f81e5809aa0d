// The root item of a form.
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"

#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

cQDialogLayoutRootItem::cQDialogLayoutRootItem(kmva::cDVAbstractDataViewMgr* context)
    : cQAbstractDialogLayoutItem(nullptr, context) {}

cQDialogLayoutRootItem::~cQDialogLayoutRootItem() = default;

int cQDialogLayoutRootItem::elementKind() const { return 0; }

int cQDialogLayoutRootItem::targetKind() const {
    return children().empty() ? 0 : (*children().begin())->targetKind();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQDialogLayoutRootItem::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>();
}

bool cQDialogLayoutRootItem::acceptsChild(int, int, bool topLevel) const {
    return children().empty() && topLevel;
}

bool cQDialogLayoutRootItem::isTopLevelElement() const { return false; }

kstd::cAsciiString cQDialogLayoutRootItem::elementName() const { return "/"; }

kstd::cAsciiString cQDialogLayoutRootItem::elementTypeName() const { return "Dialog"; }

bool cQDialogLayoutRootItem::isRoot() const { return true; }

void cQDialogLayoutRootItem::store(ksa::cAbstractSerializer&) const {}

void cQDialogLayoutRootItem::load(ksa::cAbstractDeserializer&) {}

kucs::cString cQDialogLayoutRootItem::label() const { return kucs::cString(); }

kmva::cDVAbstractStdDMViewProperties* cQDialogLayoutRootItem::properties() const { return nullptr; }
