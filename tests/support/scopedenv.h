// An environment variable set (or unset) for one scope, restored at its end.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace kovtest {

/// Sets (or, for a null pointer or nullopt, unsets) an environment variable while it lives, then
/// restores the former value.
class cScopedEnv {
public:
    cScopedEnv(const char* name, const std::optional<std::string>& value) : mName(name) {
        if (const char* old = std::getenv(name))
            mOld = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    cScopedEnv(const char* name, const char* value)
        : cScopedEnv(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt) {}
    cScopedEnv(const char* name, const std::string& value)
        : cScopedEnv(name, std::optional<std::string>(value)) {}
    cScopedEnv(const cScopedEnv&) = delete;
    cScopedEnv& operator=(const cScopedEnv&) = delete;
    ~cScopedEnv() {
        if (mOld)
            ::setenv(mName.c_str(), mOld->c_str(), 1);
        else
            ::unsetenv(mName.c_str());
    }

private:
    std::string mName;
    std::optional<std::string> mOld;
};

} // namespace kovtest
