// The plot element's stored forms: the bytes of its context menu and of its "Scale
// Settings..." dialog in the binary serialization, generated at build time from forms/*.xui.
#pragma once

namespace kovforms {

/// The context menu "2dPlot" with the sub-menus "Cursors" and "Scale", bound to "plot".
extern const unsigned char cPlotContextMenuForm[];
extern const unsigned int cPlotContextMenuFormSize;
/// The dialog "Scale Settings...", bound to "plot".
extern const unsigned char cPlotScaleDialogForm[];
extern const unsigned int cPlotScaleDialogFormSize;

} // namespace kovforms
