// The device tree end to end: the headless host runs the job's configuration, whose device
// tree (lcChipTree) lists a copy of the chip database, with a view side of the tests' own
// (ChipTreeTestView) as one more component. A script picks chips by their rows: the chosen
// path travels through the document action interface to "DocMgr", and each new document
// runs its script (the document manager's debug lines name the chip's folder); the
// consistency check of the configuration writes the index.
#include "../kov_core/io/iotesthelpers.h"
#include "../support/testpaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using cRun = kovtest::cProgramRun;

TEST(cChipTreeJobTest, ChipsPickedInTheTreeOpenDocumentsThatRunTheirScripts) {
    kovtest::cTempDir dir;
    std::filesystem::copy(KOV_CHIPDB_DIR, dir.path("db"), std::filesystem::copy_options::recursive);
    std::string config = kovtest::readFile(std::string(KOV_JOB_DIR) + "/app.xml");
    const std::string root = "<DBRoot Type=\"UCString\">db</DBRoot>";
    ASSERT_NE(config.find(root), std::string::npos);
    config.replace(config.find(root), root.size(),
                   "<DBRoot Type=\"UCString\">" + dir.path("db") + "</DBRoot>");
    const std::string end = "</Modules>";
    config.insert(config.find(end),
                  "<Component><FileName Type=\"UCString\">ChipTreeTestView</FileName>"
                  "<ModuleContext Type=\"AsciiString\">ChipTreeView</ModuleContext>"
                  "<ModuleParameter ContextType=\"ModuleSpecific\"></ModuleParameter>"
                  "<ModuleSettings ContextType=\"ModuleSpecific\"></ModuleSettings>"
                  "</Component>");
    kovtest::writeFile(dir.path("app.xml"), config);
    kovtest::writeFile(
        dir.path("tree.ksl"),
        "KovInterface view(\"ChipTreeView\");\n"
        "KovInterface docs(\"DocumentManager\");\n"
        "int w = 0;\n"
        "while (!view.loaded() && w < 1200) { pause(50); w = w + 1; }\n"
        "if (!view.loaded()) exit(1, \"the device tree did not load\");\n"
        "bool running(string key) { Model job(\"DocMgr.\" + key + \".Job\"); return job.isModel(); "
        "}\n"
        "void openChip(string texts, string key) {\n"
        "    int row = view.open(texts);\n"
        "    if (row < 0) exit(1, \"no row \" + texts);\n"
        "    int waited = 0;\n"
        "    while (!running(key) && waited < 600) { pause(50); waited = waited + 1; }\n"
        "    if (!running(key)) exit(1, \"the document of \" + texts + \" runs no script\");\n"
        "    print(\"[tree] \", texts, \" opened as \", key, \", its script runs\");\n"
        "}\n"
        "openChip(\"Flash/Demo/DemoChip/DIP8  \", \"document0\");\n"
        "openChip(\"Eeprom/Kestrel/K24C16/DIP8\", \"document1\");\n"
        "docs.closeDocument(\"document0\");\n"
        "docs.closeDocument(\"document1\");\n");
    const cRun run = kovtest::runProgram("cd '" + dir.root() + "' && '" + std::string(KOV_HOST) +
                                         "' --debug-terminal --script '" + dir.path("tree.ksl") + "' '" +
                                         dir.path("app.xml") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Each document came from the chosen chip's definition file, whose folder the document
    // manager adds to the document's script paths.
    const std::size_t demo =
        run.output.find("[tree] Flash/Demo/DemoChip/DIP8   opened as document0, its script runs");
    const std::size_t other =
        run.output.find("[tree] Eeprom/Kestrel/K24C16/DIP8 opened as document1, its script runs");
    const std::size_t demoFolder =
        run.output.find("Adding path: " + dir.path("db") + "/mnDemo.fmFlash/\n");
    const std::size_t otherFolder =
        run.output.find("Adding path: " + dir.path("db") + "/mnKestrel.fmEeprom/\n");
    ASSERT_NE(demo, std::string::npos) << run.output;
    ASSERT_NE(other, std::string::npos) << run.output;
    EXPECT_LT(demoFolder, demo) << run.output;
    EXPECT_LT(demo, otherFolder) << run.output;
    EXPECT_LT(otherFolder, other) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path("db/index.cdt")));
}

} // namespace
