// A check of program output for the tests that run a host: parts that must appear in order.
#pragma once

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kovtest {

/// Whether every part occurs in text, each after the one before.
inline ::testing::AssertionResult inOrder(const std::string& text,
                                          const std::vector<std::string>& parts) {
    std::size_t from = 0;
    for (const std::string& part : parts) {
        const std::size_t at = text.find(part, from);
        if (at == std::string::npos)
            return ::testing::AssertionFailure() << "\"" << part << "\" missing in order in:\n"
                                                 << text;
        from = at + part.size();
    }
    return ::testing::AssertionSuccess();
}

} // namespace kovtest
