// The dialog item factory of a view plug-in's element type.
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cexternaldialogitemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutviewitem.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

cExternalDialogItemFactory::cExternalDialogItemFactory(
    const cKQ4KMVAbstractMVItemFactory& factory) noexcept
    : mFactory(factory) {}

cExternalDialogItemFactory::~cExternalDialogItemFactory() = default;

kstd::tAutoPtr<cQAbstractDialogLayoutItem>
cExternalDialogItemFactory::createItem(cQAbstractDialogLayoutItem* parent,
                                       kmva::cDVAbstractDataViewMgr* context) const {
    return kstd::tAutoPtr<cQAbstractDialogLayoutItem>(
        new cQDialogLayoutViewItem(parent, context, mFactory));
}

int cExternalDialogItemFactory::elementKind() const {
    return static_cast<int>(mFactory.structureType());
}

int cExternalDialogItemFactory::targetKind() const {
    return static_cast<int>(mFactory.targetType());
}

bool cExternalDialogItemFactory::isTopLevelElement() const {
    return mFactory.acceptsChildElements();
}

kstd::cAsciiString cExternalDialogItemFactory::elementName() const {
    return mFactory.displayName();
}

kstd::cAsciiString cExternalDialogItemFactory::elementTypeName() const {
    return mFactory.elementTypeName();
}

kstd::cAsciiString cExternalDialogItemFactory::category() const { return mFactory.categoryName(); }

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cExternalDialogItemFactory::createDefaultProperties() const {
    return mFactory.createDefaultProperties();
}
