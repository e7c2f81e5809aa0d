// kmva::cDVIPixmapProperty: a view item property holding the bytes of an image file, which
// the GUI toolkit decodes.
#pragma once

#include "kov_core/std/tarray.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

namespace kmva {

/// Owns default and value (bytes, compared byte-wise). Stored, when the value differs from
/// the default, as its name, an unnamed context, and inside it its name again and the bytes
/// as one byte array. Allowed types default to "byteArray".
class cDVIPixmapProperty : public cDVIAbstractProperty {
public:
    using tBytes = kstd::tArray<char>;

    /// Default and value are defaultValue.
    cDVIPixmapProperty(std::uint32_t flags, const char* name, const char* topic,
                       const char* allowedTypes, const char* help, const tBytes& defaultValue);
    cDVIPixmapProperty(const cDVIPixmapProperty& other);
    cDVIPixmapProperty& operator=(const cDVIPixmapProperty& other);
    ~cDVIPixmapProperty() override;

    [[nodiscard]] cDVIPixmapProperty* isPixmap() override { return this; }
    /// Not bound and the value equals the default.
    [[nodiscard]] bool isDefault() const override;
    /// The bytes (default when missing) and the binding; true only when bytes were read.
    bool tryLoad(ksa::cAbstractDeserializer& d) override;
    /// The bytes when they differ from the default, then the binding when bound.
    void store(ksa::cAbstractSerializer& s) const override;

    [[nodiscard]] const tBytes& value() const noexcept { return mValue; }
    [[nodiscard]] const tBytes& operator()() const noexcept { return mValue; }
    /// At least one byte.
    [[nodiscard]] explicit operator bool() const noexcept { return mValue.length() != 0; }
    [[nodiscard]] const tBytes& defaultValue() const noexcept { return mDefault; }
    cDVIPixmapProperty& operator=(const tBytes& value);
    void swapValue(tBytes& value) noexcept { mValue.swap(value); }

private:
    tBytes mDefault;
    tBytes mValue;
};

} // namespace kmva
