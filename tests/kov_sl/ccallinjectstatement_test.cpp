// Call injection: a host calls a script function by name into a reset or running
// interpreter and learns the result from the pop notification.
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tvector.h"
#include "kov_sl/statements/ccallinjectstatement.h"
#include "kov_sl/types/cbitint.h"
#include "kslscripttest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

/// Records the pop notifications and the return values seen at each.
struct cPopListener : krmi::cConnectable {
    std::vector<std::string> results;
    piVoid sltPopped(const ksl::cStatementBase& statement) {
        auto& inject = const_cast<ksl::cStatementBase&>(statement);
        const tHandle value = inject.isCallInjectStatement()->returnValue();
        results.push_back(value ? std::string(value->toString().c_str()) : "(null)");
        return {};
    }
    void listen(ksl::cStatementBase& statement) {
        statement.sigNotifyPop().connect(krmi::slotCall(*this, &cPopListener::sltPopped), 1);
    }
};

class cCallInjectTest : public ksltest::cScriptTest {
protected:
    tHandle makeInt(std::int64_t value) {
        const auto& type = static_cast<const ksl::cBITInt64&>(interpreter.typeMgr().intType());
        return tHandle(type.createInt(interpreter.typeMgr(), value));
    }
    kstd::tVector<tHandle> ints(std::initializer_list<std::int64_t> values) {
        kstd::tVector<tHandle> out;
        for (const std::int64_t v : values)
            out.push_back(makeInt(v));
        return out;
    }

    tHandle object(const char* name) {
        mName = kstd::cAsciiString(name);
        return interpreter.globalScope().tryFindObject(
            kstd::tConstArrayRef<char>(mName, 0, mName.length()), 0);
    }

    cPopListener listener;
    kstd::cAsciiString mName;
};

TEST_F(cCallInjectTest, ResetInterpreterRunsTheCallFirstAndNotifiesOnce) {
    struct {
        const char* function;
        std::initializer_list<std::int64_t> arguments;
        const char* result;
    } const cases[] = {
        {"cb", {21}, "42"},
        {"add", {40, 2}, "42"},
        {"noValue", {7}, "(null)"}, // returns without value
        {"int", {5}, "(null)"},     // built-in functions hand back no value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        listener.results.clear();
        load("int cb(int a) { return a * 2; } int add(int a, int b) { return a + b; }\n"
             "void noValue(int a) { int t = a; } int after = 1;");
        std::vector<ksl::cStatementBase*> injected;
        struct cInjectListener : krmi::cConnectable {
            std::vector<ksl::cStatementBase*>* seen;
            piVoid slt(ksl::cStatementBase& s) {
                seen->push_back(&s);
                return {};
            }
        } onInject;
        onInject.seen = &injected;
        interpreter.sigStatementInjected.connect(krmi::slotCall(onInject, &cInjectListener::slt),
                                                 1);
        ksl::cStatementBase& statement =
            interpreter.injectFunctionCall(c.function, ints(c.arguments), tHandle());
        EXPECT_EQ(injected, std::vector<ksl::cStatementBase*>{&statement});
        EXPECT_TRUE(statement.isInjected());
        listener.listen(statement);
        while (listener.results.empty())
            ASSERT_FALSE(interpreter.poll());
        EXPECT_EQ(listener.results, std::vector<std::string>{c.result});
        EXPECT_EQ(global("after"), "(none)"); // the script has not run yet
        interpreter.execute(0);
        EXPECT_EQ(global("after"), "1");
        EXPECT_EQ(listener.results.size(), 1u);
    }
}

TEST_F(cCallInjectTest, CallErrorsLeaveThePoll) {
    struct {
        const char* function;
        std::initializer_list<std::int64_t> arguments;
        int code;
    } const cases[] = {
        {"missing", {}, 1000},
        {"cb", {1, 2}, 1003},
        {"cb", {}, 1002},
        {"fails", {}, 1502}, // an exception thrown inside and never caught
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        load("int cb(int a) { return a; } int fails() { throw \"no\"; }");
        (void)interpreter.injectFunctionCall(c.function, ints(c.arguments), tHandle());
        int code = 0;
        try {
            interpreter.execute(0);
        } catch (const ksl::cRuntimeErrorException& e) {
            code = e.errorCode();
        }
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(cCallInjectTest, InjectedIntoARunningScriptRunsBeforeItContinues) {
    load("int log = 0; void mark(int m) { log = log * 10 + m; } mark(1); mark(2);");
    while (global("log") != "1")
        ASSERT_FALSE(interpreter.poll());
    (void)interpreter.injectFunctionCall("mark", ints({7}), tHandle());
    interpreter.execute(0);
    EXPECT_EQ(global("log"), "172");
}

TEST_F(cCallInjectTest, AScriptStoppedDeepInsideAFunctionGoesOnWhereItWas) {
    // Stopped between two statements: the statements' own steps (int code, which runs such a
    // function in strides, puts a run back before an injected call instead).
    interpreter.evaluator().setDirectRunner(nullptr);
    load("int log = 0; void mark(int m) { log = log * 10 + m; } int f() { for (int i = 1; i < 4; "
         "i++) { { if (i > 0) { mark(i); } } } return 5; } int x = f();");
    while (global("log") != "1")
        ASSERT_FALSE(interpreter.poll());
    (void)interpreter.injectFunctionCall("mark", ints({7}), tHandle());
    interpreter.execute(0);
    EXPECT_EQ(global("log"), "1723");
    EXPECT_EQ(global("x"), "5");
}

TEST_F(cCallInjectTest, MethodsAreCalledOnTheGivenObject) {
    run("struct C { int n = 1; int add(int k) { n = n + k; return n; } }; C c; C d;");
    const tHandle c = object("c");
    const tHandle d = object("d");
    ASSERT_TRUE(c && d);
    listener.listen(interpreter.injectFunctionCall("add", ints({41}), c));
    interpreter.execute(0);
    listener.listen(interpreter.injectFunctionCall("add", ints({1}), d)); // d's own member
    interpreter.execute(0);
    EXPECT_EQ(listener.results, (std::vector<std::string>{"42", "2"}));
    (void)interpreter.injectFunctionCall("missing", ints({}), c);
    EXPECT_THROW(interpreter.execute(0), ksl::cRuntimeErrorException);
}

TEST_F(cCallInjectTest, HostOwnedStatementRunsAgainAfterRestart) {
    load("int sum(int a, int b) { return a + b; }");
    ksl::cCallInjectStatement statement(interpreter.typeMgr(), "sum", ints({1}), tHandle());
    statement.addArgument(makeInt(2));
    EXPECT_EQ(statement.typeName(), "call injection statement");
    EXPECT_FALSE(statement.returnValue());
    listener.listen(statement);
    for (int run = 0; run < 2; ++run) {
        interpreter.injectStatement(statement);
        while (statement.isInjected())
            (void)interpreter.poll();
        EXPECT_EQ(statement.stateString(), "(no context): call injection statement (level 0)");
    }
    EXPECT_EQ(listener.results, (std::vector<std::string>{"3", "3"}));
}

} // namespace
