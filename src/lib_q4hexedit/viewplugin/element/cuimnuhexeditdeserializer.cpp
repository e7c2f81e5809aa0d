// The reader of the hex view's stored popup menu "HexEditPopUp".
#include "lib_q4hexedit/viewplugin/element/cuimnuhexeditdeserializer.h"

#include "kov_core/std/tconstarrayref.h"
#include "lib_q4hexedit/viewplugin/element/hexeditforms.h"

cUiMnuHexEditDeserializer::cUiMnuHexEditDeserializer()
    : mForm(reinterpret_cast<const char*>(kovforms::cHexEditPopUpForm), kovforms::cHexEditPopUpFormSize) {
    setData(tConstByteRef(mForm, 0, mForm.length()));
}
