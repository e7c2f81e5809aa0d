// Structs declared in scripts: member initialisation and the constructor member, member-wise
// assignment and comparison, struct parameters, the declaration errors, and what struct
// values and their initialisation statements do on their own.
#include "kov_sl/objects/cstructobject.h"
#include "kov_sl/statements/cdeclarationstructstatement.h"
#include "kov_sl/types/cstructtype.h"
#include "ksltestsupport.h"
#include "kslscripttest.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

class cStructTest : public ksltest::cScriptTest {
protected:
    /// The global object name, which must exist.
    tHandle object(const char* name) {
        mName = kstd::cAsciiString(name);
        tHandle found = interpreter.globalScope().tryFindObject(
            kstd::tConstArrayRef<char>(mName, 0, mName.length()), 0);
        EXPECT_TRUE(found) << name;
        return found;
    }
    /// The names of the objects in a struct value's member scope, in order.
    static std::string members(const ksl::cAbstractObject& value) {
        std::string names;
        for (const tHandle& member : value.structObjectType().constScope().objects())
            names += std::string(member->nameView()) + ";";
        return names;
    }

private:
    kstd::cAsciiString mName;
};

/// Declares a counter that member initialisers can call.
constexpr const char* cCounter = "int count = 0; int tick() { count = count + 1; return count; }\n";

