// The buffer watches of the hex view: they connect a content widget to the change, unmap and
// removal signals of the buffer it shows (cVMMWatch) and of its attribute buffer
// (cVMMAttributeWatch), so that the view repaints whoever changes them.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"

#include <cstdint>

struct cDataViewState;

/// What the watches call on the view they serve (the content widget implements the hooks).
/// Changes come synchronously from inside the buffer's signal emission, one call per written
/// or unmapped run (a byte loop makes one per byte), so the watches go through the marks
/// here: the first change after a paint marks the view dirty and calls scheduleRepaint()
/// (and dataChanged() for the shown buffer); later changes until the view's next paint
/// cost a flag test. The view calls takeChanges() when it paints and recomputes what depends
/// on the buffer's data (the mapped limits) once there.
class cVMMWatchTarget {
public:
    cVMMWatchTarget() = default;
    cVMMWatchTarget(const cVMMWatchTarget&) = delete;
    cVMMWatchTarget& operator=(const cVMMWatchTarget&) = delete;
    virtual ~cVMMWatchTarget();

    /// The shown buffer changed: marks the data and asks for a repaint, unless marked since
    /// the last takeChanges().
    void noteDataChange() {
        if (!mbDataChanged) {
            mbDataChanged = true;
            noteRepaint();
            dataChanged();
        }
    }
    /// Something shown changed (the attributes): asks for a repaint, unless asked since the
    /// last takeChanges().
    void noteRepaint() {
        if (!mbRepaintAsked) {
            mbRepaintAsked = true;
            scheduleRepaint();
        }
    }
    /// Clears the marks (the view paints now); true when the shown buffer's data changed
    /// since the last call.
    bool takeChanges() noexcept {
        const bool changed = mbDataChanged;
        mbDataChanged = false;
        mbRepaintAsked = false;
        return changed;
    }

    /// Schedules a repaint of the whole view (QWidget::update).
    virtual void scheduleRepaint() = 0;
    /// The shown buffer's data changed (first change after a paint); the view may note it,
    /// the work belongs to its next paint.
    virtual void dataChanged() = 0;
    /// The shown buffer is no longer valid: the view drops both buffers and destroys the
    /// watches (the calling one included: it touches nothing of itself afterwards).
    virtual void detach() = 0;
    /// The attribute buffer is no longer valid (a destroyed buffer announces it first): the
    /// view forgets it, in its state and its context, and repaints. It may destroy the
    /// attribute watch (the calling one: it touches nothing of itself afterwards).
    virtual void attributesInvalid() = 0;

private:
    bool mbDataChanged = false;
    bool mbRepaintAsked = false;
};

/// Watches the buffer of a view state: a write or an unmap marks the target's data changed
/// (noteDataChange: a repaint and dataChanged() at the first change after a paint); the
/// buffer's removal writes "cVMMWatch - data invalid!" to the debug output and calls the
/// target's detach(). Borrows the target; its destruction disconnects it from the buffer.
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
/// and asks the target for a repaint (noteRepaint); the buffer's removal writes "cVMMAttributeWatch
/// - data invalid!" and calls the target's attributesInvalid(), so that no paint reads a destroyed
/// buffer. Borrows the target; its destruction disconnects it.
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
