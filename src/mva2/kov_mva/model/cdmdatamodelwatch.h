// kmva::cDMDataModelWatch: a weak reference to a data model that becomes empty when the
// model is destroyed, for holders that must not keep a raw pointer to a model.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"

#include <memory>

namespace kmva {

class cDMDataModel;

/// Owns its watcher (null when never set or cleared); the watcher borrows the model and
/// listens to its sigDestroyed. Invariant: get() is null or a live model. Main work queue
/// only.
class cDMDataModelWatch {
public:
    /// The watcher of one model: forgets it when the model emits sigDestroyed. Its
    /// connection ends with it.
    class cWatch : public krmi::cConnectable {
    public:
        /// Connects (appending) to model's sigDestroyed.
        explicit cWatch(cDMDataModel& model);
        ~cWatch() override;

        /// The model, or null once it was destroyed.
        [[nodiscard]] cDMDataModel* model() const noexcept { return mpModel; }

    private:
        piVoid sltDestroyed(const cDMDataModel& model);

        cDMDataModel* mpModel;
    };

    /// Holds nothing.
    cDMDataModelWatch() noexcept;
    /// Watches model.
    explicit cDMDataModelWatch(cDMDataModel& model);
    /// Watches the model other still holds, else nothing.
    cDMDataModelWatch(const cDMDataModelWatch& other);
    /// clear().
    virtual ~cDMDataModelWatch();

    /// clear(), then watches model.
    void set(cDMDataModel& model);
    /// set(model).
    cDMDataModelWatch& operator=(cDMDataModel& model);
    /// Watches the model other still holds, else nothing (self-assignment keeps the model).
    cDMDataModelWatch& operator=(const cDMDataModelWatch& other);
    /// Drops the watcher and its connection; the watch holds nothing.
    void clear() noexcept;

    /// The watched model, or null when there is none or it was destroyed.
    [[nodiscard]] cDMDataModel* get() noexcept;
    [[nodiscard]] const cDMDataModel* get() const noexcept;
    [[nodiscard]] cDMDataModel* operator->() noexcept { return get(); }
    [[nodiscard]] const cDMDataModel* operator->() const noexcept { return get(); }
    /// True when a watched model still exists.
    [[nodiscard]] explicit operator bool() const noexcept { return get() != nullptr; }
    /// The watched model; without one kstd::cRuntimeException "DataModel is invalid!".
    [[nodiscard]] cDMDataModel& operator*();
    [[nodiscard]] const cDMDataModel& operator*() const;

    /// Exchanges the watchers.
    void swap(cDMDataModelWatch& other) noexcept;

private:
    std::unique_ptr<cWatch> mpWatch;
};

} // namespace kmva
