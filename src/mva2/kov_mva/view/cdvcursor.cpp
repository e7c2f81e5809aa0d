// kmva::cDVCursor: shape and custom image of a cursor.
#include "mva2/kov_mva/view/cdvcursor.h"

namespace kmva {

cDVCursor::cDVCursor(Shape shape) : mShape(shape) {}

cDVCursor::cDVCursor(const kstd::tArray<char>& customCursor)
    : mShape(Custom), mCustomCursor(customCursor) {}

void cDVCursor::setShape(Shape shape) {
    mCustomCursor.clear();
    mShape = shape;
}

void cDVCursor::setShape(const kstd::tArray<char>& customCursor) {
    mCustomCursor = customCursor;
    mShape = Custom;
}

} // namespace kmva
