// The buffer watches of the hex view: they connect a content widget to the change, unmap and
// removal signals of the buffer it shows (cVMMWatch) and of its attribute buffer
// (cVMMAttributeWatch), so that the view repaints whoever changes them.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"

#include <cstdint>

struct cDataViewState;

/// What the watches call on the view they serve (the content widget implements it). The
/// calls come synchronously from inside the buffer's signal emission, once per change: they
/// must stay cheap (mark, do not compute).
class cVMMWatchTarget {
public:
    cVMMWatchTarget() = default;
    cVMMWatchTarget(const cVMMWatchTarget&) = delete;
    cVMMWatchTarget& operator=(const cVMMWatchTarget&) = delete;
    virtual ~cVMMWatchTarget();

    /// Schedules a repaint of the whole view (QWidget::update: any number of calls before
    /// the next paint make one paint).
    virtual void scheduleRepaint() = 0;
    /// The shown buffer's data changed: the view marks what depends on it (the mapped
    /// limits) for recomputation at its next paint.
    virtual void dataChanged() = 0;
    /// The shown buffer is no longer valid: the view drops both buffers and destroys the
    /// watches (the calling one included: it touches nothing of itself afterwards).
    virtual void detach() = 0;
    /// The attribute buffer is no longer valid (a destroyed buffer announces it first): the
    /// view forgets it, in its state and its context, and repaints. It may destroy the
    /// attribute watch (the calling one: it touches nothing of itself afterwards).
    virtual void attributesInvalid() = 0;
};

/// Watches the buffer of a view state: a write or an unmap schedules a repaint and calls the
/// target's dataChanged(); the buffer's removal writes "cVMMWatch - data invalid!" to the
/// debug output and calls the target's detach(). Borrows the target; its destruction
/// disconnects it from the buffer.
class cVMMWatch : public krmi::cConnectable {
public:
    /// Connects to the state's buffer; without one it connects nothing.
    cVMMWatch(const cDataViewState& state, cVMMWatchTarget& target);
    ~cVMMWatch() override;

private:
    piVoid sltVMMChanged(std::uint32_t address, std::uint32_t size);
    piVoid sltVMMInvalid();

    cVMMWatchTarget& mTarget;
};

/// Watches the attribute buffer of a view state: a write ("cVMMAttributeWatch::sltVMMChanged!")
/// or an unmap ("cVMMAttributeWatch - data unmapped!") writes its line to the debug output
/// and schedules a repaint; the buffer's removal writes "cVMMAttributeWatch - data invalid!"
/// and calls the target's attributesInvalid(), so that no paint reads a destroyed buffer.
/// Borrows the target; its destruction disconnects it.
class cVMMAttributeWatch : public krmi::cConnectable {
public:
    /// Connects to the state's attribute buffer; without one it connects nothing.
    cVMMAttributeWatch(const cDataViewState& state, cVMMWatchTarget& target);
    ~cVMMAttributeWatch() override;

private:
    piVoid sltVMMChanged(std::uint32_t address, std::uint32_t size);
    piVoid sltVMMUnmapped(std::uint32_t address, std::uint32_t size);
    piVoid sltVMMInvalid();

    cVMMWatchTarget& mTarget;
};
