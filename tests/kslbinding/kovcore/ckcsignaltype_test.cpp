// Tests of component signals connected to script functions: the checks at connect time,
// arguments, reference parameters and results across the emission, and an emission inside
// a script step that called the emitting slot.
#include "kov_core/std/cruntimeexception.h"
#include "kovcorebindingtest.h"
#include "kslkovcore/libkslkovcorebinding/ckcinterfaceodobject.h"
#include "kslkovcore/libkslkovcorebinding/ckcsignaltype.h"

#include <gmock/gmock.h>

namespace kslbtest {
namespace {

using testing::HasSubstr;

constexpr const char* cFunctions =
    "int got = 0; string text = \"\"; int pairs = 0;"
    "void onPair(int n, string t) { got = n; text = t; pairs = pairs + 1; }"
    "void onOne(int n) { got = n; }"
    "void onNone() { pairs = pairs + 100; }"
    "void onRef(int& v) { v = v + 10; }"
    "void byValue(int v) { got = v; }"
    "int onResult(int x) { int i = 0; int r = 0; while (i < x) { r = r + 3; i = i + 1; } return r; "
    "}"
    "void noResult(int x) { got = x; }"
    "void bad(int n, string t) { int z = 0; got = n / z; }"
    "KovInterface c = kcLoadComponent(\"testcomp\");";

std::string script(const std::string& body) { return std::string(cFunctions) + body; }

TEST_F(cKovCoreBindingTest, EmissionsRunTheConnectedFunctionWithTheirArguments) {
    ASSERT_EQ(run(script("c.sigPair.connect(\"onPair\"); c.sigNone.connect(\"onNone\");"
                         "c.emitPair(7, \"seven\"); int first = got; string firstText = text;"
                         "c.emitPair(8, \"eight\"); c.emitNone(); while (1) pause();")),
              "");
    EXPECT_EQ(global("first"), "7");
    EXPECT_EQ(global("firstText"), "seven");
    // The second emission starts from its own values.
    EXPECT_EQ(global("got"), "8");
    EXPECT_EQ(global("text"), "eight");
    EXPECT_EQ(global("pairs"), "102");
}

TEST_F(cKovCoreBindingTest, ReferenceAndResultGoBackToTheEmitter) {
    ASSERT_EQ(
        run(script("c.sigRef.connect(\"onRef\"); c.sigResult.connect(\"onResult\");"
                   "int handed = c.emitRef(5); int result = c.emitResult(4); while (1) pause();")),
        "");
    EXPECT_EQ(global("handed"), "15");
    EXPECT_EQ(global("result"), "12");
}

TEST_F(cKovCoreBindingTest, EmissionInsideAStepKeepsTheInterpretersState) {
    // The emitting slot is called in the middle of an expression inside a function with
    // locals; the connected function runs with loops and locals of its own in between.
    ASSERT_EQ(run(script("c.sigResult.connect(\"onResult\");"
                         "int outer(int a) { int local = a; int r = 1 + c.emitResult(local) * 2;"
                         "  return r + local; }"
                         "int total = 0; int k = 0;"
                         "while (k < 3) { total = total + outer(k + 1); k = k + 1; }"
                         "int direct = 100 - c.emitResult(2); while (1) pause();")),
              "");
    // outer(a) = 1 + 6a + a = 1 + 7a: 8 + 15 + 22.
    EXPECT_EQ(global("total"), "45");
    EXPECT_EQ(global("k"), "3");
    EXPECT_EQ(global("direct"), "94");
}

TEST_F(cKovCoreBindingTest, ConnectionsEndWithTheRunThatMadeThem) {
    ASSERT_EQ(run("void onNone() { } KovInterface c = kcLoadComponent(\"testcomp\");"
                  "c.setPersistent(); c.sigNone.connect(\"onNone\"); while (1) pause();"),
              "");
    // The next run has a function of the same name; the old connection must not reach it.
    ASSERT_EQ(run("int hits = 0; void onNone() { hits = hits + 1; } KovInterface c(\"testcomp\");"
                  "c.emitNone(); while (1) pause();"),
              "");
    EXPECT_EQ(global("hits"), "0");
}

TEST_F(cKovCoreBindingTest, ConnectRefusesFunctionsThatDoNotFitTheSignal) {
    const struct {
        const char* body;
        const char* error;
    } cases[] = {
        {"c.sigPair.connect(\"nope\");", "Function \"nope\" does not exists."},
        {"c.sigNone.connect(\"kcLocation\");",
         "Function \"kcLocation\" is not a script function. Signal must always be connected to "
         "KSL script functions when connecting them within a script."},
        {"c.sigPair.connect(\"onOne\");",
         "Unable to connect signal with function \"onOne\"! / Number of parameters is different "
         "(signal:2 / function:1)!"},
        {"c.sigRef.connect(\"byValue\");", "Slot parameter \"v\" must be a reference!"},
        {"c.sigResult.connect(\"noResult\");",
         "Slot return value does not match signal return specification (\"piInt64\")!"},
        {"c.sigPair.connect(\"bad\"); c.emitPair(1, \"x\");", "1600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_THAT(run(script(c.body)), HasSubstr(c.error));
    }
}

TEST_F(cKovCoreBindingTest, SignalObjectsBecomeInvalidWithTheirComponent) {
    ASSERT_EQ(run("KovInterface c = kcLoadComponent(\"testcomp\"); while (1) pause();"), "");
    auto* c = dynamic_cast<cKCInterfaceODObject*>(object("c").get());
    ASSERT_NE(c, nullptr);
    const kstd::cAsciiString name("sigNone");
    const kstd::tSharedObject<ksl::cAbstractObject> signal =
        c->createObjectOnDemand(kstd::tConstArrayRef<char>(name, 0, name.length()),
                                host->script.interpreter().globalScope());
    auto* original = dynamic_cast<cKCSignalObject*>(signal.get());
    ASSERT_NE(original, nullptr);
    EXPECT_FALSE(original->isTrue());
    const std::unique_ptr<ksl::cAbstractObject> copy(original->createCopy());
    byContext("testcomp").front()->removeLater();
    process();
    for (const ksl::cAbstractObject* o : {static_cast<const ksl::cAbstractObject*>(original),
                                          static_cast<const ksl::cAbstractObject*>(copy.get())}) {
        try {
            (void)dynamic_cast<const cKCSignalObject&>(*o).publicSignal();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(chainText(e), "The signal \"testcomp::sigNone\" is not valid anymore!");
        }
    }
}

} // namespace
} // namespace kslbtest
