// cKQ4ExceptionHandler: where the exceptions caught at the Qt-facing entry points of the
// system (timer and descriptor slots, event overrides) go, so that none unwinds through Qt.
#pragma once

/// The application-wide handler. The Qt application installs its own; while none is
/// installed, handleCurrent writes the exception to the debug output. Main thread only.
class cKQ4ExceptionHandler {
public:
    cKQ4ExceptionHandler() = default;
    cKQ4ExceptionHandler(const cKQ4ExceptionHandler&) = delete;
    cKQ4ExceptionHandler& operator=(const cKQ4ExceptionHandler&) = delete;
    virtual ~cKQ4ExceptionHandler();

    /// Handles the exception in flight (called inside a catch block, where it may rethrow
    /// it to tell its type); where names the entry point that caught it.
    virtual void handleException(const char* where) noexcept = 0;

    /// Makes handler (borrowed; null: none) the application's handler; returns the one
    /// installed before.
    static cKQ4ExceptionHandler* install(cKQ4ExceptionHandler* handler) noexcept;
    /// The installed handler, or null.
    [[nodiscard]] static cKQ4ExceptionHandler* installed() noexcept;
    /// Hands the exception in flight to the installed handler; without one writes "<where>:
    /// exception caught" and the exception (a framework exception's dump, what() of a
    /// standard one) to the debug output. Call inside a catch block only. Never throws.
    static void handleCurrent(const char* where) noexcept;
};
