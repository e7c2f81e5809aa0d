// Registers the environment that loads the network extension for the whole test run.
#include "../net/nettesthelpers.h"

namespace {

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new kovnet::cNetEnvironment);

} // namespace
