// The normal and checked image pair.
#include "mva2/kov_mva/view/cdvipixmapsproperty.h"

namespace kmva {

cDVIPixmapsProperty::cDVIPixmapsProperty()
    : mNormal(1, "NormalPixmap", "View", nullptr, "Pixmap when in normal state.",
              cDVIPixmapProperty::tBytes()),
      mChecked(1, "CheckedPixmap", "View", nullptr, "Pixmap when in checked state.",
               cDVIPixmapProperty::tBytes()) {}

cDVIPixmapsProperty::cDVIPixmapsProperty(const cDVIPixmapsProperty& other) = default;
cDVIPixmapsProperty& cDVIPixmapsProperty::operator=(const cDVIPixmapsProperty& other) = default;
cDVIPixmapsProperty::~cDVIPixmapsProperty() = default;

void cDVIPixmapsProperty::tryLoad(ksa::cAbstractDeserializer& d) {
    mNormal.tryLoad(d);
    mChecked.tryLoad(d);
}

cDVIPixmapProperty& cDVIPixmapsProperty::pixmap(PixmapType type) noexcept {
    return type == Normal ? mNormal : mChecked;
}

const cDVIPixmapProperty& cDVIPixmapsProperty::pixmap(PixmapType type) const noexcept {
    return type == Normal ? mNormal : mChecked;
}

void cDVIPixmapsProperty::setPixmap(PixmapType type, const cDVIPixmapProperty::tBytes& bytes) {
    pixmap(type) = bytes;
}

void cDVIPixmapsProperty::swapPixmap(PixmapType type, cDVIPixmapProperty::tBytes& bytes) noexcept {
    pixmap(type).swapValue(bytes);
}

} // namespace kmva
