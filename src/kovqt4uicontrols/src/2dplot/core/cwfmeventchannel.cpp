// The event list of the plot screen.
#include "kovqt4uicontrols/src/2dplot/core/cwfmeventchannel.h"

#include "kovqt4uicontrols/src/2dplot/core/cwfmexceptions.h"

cWFMEventChannel::cEvent::cEvent(const kstd::cAsciiString& label, double start, double end)
    : mLabel(label), mStart(start), mEnd(end) {}

cWFMEventChannel::cWFMEventChannel() = default;

cWFMEventChannel::~cWFMEventChannel() = default;

cWFMEventChannel::cEvent& cWFMEventChannel::addEvent(const cEvent& event) {
    cEvent& added = mEvents.append(event);
    added.setIndex(static_cast<int>(mEvents.size()) - 1);
    return added;
}

cWFMEventChannel::cEvent* cWFMEventChannel::lastEvent() noexcept {
    return mEvents.empty() ? nullptr : &mEvents[mEvents.size() - 1];
}

cWFMEventChannel::cEvent& cWFMEventChannel::lastEventOrThrow() {
    cEvent* const last = lastEvent();
    if (!last)
        cWFMExceptions::throwNoLastEvent();
    return *last;
}
