// cQuitOnSignal: SIGTERM and SIGINT as a request to quit, taken in the event loop instead of
// ending the program at once, so that the quit saves what it saves without a question.
#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

/// While it lives, SIGTERM and SIGINT write their number into a pipe whose reading end the
/// Qt event loop watches; each one that arrives calls onSignal there with its number. The
/// first one gives both signals their default action back, so that a second ends a program
/// that does not quit. Needs the Qt application; one at a time. Restores the actions found
/// when it goes. Main thread only.
class cQuitOnSignal {
public:
    /// A pipe that cannot be made leaves the signals as they are (a line on standard error).
    explicit cQuitOnSignal(std::function<void(int)> onSignal);
    cQuitOnSignal(const cQuitOnSignal&) = delete;
    cQuitOnSignal& operator=(const cQuitOnSignal&) = delete;
    ~cQuitOnSignal();

    /// The name of signal: "SIGTERM", "SIGINT", else "a signal".
    [[nodiscard]] static const char* nameOf(int signal) noexcept;

private:
    void readSignals();

    std::function<void(int)> mOnSignal;
    int mPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> mpNotifier;
    struct sigaction mOldTerm {};
    struct sigaction mOldInt {};
};
