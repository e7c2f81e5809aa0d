// kpi::cAbstractAIOData: what an asynchronous-I/O work waits for, with the event flag that
// its queue's events object sets when the wait is over.
#pragma once

namespace kpi {

class cFDAIOData;

/// Base of asynchronous-I/O data: the event flag, set by an events object when the work
/// should run and cleared by the queue after the work's action. Copyable (the flag).
class cAbstractAIOData {
public:
    /// Event flag clear.
    cAbstractAIOData() noexcept = default;
    cAbstractAIOData(const cAbstractAIOData&) noexcept = default;
    cAbstractAIOData& operator=(const cAbstractAIOData&) noexcept = default;
    virtual ~cAbstractAIOData();

    /// The file-descriptor form of the data, or null (here).
    [[nodiscard]] virtual cFDAIOData* isFDAIOData();

    void setEvent(bool on) noexcept { mEvent = on; }
    [[nodiscard]] bool isEvent() const noexcept { return mEvent; }
    /// The file-descriptor form; data without one raises cBugException (throwNoFDAIOData).
    [[nodiscard]] cFDAIOData& fdAIOData();

private:
    bool mEvent = false;
};

} // namespace kpi
