// cDefaultThemeDeserializer: the reader of the hex view's default theme, which is compiled
// into the library.
#pragma once

#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cconstcstringref.h"

/// A binary deserializer over the embedded default theme (read in place, never copied).
class cDefaultThemeDeserializer : public ksa::cDeserializeBinary {
public:
    cDefaultThemeDeserializer();

private:
    kstd::cConstCStringRef mTheme;
};
