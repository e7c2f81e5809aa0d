// Tests of the buffer script types and their constructors: declarations of every form, the
// operators, truth and the failures scripts meet.
#include "vmmkslscripttest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

class cVMMTypesTest : public vmmksltest::cVMMScriptTest {};

TEST_F(cVMMTypesTest, TypesAndTheirScopes) {
    EXPECT_EQ(scriptType("cVMMPhysModel").typeId(), ksl::cTypeManager::Custom);
    EXPECT_EQ(scriptType("cVMMLogicalModel").typeId(), ksl::cTypeManager::Custom);
    EXPECT_EQ(std::string(scriptType("cVMMPhysModel").scope().debugName().c_str()),
              "cVMMPhysModelScope");
    EXPECT_EQ(std::string(scriptType("cVMMLogicalModel").scope().debugName().c_str()),
              "cVMMLogicalModelScope");
    EXPECT_EQ(createObjectError("cVMMPhysModel"),
              "Unable to create a cKVSVMMPhysicalType without constructor!");
    EXPECT_EQ(createObjectError("cVMMLogicalModel"),
              "Unable to create a cKVSVMMLogicalType without constructor!");
    // Wrong argument counts of a model method.
    EXPECT_EQ(errorOf("cVMMPhysModel b; b.setAspect(\"Color\");"), 1002);
    EXPECT_EQ(errorOf("cVMMPhysModel b; b.setOnChange(\"f\", b, 1);"), 1003);
}

