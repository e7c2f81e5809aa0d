// Registers the environment that loads the XML-Config extension for the whole test run.
#include "xmltesthelpers.h"

namespace {

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new kovxml::cXMLConfigEnvironment);

} // namespace
