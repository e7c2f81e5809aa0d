// kmva::cDVAbstractViewPropertyWatch: the observer through which a view property learns
// that the element view feeding it was bound or saw its node's value change.
#pragma once

namespace kmva {

class cDVAbstractModelElementView;

/// An interface without data; implementers decide what a change means for them.
class cDVAbstractViewPropertyWatch {
public:
    cDVAbstractViewPropertyWatch() = default;
    cDVAbstractViewPropertyWatch(const cDVAbstractViewPropertyWatch&) = default;
    cDVAbstractViewPropertyWatch& operator=(const cDVAbstractViewPropertyWatch&) = default;
    virtual ~cDVAbstractViewPropertyWatch();

    /// view (not null, borrowed for the call) has just been bound to its node or its node's
    /// value changed.
    virtual void notifyViewPropertiesChanged(const cDVAbstractModelElementView* view) = 0;
};

} // namespace kmva
