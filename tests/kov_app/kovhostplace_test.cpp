// The headless host names the place of a configuration error: file and line of the element
// the failing read concerns; a configuration that does not fit into memory is an error too.
#include "../kov_core/io/iotesthelpers.h"
#include "../support/testpaths.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

/// The host's output (standard output and error) for the configuration file path.
std::string hostOutput(const std::string& path) {
    std::string output;
    FILE* pipe = ::popen(("'" + std::string(KOV_HOST) + "' '" + path + "' 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "popen failed";
        return output;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    (void)::pclose(pipe);
    return output;
}

/// The example configuration with every from replaced by to.
std::string exampleWith(const std::string& from, const std::string& to) {
    std::ifstream file(KOV_HOST_EXAMPLE);
    std::stringstream stream;
    stream << file.rdbuf();
    std::string text = stream.str();
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(cKovHostPlaceTest, ConfigurationErrorsNameFileAndLine) {
    struct cCase {
        const char* name;
        std::string config;
        const char* error;
        const char* line;
    };
    const cCase cases[] = {
        {"misspelt context", exampleWith("StartUp>", "Startup>"),
         "Type mismatch: Expecting type \"StartUp\" but got object of type \"Startup\"!", "6"},
        // tinyxml2 reports a mismatched end tag at the line of the start tag.
        {"syntax error", exampleWith("</Global>", "</Globl>"), "Syntax error in XML document", "3"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cTempDir dir;
        const std::string path = dir.path("app.xml");
        kovtest::writeFile(path, c.config);
        const std::string output = hostOutput(path);
        EXPECT_NE(output.find(c.error), std::string::npos) << output;
        EXPECT_NE(output.find("kovhost: in " + path + ", line " + c.line + "\n"), std::string::npos)
            << output;
    }
}

TEST(cKovHostPlaceTest, AConfigurationThatDoesNotFitIntoMemoryIsAnError) {
    kovtest::cTempDir dir;
    kovtest::writeSparseFile(dir.path("app.xml"), std::uintmax_t{200} << 20);
    const kovtest::cProgramRun run = kovtest::runProgram(kovtest::allocationCap(64) + "'" +
                                                         std::string(KOV_HOST) + "' '" +
                                                         dir.path("app.xml") + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("kovhost: error: out of memory\n"), std::string::npos) << run.output;
}

} // namespace
