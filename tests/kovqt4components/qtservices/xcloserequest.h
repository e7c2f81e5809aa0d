// Asks a window of the X server to close, as a window manager's close button does.
#pragma once

namespace kqtservicestest {

/// Sends the window the WM_DELETE_WINDOW message of the WM_PROTOCOLS protocol on the X server
/// of DISPLAY; false when the server cannot be reached.
bool sendCloseRequest(unsigned long window);

} // namespace kqtservicestest
