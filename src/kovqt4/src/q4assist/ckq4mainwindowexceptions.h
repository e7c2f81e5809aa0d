// cKQ4MainWindowExceptions: the throw functions of the main window's places and deployments.
#pragma once

/// Static throw functions; none returns. Every exception is a kstd::cRuntimeException with a
/// translatable message and no source location.
class cKQ4MainWindowExceptions {
public:
    /// "KQ4MainWidget is configured to work as MDI provider! Please use /mdi as dock!": a
    /// "/central" widget was asked for after setupMDI.
    [[noreturn]] static void throwMDIProvider();
    /// "KQ4MainWidget is not configured to work as MDI provider!": "/mdi" without setupMDI.
    [[noreturn]] static void throwNotMDIProvider();
    /// "MainWindow does not support requested form !": a form neither dialog, menu nor tool
    /// bar was deployed into the main window.
    [[noreturn]] static void throwUnsupportedForm();
};
