// cWFMEventChannel: the labelled x intervals the plot screen shows in its event strip below
// the plot area; an event is opened at an x and closed later.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"

/// The events by value in insertion order; each knows its index in the list. Events are
/// only appended and cleared as a whole, so the last one is the one that can still be
/// closed. References to events stay valid until clear().
class cWFMEventChannel {
public:
    /// A labelled interval start ... end; open while end equals start.
    class cEvent {
    public:
        /// Index 0.
        cEvent(const kstd::cAsciiString& label, double start, double end);

        [[nodiscard]] int index() const noexcept { return mIndex; }
        void setIndex(int index) noexcept { mIndex = index; }
        [[nodiscard]] const kstd::cAsciiString& label() const noexcept { return mLabel; }
        [[nodiscard]] double start() const noexcept { return mStart; }
        /// The larger of end and start: an event closed left of its start has no width.
        [[nodiscard]] double end() const noexcept { return mEnd > mStart ? mEnd : mStart; }
        void setEnd(double end) noexcept { mEnd = end; }
        /// End differs from start.
        [[nodiscard]] bool isClosed() const noexcept { return mEnd != mStart; }

    private:
        int mIndex = 0;
        kstd::cAsciiString mLabel;
        double mStart;
        double mEnd;
    };

    cWFMEventChannel();
    cWFMEventChannel(const cWFMEventChannel&) = delete;
    cWFMEventChannel& operator=(const cWFMEventChannel&) = delete;
    ~cWFMEventChannel();

    /// Appends a copy of event with the index count() - 1 and returns it.
    cEvent& addEvent(const cEvent& event);
    /// The last event, or null when there is none.
    [[nodiscard]] cEvent* lastEvent() noexcept;
    /// The last event; without events kstd::cRuntimeException "$KTR$No last event!".
    [[nodiscard]] cEvent& lastEventOrThrow();
    [[nodiscard]] unsigned int count() const noexcept { return mEvents.size(); }
    /// Event i; i >= count() raises the range error of the base library.
    [[nodiscard]] const cEvent& at(unsigned int i) const { return mEvents.at(i); }
    /// Removes all events.
    void clear() { mEvents.clear(); }

private:
    kstd::tVector<cEvent> mEvents;
};
