// The reader of the integer edit's stored value dialog.
#include "kovqt4uicontrols/src/intedit/cuiintinputdeserializer.h"

#include "kov_core/std/tconstarrayref.h"
#include "kovqt4uicontrols/src/intedit/intinputforms.h"

cUiIntInputDeserializer::cUiIntInputDeserializer()
    : mForm(reinterpret_cast<const char*>(kovforms::cIntValueDialogForm),
            kovforms::cIntValueDialogFormSize) {
    setData(tConstByteRef(mForm, 0, mForm.length()));
}
