// cKovAppLoader: assembles the running application from its configuration in small steps,
// one per poll, so that the host's loop keeps running: loads the modules, configures the
// application, hands every component its settings once it has announced itself and applies
// all settings. A failed step stops the loader until the host retries or skips it.
#pragma once

#include "kov_app/ckovappconfig.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tptrvector.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <functional>

class cKovAppLoader;
class cKovRoot;

// The loader's two signals, made once in the library.
namespace krmi {
extern template class tLocalSignalBase<piVoid, const cKovAppLoader&>;
extern template class tLocalSignal<piVoid, const cKovAppLoader&>;
extern template class tLocalSignalBase<kcs::cComponentAddr, const cKovAppConfig::cLoadableItem&>;
extern template class tLocalSignal<kcs::cComponentAddr, const cKovAppConfig::cLoadableItem&>;
} // namespace krmi

/// Owns a copy of every configuration item (with the address of the module it produced)
/// and of the application settings; borrows the root, which must outlive it. Counts 3n + 2
/// steps for n items: each item once while loading, once while configuring and once while
/// applying, the application's configuration once and the end of applying once. Waiting on
/// a component, failed steps and the passages between states count nothing.
///
/// A component with settings is waited for until it has announced itself, at most the
/// announce timeout (30 s by default) measured from the first poll that found it waiting;
/// then the step fails with a configure error that the host retries (waiting anew) or
/// skips. Main work queue only.
class cKovAppLoader {
public:
    using tByteArray = cKovAppConfig::tByteArray;
    /// Milliseconds from an arbitrary, steadily rising origin.
    using tClock = std::function<std::uint64_t()>;

    /// One configuration item and the address of the component it produced (invalid until
    /// loaded, and for core extensions).
    class cInitItem : public cKovAppConfig::cLoadableItem {
    public:
        explicit cInitItem(const cKovAppConfig::cLoadableItem& item)
            : cKovAppConfig::cLoadableItem(item) {}

        [[nodiscard]] const kcs::cComponentAddr& address() const noexcept { return mAddress; }
        void setAddress(const kcs::cComponentAddr& address) noexcept { mAddress = address; }

    private:
        kcs::cComponentAddr mAddress;
    };

    /// The phases, run strictly in this order.
    enum State : std::uint32_t {
        LoadingModules = 0,
        ConfiguringApplication = 1,
        ConfiguringModules = 2,
        ApplyingSettings = 3,
        Finished = 4
    };

    /// The default announce timeout in milliseconds.
    static constexpr unsigned int cDefaultAnnounceTimeout = 30000;

    /// Emitted with the loader at each step, after a failed step (isError() true) and at
    /// every poll once finished. No slot connected is allowed.
    krmi::localSignal1<piVoid, const cKovAppLoader&> sigProgress;
    /// Asks the host to create an application component; the last slot's address counts
    /// (invalid: none). No slot connected makes the step fail with the unconnected-signal
    /// error.
    krmi::localSignal1<kcs::cComponentAddr, const cKovAppConfig::cLoadableItem&>
        sigCreateAppComponent;

    /// Copies the items and the application settings of config; state LoadingModules,
    /// nothing done, no error.
    cKovAppLoader(cKovRoot& root, const cKovAppConfig& config);
    cKovAppLoader(const cKovAppLoader&) = delete;
    cKovAppLoader& operator=(const cKovAppLoader&) = delete;
    ~cKovAppLoader();

    /// Performs at most one step; false once loading has finished. While isError() it does
    /// nothing and returns true. A step that throws sets the error flag, emits sigProgress
    /// and rethrows the exception unchanged; index, state and counters stay as before it.
    bool poll();
    /// Clears the error flag: the next poll runs the failed step again.
    void retryOperation() noexcept;
    /// Sets the skip flag and clears the error flag: the next poll passes over the failed
    /// step.
    void skipOperation() noexcept;

    [[nodiscard]] bool isError() const noexcept { return mError; }
    [[nodiscard]] State state() const noexcept { return mState; }
    /// The steps done so far and the steps in all (3n + 2).
    [[nodiscard]] unsigned int doneSteps() const noexcept { return mDone; }
    [[nodiscard]] unsigned int totalSteps() const noexcept { return mTotal; }
    /// done × 100 / total, rounded down; 100 when total is 0.
    [[nodiscard]] unsigned int progress() const noexcept;
    /// The module of the step in progress ("application" while configuring the application).
    [[nodiscard]] const kucs::cString& currentModuleName() const noexcept {
        return mCurrentModuleName;
    }
    /// The item of the step in progress (also of a failed step), or null during the
    /// application's own steps (configuring it, applying its settings) and once finished.
    [[nodiscard]] const cInitItem* currentItem() const noexcept;
    /// The items in configuration order.
    [[nodiscard]] const kstd::tPtrVector<cInitItem>& items() const noexcept { return mItems; }

    /// How long a component with settings may take to announce itself, in milliseconds.
    void setAnnounceTimeout(unsigned int ms) noexcept { mAnnounceTimeout = ms; }
    [[nodiscard]] unsigned int announceTimeout() const noexcept { return mAnnounceTimeout; }
    /// Replaces the clock that measures the announce timeout (a steady clock by default).
    void setClock(tClock clock);

private:
    /// One step of the current state; true while loading goes on.
    bool oneStep();
    bool loadModule();
    bool configureApplication();
    bool configureModule();
    bool applySettings();
    /// Clears the skip flag and counts one step for the next item.
    void advance() noexcept;
    /// Fails the waiting step once the component has waited longer than the timeout.
    void checkAnnounceTimeout(const cInitItem& item);
    void emitProgress();

    cKovRoot& mRoot;
    kstd::tPtrVector<cInitItem> mItems;
    tByteArray mAppSettings;
    unsigned int mIndex = 0;
    State mState = LoadingModules;
    bool mError = false;
    bool mSkip = false;
    unsigned int mTotal;
    unsigned int mDone = 0;
    kucs::cString mCurrentModuleName;
    unsigned int mAnnounceTimeout = cDefaultAnnounceTimeout;
    tClock mClock;
    /// Whether the item at the index is being waited for, and since when.
    bool mWaiting = false;
    std::uint64_t mWaitingSince = 0;
};
