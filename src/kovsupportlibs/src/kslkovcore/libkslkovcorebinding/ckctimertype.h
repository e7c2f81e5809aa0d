// cKCTimerType and cKCTimerObject: the script type "Timer": a periodic time-out that queues
// a call of a script function, a lock that holds time-outs back, an elapsed-time measure
// and static functions for the current time and its parts.
#pragma once

#include "ckcscripttype.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/ctimer.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cgenericobject.h"

#include <chrono>
#include <cstdint>
#include <memory>

class cKSLKovCoreBinding;
namespace ksl {
class cStatementBase;
}

/// Type id 120, name "Timer". Each instance owns a method scope ("KCTimerScope") with the
/// seven methods and the eight static functions, and the holder whose slots implement the
/// latter. Borrows the binding.
class cKCTimerType : public cKCScriptType {
public:
    /// Implements the static functions; a slot per function, each returning a new uint.
    class cTimerFunctions : public krmi::cConnectable {
    public:
        using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
        using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
        explicit cTimerFunctions(ksl::cTypeManager& typeMgr) : mpTypeMgr(&typeMgr) {}
        /// Adds the eight functions to scope.
        void addTo(ksl::cScope& scope);

    private:
        tResult sltUtcTime(const tHandle&, unsigned int, ksl::cExpressionCompiler::cCalcStack&);
        tResult sltLocalTime(const tHandle&, unsigned int, ksl::cExpressionCompiler::cCalcStack&);
        tResult sltHour(const tHandle&, unsigned int, ksl::cExpressionCompiler::cCalcStack&);
        tResult sltMinute(const tHandle&, unsigned int, ksl::cExpressionCompiler::cCalcStack&);
        tResult sltSecond(const tHandle&, unsigned int, ksl::cExpressionCompiler::cCalcStack&);
        tResult sltDay(const tHandle&, unsigned int, ksl::cExpressionCompiler::cCalcStack&);
        tResult sltMonth(const tHandle&, unsigned int, ksl::cExpressionCompiler::cCalcStack&);
        tResult sltYear(const tHandle&, unsigned int, ksl::cExpressionCompiler::cCalcStack&);
        /// The argument as time value (microseconds); assertion "iNumArgs == 1".
        [[nodiscard]] std::uint64_t argument(unsigned int iNumArgs,
                                             ksl::cExpressionCompiler::cCalcStack& stack) const;
        [[nodiscard]] tResult uint(std::uint64_t value) const;

        ksl::cTypeManager* mpTypeMgr;
    };

    cKCTimerType(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding);
    cKCTimerType(const cKCTimerType& other);
    cKCTimerType& operator=(const cKCTimerType&) = delete;
    ~cKCTimerType() override;

    /// Bug "$KTR$cKCTimerType::create called!".
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                 const kstd::tConstArrayRef<char>& name) override;
    /// A Timer object whose scope is left: its timer stops, its elapsed time restarts.
    void destruct(kstd::tSharedObject<ksl::cAbstractObject>& object) override;
    /// A new ksl::cKCTimerConstructor.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction>
    userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope& scope) override;

    [[nodiscard]] cKSLKovCoreBinding& binding() const noexcept { return *mpBinding; }

private:
    void buildScope();

    ksl::cTypeManager* mpTypeMgr;
    cKSLKovCoreBinding* mpBinding;
    std::unique_ptr<cTimerFunctions> mpFunctions;
};

/// A Timer value. Owns its type instance and its framework timer (on the main work queue);
/// borrows the binding. At most one time-out call is pending at a time.
class cKCTimerObject : public ksl::cGenericObject, public krmi::cConnectable {
public:
    cKCTimerObject(ksl::cTypeManager& typeMgr, cKSLKovCoreBinding& binding);
    /// Same type manager and binding; not running, no function, unlocked, measuring from
    /// now.
    cKCTimerObject(const cKCTimerObject& other);
    cKCTimerObject& operator=(const cKCTimerObject&) = delete;
    ~cKCTimerObject() override;

    /// Runs every ms milliseconds from now; the elapsed time restarts.
    void start(unsigned int ms);
    void stop();
    /// The function called at each time-out; releases every lock.
    void setOnTimeOut(const kstd::cAsciiString& name);
    void lock() noexcept { ++miLock; }
    /// Without a lower bound: an unlock without lock wraps around and holds time-outs back.
    void unlock() noexcept { --miLock; }
    /// The elapsed time restarts.
    void clear() noexcept;
    /// Milliseconds since the last start, clear or construction (monotonic clock).
    [[nodiscard]] std::uint64_t elapsedMs() const;
    [[nodiscard]] bool isRunning() const noexcept { return mbRunning; }

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] ksl::cAbstractObject* createTmpCopy() const override;
    [[nodiscard]] ksl::cAbstractType& type() override { return mType; }
    [[nodiscard]] const ksl::cAbstractType& type() const override { return mType; }
    /// Always false.
    [[nodiscard]] bool isTrue() const override;

private:
    piVoid sltTimeOut();
    piVoid sltCallBackFinished(const ksl::cStatementBase& statement);

    cKCTimerType mType;
    kstd::cAsciiString mFunctionName;
    bool mbBusy = false;
    std::uint64_t miLock = 0;
    bool mbRunning = false;
    kstd::cTimer mTimer;
    std::chrono::steady_clock::time_point mOrigin;
};

namespace ksl {

/// The constructor "Timer" (no arguments); a repeated construction restarts the elapsed
/// time only.
class cKCTimerConstructor : public cAbstractFunction {
public:
    cKCTimerConstructor(cTypeManager& typeMgr, cKSLKovCoreBinding& binding);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    cKSLKovCoreBinding* mpBinding;
};

} // namespace ksl
