// kmva::cDVIPixmapsProperty: the pair of image properties of an element that shows one
// image in its normal and one in its checked state.
#pragma once

#include "mva2/kov_mva/view/cdvipixmapproperty.h"

#include <cstdint>

namespace kmva {

/// Owns the two pixmap properties "NormalPixmap" and "CheckedPixmap" (flags 1, topic
/// "View", empty defaults). Not a property itself: a set lists the two separately.
class cDVIPixmapsProperty {
public:
    /// Which of the two; any value but Normal selects the checked pixmap.
    enum PixmapType : std::int32_t { Normal = 0, Checked = 1 };

    cDVIPixmapsProperty();
    cDVIPixmapsProperty(const cDVIPixmapsProperty& other);
    cDVIPixmapsProperty& operator=(const cDVIPixmapsProperty& other);
    virtual ~cDVIPixmapsProperty();

    /// tryLoad of the normal, then of the checked pixmap.
    virtual void tryLoad(ksa::cAbstractDeserializer& d);

    [[nodiscard]] cDVIPixmapProperty& pixmap(PixmapType type) noexcept;
    [[nodiscard]] const cDVIPixmapProperty& pixmap(PixmapType type) const noexcept;
    void setPixmap(PixmapType type, const cDVIPixmapProperty::tBytes& bytes);
    void swapPixmap(PixmapType type, cDVIPixmapProperty::tBytes& bytes) noexcept;

private:
    cDVIPixmapProperty mNormal;
    cDVIPixmapProperty mChecked;
};

} // namespace kmva
