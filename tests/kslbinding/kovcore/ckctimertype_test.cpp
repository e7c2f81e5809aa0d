// Tests of the script type Timer: time-outs that call a script function, the lock, the
// elapsed time, copies, and the static time functions.
#include "kovcorebindingtest.h"
#include "kslkovcore/libkslkovcorebinding/ckctimertype.h"

#include <chrono>
#include <ctime>
#include <gmock/gmock.h>
#include <memory>
#include <string>

namespace kslbtest {
namespace {

constexpr const char* cTicks = "int calls = 0; void tick() { calls = calls + 1; } Timer t;";

class cTimerTest : public cKovCoreBindingTest {
protected:
    cKCTimerObject& timer() {
        auto* t = dynamic_cast<cKCTimerObject*>(object("t").get());
        EXPECT_NE(t, nullptr);
        return *t;
    }
    /// Runs the queue for ms milliseconds and returns the number of calls then.
    std::string callsAfter(unsigned int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        runUntil([until] { return std::chrono::steady_clock::now() >= until; });
        return global("calls");
    }
    void runUntilCalled() {
        runUntil([this] { return global("calls") != "0"; });
    }
};

TEST_F(cTimerTest, TimeOutCallsTheFunctionOnlyOnceItIsNamed) {
    ASSERT_EQ(run(std::string(cTicks) + "t.start(20); bool truth = false; if (t) truth = true;"
                                        "while (1) pause();"),
              "");
    EXPECT_EQ(global("truth"), "false");
    EXPECT_EQ(callsAfter(80), "0") << "expires silently without a function";
    timer().setOnTimeOut(kstd::cAsciiString("tick"));
    runUntilCalled();
    EXPECT_NE(global("calls"), "0");
    timer().stop();
}

TEST_F(cTimerTest, StartFiftyCallsTheFunction) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(
        run(std::string(cTicks) + "t.setOnTimeOut(\"tick\"); t.start(50); while (1) pause();"), "");
    runUntilCalled();
    const auto elapsedUs = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - started)
                               .count();
    // Once per 50 ms at most (the queue's timers work in whole milliseconds): a busy machine
    // may let a second period pass before the check.
    const int calls = std::stoi(global("calls"));
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, (elapsedUs + 1000) / 50000);
}

TEST_F(cTimerTest, LocksHoldTimeOutsBackUntilReleased) {
    ASSERT_EQ(run(std::string(cTicks) + "t.setOnTimeOut(\"tick\"); t.lock(); t.lock(); t.unlock();"
                                        "t.start(10); while (1) pause();"),
              "");
    EXPECT_EQ(callsAfter(60), "0");
    timer().setOnTimeOut(kstd::cAsciiString("tick")); // releases every lock
    runUntilCalled();
    EXPECT_NE(global("calls"), "0");

    // An unlock without lock wraps around: held back until one lock brings it to 0.
    timer().stop();
    ASSERT_EQ(run(std::string(cTicks) + "t.setOnTimeOut(\"tick\"); t.unlock(); t.start(10);"
                                        "while (1) pause();"),
              "");
    EXPECT_EQ(callsAfter(60), "0");
    timer().lock();
    runUntilCalled();
    EXPECT_NE(global("calls"), "0");
    timer().stop();
}

TEST_F(cTimerTest, ElapsedTimeAndCopies) {
    ASSERT_EQ(run(std::string(cTicks) + "t.start(1000); uint early = t.time(); while (1) pause();"),
              "");
    EXPECT_LT(std::stoull(global("early")), 100u);
    EXPECT_TRUE(timer().isRunning());
    const std::unique_ptr<ksl::cAbstractObject> copy(timer().createCopy());
    auto& copied = dynamic_cast<cKCTimerObject&>(*copy);
    EXPECT_FALSE(copied.isRunning());
    EXPECT_LE(copied.elapsedMs(), timer().elapsedMs());
    timer().stop();
    EXPECT_FALSE(timer().isRunning());
}

TEST_F(cTimerTest, StaticFunctionsSplitTimeValues) {
    const auto before = std::chrono::system_clock::now();
    // 90061 s after the epoch: 2 January 1970, 01:01:01 UTC.
    ASSERT_EQ(run("Timer t; uint v = 90061000000; uint h = t.hour(v); uint m = t.minute(v);"
                  "uint s = t.second(v); uint d = t.day(v); uint mo = t.month(v);"
                  "uint y = t.year(v); uint now = t.utcTime(); uint local = t.localTime();"
                  "while (1) pause();"),
              "");
    const auto after = std::chrono::system_clock::now();
    EXPECT_EQ(global("h"), "1");
    EXPECT_EQ(global("m"), "1");
    EXPECT_EQ(global("s"), "1");
    EXPECT_EQ(global("d"), "2");
    EXPECT_EQ(global("mo"), "1");
    EXPECT_EQ(global("y"), "1970");
    const auto us = [](std::chrono::system_clock::time_point p) {
        return static_cast<unsigned long long>(
            std::chrono::duration_cast<std::chrono::microseconds>(p.time_since_epoch()).count());
    };
    const unsigned long long now = std::stoull(global("now"));
    EXPECT_GE(now, us(before));
    EXPECT_LE(now, us(after));
    const std::time_t seconds = static_cast<std::time_t>(now / 1000000u);
    std::tm local{};
    ASSERT_NE(localtime_r(&seconds, &local), nullptr);
    const long long offset =
        static_cast<long long>(std::stoull(global("local"))) - static_cast<long long>(now);
    EXPECT_NEAR(static_cast<double>(offset), static_cast<double>(local.tm_gmtoff) * 1e6, 1e6);
}

} // namespace
} // namespace kslbtest
