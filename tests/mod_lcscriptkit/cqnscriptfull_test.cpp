// The full script host (script tools): typeName, includes and the script's own folder.
#define KOV_QNSCRIPT_FULL 1
#include "qnscripttesthelpers.h"

#include "../kov_core/io/iotesthelpers.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(cQNScriptFullTest, TypeNameAndIncludeFromTheScriptsFolder) {
    kovtest::cManualMainQueue queue;
    serialtest::cSerialTestApp app;
    qntest::cHost host(app.componentMgr());
    kmva::cDMDataModel parent(app.componentMgr(), "Tools", kmva::cDMDataModel::RegisterAtRoot);
    kovtest::cTempDir dir;
    std::ofstream(dir.path("lib.ksl")) << "int twice(int a) { return 2 * a; }\n";
    const kstd::cAsciiString script(
        "#include \"lib.ksl\"\nprint(typeName(\"x\")); print(twice(21));");
    cQNScript qn(host, parent, cQNScript::tText(script, 0, script.length()),
                 kucs::cString(dir.path("tools.qns").c_str()));
    qntest::cRecorder recorder(qn);
    EXPECT_NE(parent.tryFindModel("Script", kcs::cComponentAddr(0, 0)), nullptr);
    recorder.run();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"msg string", "msg 42", "finished"}));
}

} // namespace
