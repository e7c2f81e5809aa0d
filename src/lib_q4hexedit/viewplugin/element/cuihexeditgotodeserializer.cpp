// The reader of the hex view's stored dialog "Goto address...".
#include "lib_q4hexedit/viewplugin/element/cuihexeditgotodeserializer.h"

#include "kov_core/std/tconstarrayref.h"
#include "lib_q4hexedit/viewplugin/element/hexeditforms.h"

cUiHexEditGotoDeserializer::cUiHexEditGotoDeserializer()
    : mForm(reinterpret_cast<const char*>(kovforms::cHexEditGotoForm), kovforms::cHexEditGotoFormSize) {
    setData(tConstByteRef(mForm, 0, mForm.length()));
}
