// The hex view's stored form: the bytes of its popup menu in the binary serialization,
// generated at build time from forms/hexeditpopup.xui.
#pragma once

namespace kovforms {

/// The popup menu "HexEditPopUp": the buffer's File menu, Go to, Organization, Select,
/// "Dynamic layout" and "Unmap all", bound to "HexEdit" and "thisBuffer".
extern const unsigned char cHexEditPopUpForm[];
extern const unsigned int cHexEditPopUpFormSize;

} // namespace kovforms
