// The fixed answers of the linked-in element factories and the placing of container widgets.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"

#include <QBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QWidget>

cKQ4StaticItemFactory::cKQ4StaticItemFactory(ksa::cReferenceFrame& frame, const cTraits& traits)
    : cKQ4KMVAbstractMVItemFactory(frame), mTraits(traits) {}

cKQ4StaticItemFactory::~cKQ4StaticItemFactory() = default;

unsigned int cKQ4StaticItemFactory::structureType() const { return mTraits.structureType; }

unsigned int cKQ4StaticItemFactory::targetType() const { return mTraits.targetType; }

bool cKQ4StaticItemFactory::acceptsChildElements() const { return mTraits.acceptsChildElements; }

kstd::cAsciiString cKQ4StaticItemFactory::categoryName() const { return mTraits.categoryName; }

kstd::cAsciiString cKQ4StaticItemFactory::displayName() const { return mTraits.displayName; }

kstd::cAsciiString cKQ4StaticItemFactory::elementTypeName() const {
    return mTraits.elementTypeName;
}

void cKQ4StaticItemFactory::placeWidget(cKQ4KMVDialogViewItemData& item, QWidget& widget) {
    if (item.hasParentLayout() != nullptr) {
        item.addViewElement(&widget);
        return;
    }
    if (QSplitter* const splitter = item.hasParentSplitter()) {
        splitter->addWidget(&widget);
    } else if (QTabWidget* const tabs = item.hasParentTabWidget()) {
        tabs->addTab(&widget, QString());
    } else {
        QWidget& parent = item.parentWidget();
        QLayout* layout = parent.layout();
        if (layout == nullptr) {
            layout = new QVBoxLayout(&parent);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        layout->addWidget(&widget);
    }
    item.addViewGroup(&widget);
}
