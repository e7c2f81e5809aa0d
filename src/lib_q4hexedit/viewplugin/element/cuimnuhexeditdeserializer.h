// cUiMnuHexEditDeserializer: the reader of the hex view's stored popup menu "HexEditPopUp".
#pragma once

#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cconstcstringref.h"

/// A binary deserializer over the stored form (read in place, never copied).
class cUiMnuHexEditDeserializer : public ksa::cDeserializeBinary {
public:
    cUiMnuHexEditDeserializer();

private:
    kstd::cConstCStringRef mForm;
};
