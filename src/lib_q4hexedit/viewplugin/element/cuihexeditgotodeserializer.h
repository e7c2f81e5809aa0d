// cUiHexEditGotoDeserializer: the reader of the hex view's stored dialog "Goto address...".
#pragma once

#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cconstcstringref.h"

/// A binary deserializer over the stored form (read in place, never copied).
class cUiHexEditGotoDeserializer : public ksa::cDeserializeBinary {
public:
    cUiHexEditGotoDeserializer();

private:
    kstd::cConstCStringRef mForm;
};
