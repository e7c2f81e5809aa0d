// cKQ4SignalBlocker: the scope guard that mutes the Qt signals of one object while code
// changes it, so that a widget's own change signal does not write a value back.
#pragma once

class QObject;

/// Blocks the object's Qt signals for its lifetime and unblocks them at the end, whatever
/// the state before (of two nested guards on one object the inner one already unblocks).
/// Borrows the object, which must outlive the guard. Lives on the stack; not copyable.
class cKQ4SignalBlocker {
public:
    explicit cKQ4SignalBlocker(QObject& object);
    cKQ4SignalBlocker(const cKQ4SignalBlocker&) = delete;
    cKQ4SignalBlocker& operator=(const cKQ4SignalBlocker&) = delete;
    /// Unblocks; never throws.
    ~cKQ4SignalBlocker();

private:
    QObject* mpObject;
};
