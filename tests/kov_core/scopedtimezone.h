// Test helper: sets the TZ environment variable for one scope.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace kovtest {

/// Sets TZ for the lifetime of the object and restores the previous value (or unsets it).
class cScopedTimeZone {
public:
    explicit cScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            mHadOld = true;
            mOld = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~cScopedTimeZone() {
        if (mHadOld)
            setenv("TZ", mOld.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    cScopedTimeZone(const cScopedTimeZone&) = delete;
    cScopedTimeZone& operator=(const cScopedTimeZone&) = delete;

private:
    bool mHadOld = false;
    std::string mOld;
};

} // namespace kovtest