TEST_F(cStructTest, ScriptsUseStructValues) {
    struct {
        const char* script;
        const char* r;
    } const cases[] = {
        {"struct P { int x = 1; int y = x + 1; }; P p; int r = p.x * 10 + p.y;", "12"},
        // A member function named like the struct runs after the members are set.
        {"struct P { int x = 1; void P() { x = x + 10; } }; P p; int r = p.x;", "11"},
        {"struct C { int n = 0; void inc() { n = n + 1; } }; C c; c.inc(); c.inc(); int r = c.n;",
         "2"},
        // Assignment goes member by member and copies nothing of the source's identity.
        {"struct P { int x; int y; }; P a; P b; b.x = 5; b.y = 6; a = b; b.x = 7;"
         "int r = a.x * 10 + a.y;",
         "56"},
        {"struct P { int x; int y; }; P a; P b; bool r = a == b;", "true"},
        {"struct P { int x; int y; }; P a; P b; b.y = 1; bool r = a == b;", "false"},
        {"struct P { int x; int y; }; P a; P b; b.y = 1; bool r = a != b;", "true"},
        {"struct P { int x; int y; }; P a; P b; bool r = a != b;", "false"},
        // Two values share the type's functions but not its members.
        {"struct C { int n = 0; void inc() { n = n + 1; } }; C a; C b; a.inc(); int r = b.n;",
         "0"},
        // By value: the function works on its own copy; by reference on the caller's value.
        {"struct P { int x = 1; }; int f(P p) { p.x = p.x + 1; return p.x; } P q; q.x = 5;"
         "int r = f(q) * 10 + q.x;",
         "65"},
        {"struct P { int x = 1; }; void g(P& p) { p.x = 9; } P q; g(q); int r = q.x;", "9"},
        // Nested types: enum constants are static members of the struct's scope.
        {"struct S { enum E { A, B }; int x = 1; }; S s; int r = s.x + S::B;", "2"},
        {"struct O { struct I { int v = 4; }; I i; int w = 2; }; O o; int r = o.i.v * 10 + o.w;",
         "42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        EXPECT_EQ(global("r"), c.r);
    }
}

TEST_F(cStructTest, MembersComeIntoBeingInDeclarationOrder) {
    run("struct P { int b = 1; string a; double c; }; P p;");
    EXPECT_EQ(members(*object("p")), "b;a;c;");
    EXPECT_EQ(object("p")->toString(), "struct");
    EXPECT_FALSE(object("p")->isTrue());
}

TEST_F(cStructTest, StructParametersAreInitialisedAnewBeforeEveryCall) {
    run(std::string(cCounter) +
        "struct T { int v = tick(); }; int f(T t) { return t.v; } T a; int r1 = f(a);"
        "int r2 = f(a); int r = count;");
    EXPECT_EQ(global("r1"), "1"); // the argument's value, assigned after the template's run
    EXPECT_EQ(global("r2"), "1");
    EXPECT_EQ(global("r"), "3"); // a, then the template once per call
}

TEST_F(cStructTest, ResetForgetsTheTypesTheLastTextDeclared) {
    const std::string text = "struct P { int x = 1; }; enum E { A }; P p; E e;";
    run(text);
    run(text); // the same text declares its types again
    EXPECT_EQ(errorOf("P q;"), 1404);
    EXPECT_EQ(errorOf("E f;"), 1404);
    EXPECT_EQ(global("int"), "(none)"); // built-in types and functions stay
    EXPECT_EQ(errorOf("int i = int(3);"), 0);
}

TEST_F(cStructTest, DeclarationErrors) {
    struct {
        const char* script;
        int code;
    } const cases[] = {
        {"struct S { int a; }; struct S { int b; };", 1418},
        {"struct S { int a; }; enum S { A };", 1418},
        {"struct S { int a; a = 1; };", 1304},
        {"struct S { return 1; };", 1304},
        {"struct S { { int a; } };", 1304},
        {"struct S { int a; }", 104},
        {"struct S int a; };", 116},
        {"struct S { int a;", 104}, // the text ends before "}" and ";"
        {"struct P { int x; }; struct Q { int x; }; P p; Q q; p = q;", 1400},
        {"struct P { int x; }; P a; P b; a += b;", 1200},
        {"struct P { int x; }; P a; ++a;", 1200},
        {"struct P { int x; }; P a; a++;", 1200},
        {"struct P { int x; }; P a; P b; bool c = a && b;", 1200},
        {"struct P { int x; }; P a; a = 1;", 1403},
        {"struct P { int x; }; P a; int b = a;", 1401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(errorOf(c.script), c.code);
    }
}

TEST_F(cStructTest, NonDeclarationMemberNamesItsStatement) {
    try {
        run("struct S { x; };");
        FAIL() << "no error";
    } catch (const ksl::cRuntimeErrorException& e) {
        ASSERT_NE(e.liMessage(), nullptr);
        EXPECT_EQ(ksltest::bound(*e.liMessage(), "%stname%|%sName%"), "expression statement|S");
    }
}

TEST_F(cStructTest, OrderingOperatorsAreInvalid) {
    try {
        run("struct P { int x; }; P a; P b; bool c = a < b;");
        FAIL() << "no error";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_EQ(ksltest::keyOf(e), "Internal error: Invalid operator!");
    }
}

TEST_F(cStructTest, CopiesCarryTheirOwnMembers) {
    run("struct P { int x = 1; int y = 2; }; P p;");
    const tHandle source = object("p");
    const tHandle bare(new ksl::cStructObject(source->structObjectType()));
    EXPECT_EQ(members(*bare), "");
    const tHandle copy(source->createCopy());
    EXPECT_EQ(members(*copy), "x;y;");
    copy->type().scope().objects()[0]->varData().miInteger = 7;
    EXPECT_EQ(copy->type().scope().objects()[0]->toString(), "7");
    EXPECT_EQ(source->type().scope().objects()[0]->toString(), "1");
    // Functions are shared, members are not.
    EXPECT_EQ(copy->type().scope().functions().size(), source->type().scope().functions().size());
    EXPECT_THROW((void)copy->varData(), kstd::cAbstractException);
}

TEST_F(cStructTest, StaticValuesRunTheirInitialisationOnce) {
    run(std::string(cCounter) + "struct T { int v = tick(); }; T t; T u; int before = count;");
    EXPECT_EQ(global("before"), "2");
    struct {
        const char* name;
        bool isStatic;
        const char* count; // after three more runs
    } const cases[] = {{"t", false, "5"}, {"u", true, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(std::string(cCounter) + "struct T { int v = tick(); }; T t; T u;");
        tHandle value = object(c.name);
        value->setStatic(c.isStatic);
        ksl::cStatementBase& init = value->structObjectType().declarationSequence();
        for (int i = 0; i < 3; ++i) {
            init.pushRuntimeData(interpreter.globalScope(), nullptr);
            init.execPrepareRestart();
            interpreter.evaluator().executeStatement(init, value);
            init.popRuntimeData();
        }
        EXPECT_EQ(global("count"), c.count);
        EXPECT_EQ(members(*value), "v;");
    }
}

} // namespace
