// cVMMQuietHolds: the notify counts a script took with setQuiet(true) and has not given
// back, so that they can be released when the script ends.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"

#include <memory>
#include <unordered_map>

class cAbstractVM;

/// Counts, per buffer, the raises of the notify counter taken through take() and not yet
/// returned through give(); the destructor lowers each live buffer's counter by what is
/// still held, so that its change signals come back. A buffer that is destroyed first is
/// forgotten (its sigVMMRemoved). Buffers are borrowed. Main work queue only.
class cVMMQuietHolds {
public:
    cVMMQuietHolds();
    cVMMQuietHolds(const cVMMQuietHolds&) = delete;
    cVMMQuietHolds& operator=(const cVMMQuietHolds&) = delete;
    /// Releases every hold; a slot error of a final change signal is written to the debug
    /// output.
    ~cVMMQuietHolds();

    /// Raises vm's notify counter and counts the hold.
    void take(cAbstractVM& vm);
    /// Gives back one counted hold of vm, if any, then lowers vm's counter (which does
    /// nothing at 0 and emits change (0, 0) when it reaches 0).
    void give(cAbstractVM& vm);
    /// The holds counted for vm.
    [[nodiscard]] unsigned int held(const cAbstractVM& vm) const;

private:
    /// The holds on one buffer; forgets the buffer when it is destroyed.
    class cHold : public krmi::cConnectable {
    public:
        explicit cHold(cAbstractVM& vm);
        piVoid sltRemoved();

        cAbstractVM* mpVM;
        unsigned int miCount = 0;
    };

    /// The live hold of vm, made (and connected) when there is none.
    cHold& holdOf(cAbstractVM& vm);

    // Keyed by address only: an entry whose buffer died is renewed when the address is used
    // again.
    std::unordered_map<const cAbstractVM*, std::unique_ptr<cHold>> mHolds;
};
