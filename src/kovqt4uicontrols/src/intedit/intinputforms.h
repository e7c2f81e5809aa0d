// The integer edit's stored forms: the bytes of its context menu and of its value dialog in
// the binary serialization, generated at build time from forms/*.xui.
#pragma once

namespace kovforms {

/// The context menu: the bases and "More...", bound to "thisNode".
extern const unsigned char cIntContextMenuForm[];
extern const unsigned int cIntContextMenuFormSize;
/// The dialog "Decimal Value": the value in four bases, bound to "thisNode.value".
extern const unsigned char cIntValueDialogForm[];
extern const unsigned int cIntValueDialogFormSize;

} // namespace kovforms