TEST_F(cVMMTypesTest, PhysicalDeclarations) {
    struct Case {
        const char* script;
        unsigned int unmapped;
    };
    const Case cases[] = {
        {"cVMMPhysModel b;", 0xFF},
        {"cVMMPhysModel b(0);", 0x00},
        {"cVMMPhysModel b(0x1FF);", 0xFF},
        {"cVMMPhysModel b(0x42);", 0x42},
        {"cVMMPhysModel b(\"just text\");", 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        rerun(c.script);
        ASSERT_NE(findNode<kmva::cDMVMMPhysical>("b"), nullptr);
        EXPECT_EQ(byteAt(physical("b"), 0x1234), c.unmapped);
        EXPECT_EQ(&findNode<kmva::cDMVMMPhysical>("b")->object(), &physical("b"));
    }
}

TEST_F(cVMMTypesTest, PhysicalDeclarationErrors) {
    EXPECT_THAT(errorMessage("cVMMPhysModel b(1.5);"),
                HasSubstr("Unsupported type of parameter of type double for VMMPhysical!"));
    EXPECT_THAT(errorMessage("cVMMPhysModel b(true);"),
                HasSubstr("Unsupported type of parameter of type bool for VMMPhysical!"));
    EXPECT_THAT(
        errorMessage("cVMMPhysModel p; cVMMLogicalModel w(p, 0, 4); cVMMPhysModel b(w);"),
        HasSubstr("Unsupported type of parameter of type cVMMLogicalModel for VMMPhysical!"));
    EXPECT_THAT(errorMessage("cVMMPhysModel p; cVMMPhysModel b(p, 1);"),
                HasSubstr("Unsupported type of parameter of type cVMMPhysModel for VMMPhysical!"));
}

TEST_F(cVMMTypesTest, ExistingNodeCopiesAndTemporaries) {
    cVMMPhysical given(static_cast<char>(0));
    given.setByte(0x10, 0x77);
    kmva::cDMVMMPhysical& node = addPhysicalNode(root, "b", given);
    run("cVMMPhysModel b; cVMMPhysModel c(b);");
    // Bound to the node of that name: no buffer of its own.
    EXPECT_EQ(&physical("b"), &node.object());
    EXPECT_EQ(byteAt(physical("b"), 0x10), 0x77u);
    EXPECT_EQ(byteAt(physical("b"), 0x11), 0u);
    // The copy shares the node.
    EXPECT_EQ(&physical("c"), &node.object());
    // Changing the given buffer does not reach the node's copy.
    given.setByte(0x10, 0x11);
    EXPECT_EQ(byteAt(node.object(), 0x10), 0x77u);

    // A construction outside a declaration names its node "tmp"; the copy keeps it.
    rerun("cVMMPhysModel t(cVMMPhysModel(3));");
    ASSERT_NE(findNode<kmva::cDMVMMPhysical>("tmp"), nullptr);
    EXPECT_EQ(&findNode<kmva::cDMVMMPhysical>("tmp")->object(), &physical("t"));
    EXPECT_EQ(byteAt(physical("t"), 0), 3u);
}

TEST_F(cVMMTypesTest, ReferenceFormFindsTheViewParametersNode) {
    cVMMPhysical given(static_cast<char>(0));
    kmva::cDMVMMPhysical& node = addPhysicalNode(form, "buf", given);
    run("cVMMPhysModel b(\"form\", \"buf\");");
    EXPECT_EQ(&physical("b"), &node.object());
    EXPECT_EQ(findNode<kmva::cDMVMMPhysical>("b"), nullptr);
}

TEST_F(cVMMTypesTest, Windows) {
    run("cVMMPhysModel p; cVMMLogicalModel w(p, 0x100, 0x10); cVMMLogicalModel v(w, 4, 2);"
        "cVMMLogicalModel c(w);");
    for (unsigned int i = 0; i < 0x20; ++i)
        physical("p").setByte(0xF8 + i, static_cast<char>(i));
    EXPECT_EQ(byteAt(logical("w"), 0), 0x08u);
    EXPECT_EQ(byteAt(logical("w"), 0xF), 0x17u);
    EXPECT_EQ(logical("w").logicalSize(), 0x10u);
    EXPECT_EQ(byteAt(logical("v"), 0), 0x0Cu); // a window onto the window
    EXPECT_EQ(byteAt(logical("c"), 1), 0x09u);
    ASSERT_NE(findNode<kmva::cDMVMMLogical>("w"), nullptr);

    const char* const invalid = "Invalid constructor parameters for creating an object of "
                                "cVMMLogicalModel!";
    EXPECT_THAT(errorMessage("cVMMLogicalModel w;"), HasSubstr(invalid));
    EXPECT_THAT(errorMessage("cVMMPhysModel p; cVMMLogicalModel w(p);"), HasSubstr(invalid));
    EXPECT_THAT(errorMessage("cVMMPhysModel p; cVMMLogicalModel w(p, 1);"), HasSubstr(invalid));
    EXPECT_EQ(errorOf("cVMMLogicalModel w(5, 1, 2);"), 1414);
    EXPECT_THAT(errorMessage("IntModel i(1); cVMMLogicalModel w(i, 1, 2);"),
                HasSubstr("Object \"i\" does not provide an AbstractVM model!"));
}

TEST_F(cVMMTypesTest, Assignments) {
    run("cVMMPhysModel p; cVMMPhysModel q; cVMMLogicalModel a(p, 0x10, 4);"
        "cVMMLogicalModel b(q, 0x20, 8); a = b;");
    physical("q").setByte(0x21, 0x33);
    EXPECT_EQ(byteAt(logical("a"), 1), 0x33u);
    EXPECT_EQ(logical("a").logicalStartAddress(), 0x20u);
    EXPECT_EQ(logical("a").logicalSize(), 8u);
    EXPECT_EQ(logical("b").logicalStartAddress(), 0x20u); // the right one unchanged

    rerun("cVMMPhysModel p; cVMMLogicalModel a(p, 0x10, 4); a = p;");
    physical("p").setByte(1, 0x44);
    EXPECT_EQ(byteAt(logical("a"), 1), 0x44u);
    EXPECT_EQ(logical("a").logicalStartAddress(), 0u);
    EXPECT_EQ(logical("a").logicalSize(), physical("p").logicalSize());

    rerun("cVMMPhysModel p; cVMMLogicalModel a(p, 0x10, 4); IntModel i(3); a = i;");
    EXPECT_EQ(logical("a").logicalStartAddress(), 0x10u);

    const ksltest::cErrorCase cases[] = {
        {"cVMMPhysModel p; cVMMPhysModel q; p = q;", 1200},
        {"cVMMPhysModel p; p = 1;", 1200},
        {"cVMMPhysModel p; cVMMLogicalModel a(p, 0, 4); a = 1;", 1414},
        {"cVMMPhysModel p; cVMMLogicalModel a(p, 0, 4); a += a;", 1200},
        {"cVMMPhysModel p; cVMMLogicalModel a(p, 0, 4); a << a;", 1200},
        {"cVMMPhysModel p; p++;", 1200},
        {"cVMMPhysModel p; int r = 1; if (p) r = 2;", 0},
    };
    expectErrors(cases);
    rerun("cVMMPhysModel p; int r = 1; if (p) r = 2;");
    EXPECT_EQ(global("r"), "1");
}

TEST_F(cVMMTypesTest, AssignmentSubmitsOneChange) {
    const char* const setup =
        "cVMMPhysModel p; cVMMLogicalModel a(p, 0x10, 4); cVMMLogicalModel b(p, 0, 2);";
    rerun(setup);
    const std::uint32_t before = findNode<kmva::cDMVMMLogical>("a")->contentsVersion();
    rerun(std::string(setup) + "a = b;");
    EXPECT_EQ(findNode<kmva::cDMVMMLogical>("a")->contentsVersion(), before + 1);
}

} // namespace
