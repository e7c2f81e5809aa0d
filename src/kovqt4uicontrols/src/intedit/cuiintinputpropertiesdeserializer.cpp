// The reader of the integer edit's stored context menu.
#include "kovqt4uicontrols/src/intedit/cuiintinputpropertiesdeserializer.h"

#include "kov_core/std/tconstarrayref.h"
#include "kovqt4uicontrols/src/intedit/intinputforms.h"

cUiIntInputPropertiesDeserializer::cUiIntInputPropertiesDeserializer()
    : mForm(reinterpret_cast<const char*>(kovforms::cIntContextMenuForm),
            kovforms::cIntContextMenuFormSize) {
    setData(tConstByteRef(mForm, 0, mForm.length()));
}
