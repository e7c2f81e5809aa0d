// The view item: an element of the form answered through its plug-in's factory.
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutviewitem.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/cstdexceptions.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

namespace {

constexpr const char* cQDialogLayoutViewItemModule =
    "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutviewitem";

/// The parent, checked before the base takes it.
cQAbstractDialogLayoutItem* checkedParent(cQAbstractDialogLayoutItem* parent) {
    if (parent == nullptr)
        kstd::cSTDExceptions::throwAssertionFailed("pParent != 0", cQDialogLayoutViewItemModule,
                                                   __LINE__);
    return parent;
}

} // namespace

cQDialogLayoutViewItem::cQDialogLayoutViewItem(cQAbstractDialogLayoutItem* parent,
                                               kmva::cDVAbstractDataViewMgr* context,
                                               const cKQ4KMVAbstractMVItemFactory& factory)
    : cQAbstractDialogLayoutItem(checkedParent(parent), context),
      mpProperties(factory.createDefaultProperties()), mFactory(factory) {
    if (mpProperties)
        mpProperties->addProperties();
}

cQDialogLayoutViewItem::~cQDialogLayoutViewItem() = default;

int cQDialogLayoutViewItem::elementKind() const {
    return static_cast<int>(mFactory.structureType());
}

int cQDialogLayoutViewItem::targetKind() const { return static_cast<int>(mFactory.targetType()); }

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQDialogLayoutViewItem::createDefaultProperties() const {
    return mFactory.createDefaultProperties();
}

bool cQDialogLayoutViewItem::acceptsChild(int kind, int target, bool) const {
    if (target != targetKind())
        return false;
    switch (elementKind()) {
    case 0:
        return kind == 1 && children().empty();
    case 1:
        return kind != 4;
    case 5:
        return kind == 4;
    case 6:
        return kind == 3 || kind == 6;
    default:
        return false;
    }
}

bool cQDialogLayoutViewItem::isTopLevelElement() const { return mFactory.acceptsChildElements(); }

kstd::cAsciiString cQDialogLayoutViewItem::elementName() const { return mFactory.displayName(); }

kstd::cAsciiString cQDialogLayoutViewItem::elementTypeName() const {
    return mFactory.elementTypeName();
}

bool cQDialogLayoutViewItem::isRoot() const { return false; }

void cQDialogLayoutViewItem::store(ksa::cAbstractSerializer& s) const {
    // The run-time name goes first, also for an element without properties: the preview
    // finds every element's widget by it.
    if (!runTimeName().empty())
        s.newLabel("DebugInfo").store(runTimeName());
    if (mpProperties)
        mpProperties->store(s);
}

void cQDialogLayoutViewItem::load(ksa::cAbstractDeserializer& d) {
    kstd::cAsciiString name;
    if (d.tryFindLabel("DebugInfo"))
        d.load(name);
    if (mpProperties)
        mpProperties->load(d);
    setName(name);
}

kucs::cString cQDialogLayoutViewItem::label() const {
    if (kmva::cDVIAbstractProperty* const property = tryFindProperty("Label")) {
        if (const kmva::cDVIUCStringProperty* const text = property->isString())
            return text->value();
        if (const kmva::cDVIAsciiStringProperty* const text = property->isAsciiString())
            return kucs::cString(text->value(), '?');
    }
    return kucs::cString();
}

kmva::cDVAbstractStdDMViewProperties* cQDialogLayoutViewItem::properties() const {
    return mpProperties.get();
}
