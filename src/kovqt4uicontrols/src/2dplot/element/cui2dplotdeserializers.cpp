// The readers of the plot element's stored forms.
#include "kovqt4uicontrols/src/2dplot/element/cui2dplotdeserializers.h"

#include "kov_core/std/tconstarrayref.h"
#include "kovqt4uicontrols/src/2dplot/element/plotforms.h"

cUi2dPlotContextDeserializer::cUi2dPlotContextDeserializer()
    : mForm(reinterpret_cast<const char*>(kovforms::cPlotContextMenuForm),
            kovforms::cPlotContextMenuFormSize) {
    setData(tConstByteRef(mForm, 0, mForm.length()));
}

cUi2dPlotScaleDeserializer::cUi2dPlotScaleDeserializer()
    : mForm(reinterpret_cast<const char*>(kovforms::cPlotScaleDialogForm),
            kovforms::cPlotScaleDialogFormSize) {
    setData(tConstByteRef(mForm, 0, mForm.length()));
}
