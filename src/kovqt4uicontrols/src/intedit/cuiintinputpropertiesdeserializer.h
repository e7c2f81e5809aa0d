// cUiIntInputPropertiesDeserializer: the reader of the integer edit's stored context menu.
#pragma once

#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cconstcstringref.h"

/// A binary deserializer over the stored form (read in place, never copied).
class cUiIntInputPropertiesDeserializer : public ksa::cDeserializeBinary {
public:
    cUiIntInputPropertiesDeserializer();

private:
    kstd::cConstCStringRef mForm;
};
