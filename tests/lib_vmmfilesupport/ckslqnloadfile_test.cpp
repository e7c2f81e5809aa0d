// qnLoadFile run in scripts: bytes of a file from the search folders as uint elements, the
// first folder winning, and the arguments it refuses without touching the array.
#include "../lib_vmmksl/types/vmmkslscripttest.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "lib_vmmfilesupport/ckslqnloadfile.h"
#include "vmmfiletest.h"

#include <gtest/gtest.h>
#include <string>

namespace {

/// Two search folders "first" and "second", in that order, and qnLoadFile on them.
class cQnLoadFileTest : public vmmksltest::cVMMScriptTest {
protected:
    cQnLoadFileTest() : dir("qnloadfile") {
        for (const char* folder : {"first", "second"}) {
            std::filesystem::create_directories(dir.file(folder));
            paths.addPath(kucs::cString((dir.file(folder) + "/").c_str()));
        }
        interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
            new cKSLQnLoadFile(interpreter.globalScope(), interpreter.typeMgr(), paths)));
    }

    /// The elements of the global array name as "type:value" items, blank-separated.
    std::string elements(const char* name) {
        const kstd::cAsciiString key(name);
        const kstd::tSharedObject<ksl::cAbstractObject> object =
            interpreter.globalScope().tryFindObject(
                kstd::tConstArrayRef<char>(key, 0, key.length()), ksl::cScope::SearchAll);
        std::string out;
        for (const auto& element : object->builtInArrayType().objects()) {
            if (!out.empty())
                out += ' ';
            out += std::string(element->type().name().c_str()) + ":" +
                   std::to_string(element->varData().uinteger());
        }
        return out;
    }

    vmmfiletest::cScratchDir dir;
    kio::cSearchPaths paths;
};

TEST_F(cQnLoadFileTest, BytesBecomeUIntElementsOfWidth8) {
    vmmfiletest::writeFile(dir.file("second/two.bin"), std::string("\x00\xFF", 2));
    vmmfiletest::writeFile(dir.file("first/empty.bin"), "");
    const struct {
        const char* script;
        const char* elements;
    } cases[] = {
        {"int[] a; a.append(7); qnLoadFile(a, \"two.bin\");", "piUInt8:0 piUInt8:255"},
        {"uint[] a; qnLoadFile(a, \"two.bin\");", "piUInt8:0 piUInt8:255"},
        {"int[] a; a.append(7); a.append(8); qnLoadFile(a, \"empty.bin\");", ""},
        // packed bytes become elements the script changes
        {"uint[] a; qnLoadFile(a, \"two.bin\"); a[0] = a[1] - 5; a[1]--;",
         "piUInt8:250 piUInt8:254"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        rerun(c.script);
        EXPECT_EQ(elements("a"), c.elements);
    }
}

TEST_F(cQnLoadFileTest, FirstSearchFolderWins) {
    vmmfiletest::writeFile(dir.file("first/same.bin"), "\x01");
    vmmfiletest::writeFile(dir.file("second/same.bin"), "\x02\x03");
    run("int[] a; qnLoadFile(a, \"same.bin\");");
    EXPECT_EQ(elements("a"), "piUInt8:1");
}

TEST_F(cQnLoadFileTest, RefusedCallsLeaveTheArray) {
    vmmfiletest::writeFile(dir.file("first/two.bin"), "\x01\x02");
    const struct {
        const char* call;
        const char* chain;
    } cases[] = {
        {"qnLoadFile(a, \"two.bin\", 1);",
         "qnLoadFromFile: Thrid parameter (file format) is not supported yet"},
        {"qnLoadFile(s, \"two.bin\");", "qnLoadFromFile: Only int[] type is supported as buffer!"},
        {"qnLoadFile(n, \"two.bin\");", "qnLoadFromFile: Only int[] type is supported as buffer!"},
        {"qnLoadFile(b, \"two.bin\");", "qnLoadFromFile: Only int[] type is supported as buffer!"},
        // The script reports the outer message of the chain.
        {"qnLoadFile(a, \"none.bin\");", "qnLoadFile failed!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        const std::string chain =
            errorChain(std::string("int[] a; a.append(7); string[] s; s.append(\"x\"); int n = 1;"
                                   "cVMMPhysModel b;") +
                       c.call);
        EXPECT_NE(chain.find(c.chain), std::string::npos) << chain;
        EXPECT_EQ(elements("a"), "piInt64:7");
        EXPECT_EQ(global("n"), "1");
    }
    EXPECT_EQ(errorOf("int[] a; qnLoadFile(a);"), 1002);
    EXPECT_EQ(errorOf("int[] a; qnLoadFile(a, \"two.bin\", 1, 2);"), 1003);
}

} // namespace
