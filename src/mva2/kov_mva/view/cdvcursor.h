// kmva::cDVCursor: the cursor shape a caller asks the data-view manager to show (normal,
// busy, or a custom image).
#pragma once

#include "kov_core/std/tarray.h"

#include <cstdint>

namespace kmva {

/// A value of a shape and, for Custom, the image bytes (whose format the toolkit
/// integration defines). Invariant: the bytes are empty unless the shape was set from bytes.
class cDVCursor {
public:
    enum Shape : std::uint32_t {
        /// The custom image.
        Custom = 0,
        /// The normal cursor.
        Normal = 1,
        /// The busy (wait) cursor.
        Busy = 2
    };

    /// The given shape (the normal cursor by default), no custom bytes.
    explicit cDVCursor(Shape shape = Normal);
    /// Shape Custom with a copy of the image bytes.
    explicit cDVCursor(const kstd::tArray<char>& customCursor);

    /// Clears the custom bytes and sets shape.
    void setShape(Shape shape);
    /// Stores a copy of the image bytes and sets Custom.
    void setShape(const kstd::tArray<char>& customCursor);

    [[nodiscard]] Shape shape() const noexcept { return mShape; }
    [[nodiscard]] const kstd::tArray<char>& customCursor() const noexcept { return mCustomCursor; }

private:
    Shape mShape;
    kstd::tArray<char> mCustomCursor;
};

} // namespace kmva
