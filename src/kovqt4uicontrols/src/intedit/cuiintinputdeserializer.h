// cUiIntInputDeserializer: the reader of the integer edit's stored value dialog.
#pragma once

#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cconstcstringref.h"

/// A binary deserializer over the stored form (read in place, never copied).
class cUiIntInputDeserializer : public ksa::cDeserializeBinary {
public:
    cUiIntInputDeserializer();

private:
    kstd::cConstCStringRef mForm;
};
