// The hex view's stored forms: the bytes of its popup menu and of its go-to dialog in the
// binary serialization, generated at build time from forms/*.xui.
#pragma once

namespace kovforms {

/// The popup menu "HexEditPopUp": the buffer's File menu, Goto, Organization, Select,
/// "Dynamic Layout" and "Unmap All", bound to "HexEdit" and "thisBuffer".
extern const unsigned char cHexEditPopUpForm[];
extern const unsigned int cHexEditPopUpFormSize;
/// The dialog "Goto address...": the cell number in hex, bound to "HexEdit.gotoAddress".
extern const unsigned char cHexEditGotoForm[];
extern const unsigned int cHexEditGotoFormSize;

} // namespace kovforms
