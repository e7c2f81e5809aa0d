// The layout boxes of dialog forms.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4boxitemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "mva2/kov_mva/view/std/cdvstdhboxviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdvboxviewproperties.h"

#include <QBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

/// Pixels from a stored value; stored limits are not trusted to hold.
int pixels(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, 1000));
}

cKQ4StaticItemFactory::cTraits boxTraits(bool vertical) {
    return {1,
            1,
            true,
            "Groups",
            vertical ? "Vertical Box" : "Horizontal Box",
            vertical ? "VBox" : "HBox"};
}

} // namespace

cKQ4BoxItemFactory::cKQ4BoxItemFactory(ksa::cReferenceFrame& frame, bool vertical)
    : cKQ4StaticItemFactory(frame, boxTraits(vertical)), mVertical(vertical) {}

cKQ4BoxItemFactory::~cKQ4BoxItemFactory() = default;

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cKQ4BoxItemFactory::createDefaultProperties() const {
    if (mVertical)
        return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
            new kmva::cDVStdVBoxViewProperties);
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new kmva::cDVStdHBoxViewProperties);
}

void cKQ4BoxItemFactory::create(cKQ4KMVAbstractMVIData& data, cKQ4KMVDataViewMgr&,
                                kmva::cDVDataViewArgList&,
                                ksa::cAbstractDeserializer& properties) const {
    cKQ4KMVDialogViewItemData& item = data.dialogData();
    kmva::cDVStdVBoxViewProperties box; // both boxes read alike
    box.load(properties);
    // The concrete box classes: the form designer's preview finds a box by its class.
    std::unique_ptr<QBoxLayout> layout;
    if (mVertical)
        layout = std::make_unique<QVBoxLayout>();
    else
        layout = std::make_unique<QHBoxLayout>();
    layout->setSpacing(pixels(box.mSpacing.value()));
    layout->setContentsMargins(pixels(box.mMarginLeft.value()), pixels(box.mMarginTop.value()),
                               pixels(box.mMarginRight.value()), pixels(box.mMarginBottom.value()));
    QBoxLayout* const result = layout.get();
    if (QBoxLayout* const outer = item.hasParentLayout()) {
        outer->addLayout(layout.release());
        item.setParentLayout(result);
        return;
    }
    QWidget& parent = item.parentWidget();
    if (item.hasParentSplitter() == nullptr && item.hasParentTabWidget() == nullptr &&
        parent.layout() == nullptr) {
        parent.setLayout(layout.release());
        item.setParentLayout(result);
        return;
    }
    // The box needs a widget of its own there; the layout, not that widget, takes the
    // element's name.
    QWidget* const holder = new QWidget(&parent);
    holder->setLayout(layout.release());
    const kstd::cAsciiString name = item.debugInfo();
    item.setDebugInfo(kstd::cAsciiString());
    placeWidget(item, *holder);
    item.setDebugInfo(name);
    item.setParentLayout(result);
}
