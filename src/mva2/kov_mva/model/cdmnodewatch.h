// kmva::cDMNodeWatch: a weak reference to a model/view node that becomes empty when the
// node emits sigInvalid (it dies or a view node loses its reference).
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"

#include <memory>

namespace kmva {

class cAbstractNodeUI;

/// Owns its watcher (null when never set or cleared); the watcher borrows the node and
/// listens to its sigInvalid. Invariant: get() is null or a live node. Main work queue only.
class cDMNodeWatch {
public:
    /// The watcher of one node: forgets it when the node emits sigInvalid, also when the
    /// node lives on. Its connection ends with it.
    class cWatch : public krmi::cConnectable {
    public:
        /// Connects (appending) to node's sigInvalid.
        explicit cWatch(cAbstractNodeUI& node);
        ~cWatch() override;

        /// The node, or null once it emitted sigInvalid.
        [[nodiscard]] cAbstractNodeUI* node() const noexcept { return mpNode; }

    private:
        piVoid sltInvalid(const cAbstractNodeUI& node);

        cAbstractNodeUI* mpNode;
    };

    /// Holds nothing.
    cDMNodeWatch() noexcept;
    /// Watches node.
    explicit cDMNodeWatch(cAbstractNodeUI& node);
    /// Watches the node other still holds, else nothing.
    cDMNodeWatch(const cDMNodeWatch& other);
    /// clear().
    virtual ~cDMNodeWatch();

    /// clear(), then watches node.
    void set(cAbstractNodeUI& node);
    /// set(node).
    cDMNodeWatch& operator=(cAbstractNodeUI& node);
    /// Watches the node other still holds, else nothing (self-assignment keeps the node).
    cDMNodeWatch& operator=(const cDMNodeWatch& other);
    /// Drops the watcher and its connection; the watch holds nothing.
    void clear() noexcept;

    /// The watched node, or null when there is none or it became invalid.
    [[nodiscard]] cAbstractNodeUI* get() noexcept;
    [[nodiscard]] const cAbstractNodeUI* get() const noexcept;
    [[nodiscard]] cAbstractNodeUI* operator->() noexcept { return get(); }
    [[nodiscard]] const cAbstractNodeUI* operator->() const noexcept { return get(); }
    /// True when a watched node is still there.
    [[nodiscard]] explicit operator bool() const noexcept { return get() != nullptr; }
    /// The watched node; without one kstd::cRuntimeException "DataModel is invalid!".
    [[nodiscard]] cAbstractNodeUI& operator*();
    [[nodiscard]] const cAbstractNodeUI& operator*() const;

    /// Exchanges the watchers.
    void swap(cDMNodeWatch& other) noexcept;

private:
    std::unique_ptr<cWatch> mpWatch;
};

} // namespace kmva
