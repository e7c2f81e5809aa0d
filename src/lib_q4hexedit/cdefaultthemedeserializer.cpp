// The reader of the embedded default theme.
#include "lib_q4hexedit/cdefaultthemedeserializer.h"

#include "kov_core/std/tconstarrayref.h"
#include "lib_q4hexedit/defaulttheme.h"

cDefaultThemeDeserializer::cDefaultThemeDeserializer()
    : mTheme(reinterpret_cast<const char*>(q4hexedit::cDefaultTheme),
             q4hexedit::cDefaultThemeSize) {
    setData(tConstByteRef(mTheme, 0, mTheme.length()));
}
