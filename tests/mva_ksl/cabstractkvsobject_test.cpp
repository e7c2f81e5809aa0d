// Tests of the model-bound object base: the on-change handler's injected calls, its restart
// after a busy call, the handler lock with its retry, handler lifetimes and checked casts.
#include "../kov_core/exceptiontext.h"
#include "../kov_core/manualmainqueue.h"
#include "../kov_sl/kslscripttest.h"
#include "../mva2/mvatestapp.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_sl/types/cvaluefactory.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/cmva2ksl.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

/// A model-bound object without a node; its type is the bool type.
class cPlainKVSObject : public cAbstractKVSObject {
public:
    cPlainKVSObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding)
        : cAbstractKVSObject(typeMgr, binding) {}

    [[nodiscard]] cAbstractObject* createCopy() const override {
        return new cPlainKVSObject(*this);
    }
    [[nodiscard]] cAbstractObject* createTmpCopy() const override { return createCopy(); }
    [[nodiscard]] ksl::cAbstractType& type() override { return typeMgr().boolType(); }
    [[nodiscard]] const ksl::cAbstractType& type() const override { return typeMgr().boolType(); }
    [[nodiscard]] bool isTrue() const override { return false; }
    [[nodiscard]] kmva::cAbstractNodeUI* hasModel() const override { return nullptr; }
    [[nodiscard]] kmva::cAbstractNodeUI& model() override { return *hasModel(); }
    void applyVarData() override {}
};

/// A script with a call counter and handler functions, a core on its interpreter and an
/// object with a handler on onChange; the main work queue is driven by hand.
class cKVSHandlerTest : public ksltest::cScriptTest {
protected:
    cKVSHandlerTest()
        : viewMgr(env.mgr), root("R"), core(interpreter, viewMgr, locale, args, root),
          object(std::make_unique<cPlainKVSObject>(interpreter.typeMgr(), core)) {
        run("int calls = 0; int others = 0; void onChange() { calls = calls + 1; }"
            "void other() { others = others + 1; }"
            "int lastN = 0; struct C { int n = 0; void bump() { n = n + 1; lastN = n; } }; C c;");
        setHandler("onChange");
    }

    void setHandler(const char* name, tHandle thisObject = tHandle()) {
        object->setOnChangeCallBack(kucs::cString(name), thisObject);
    }
    /// Runs the injected calls, then the due works, until neither has anything left.
    void settle() {
        for (int round = 0; round < 4; ++round) {
            interpreter.execute(0);
            kovtest::cManualMainQueue::process();
        }
    }
    tHandle object_(const char* name) {
        const kstd::cAsciiString key(name);
        return interpreter.globalScope().tryFindObject(
            kstd::tConstArrayRef<char>(key, 0, key.length()), ksl::cScope::SearchAll);
    }

    kovtest::cManualMainQueue queue;
    kovtest::cMVAEnvironment env;
    kmva::cDVAbstractDataViewMgr viewMgr;
    kucs::cLILocale locale;
    kmva::cDVDataViewArgList args;
    kmva::cDMDataModel root;
    cMVA2KSL core;
    std::unique_ptr<cPlainKVSObject> object;
};

TEST_F(cKVSHandlerTest, ChangesWhileACallIsPendingGiveExactlyOneMoreCall) {
    object->fireHandler();
    object->fireHandler();
    object->submitOnChangeCallBack();
    EXPECT_EQ(kovtest::cManualMainQueue::count("Delayed handler restart."), 0u);
    interpreter.execute(0);
    EXPECT_EQ(global("calls"), "1");
    // The popped call planned one restart for the two changes it missed.
    EXPECT_EQ(kovtest::cManualMainQueue::count("Delayed handler restart."), 1u);
    settle();
    EXPECT_EQ(global("calls"), "2");
    object->fireHandler();
    settle();
    EXPECT_EQ(global("calls"), "3");
}

TEST_F(cKVSHandlerTest, LockedChangeIsDeliveredOnlyByARetryAfterUnlock) {
    object->lockHandler();
    object->fireHandler();
    settle();
    EXPECT_EQ(global("calls"), "0");
    object->unlockHandler();
    settle();
    EXPECT_EQ(global("calls"), "0"); // unlocking alone delivers nothing

    // A retry while locked keeps the deferred work running until the lock is gone.
    object->lockHandler();
    object->retryHandler();
    kpi::cWork* const deferred =
        kovtest::cManualMainQueue::find("Delayed KSL method invocation onChange");
    ASSERT_NE(deferred, nullptr);
    settle();
    EXPECT_TRUE(deferred->isStarted());
    EXPECT_EQ(global("calls"), "0");
    object->unlockHandler();
    settle();
    EXPECT_FALSE(deferred->isStarted());
    EXPECT_EQ(global("calls"), "1");
    object->retryHandler(); // nothing held any more
    settle();
    EXPECT_EQ(global("calls"), "1");
}

TEST_F(cKVSHandlerTest, EmptyNameRemovesTheHandler) {
    setHandler("");
    object->fireHandler();
    settle();
    EXPECT_EQ(global("calls"), "0");
}

TEST_F(cKVSHandlerTest, MethodIsCalledOnItsThisObjectWhileThatLives) {
    tHandle c = object_("c");
    ASSERT_TRUE(c);
    setHandler("bump", c);
    EXPECT_NE(kovtest::cManualMainQueue::find("Delayed KSL method invocation C::bump"), nullptr);
    object->fireHandler();
    settle();
    EXPECT_EQ(global("lastN"), "1");

    // A this-object that has gone silences the handler; the handler never kept it.
    tHandle temporary(ksl::cValueFactory::newInt(interpreter.typeMgr(), 1));
    setHandler("onChange", temporary);
    temporary = tHandle();
    object->fireHandler();
    settle();
    EXPECT_EQ(global("calls"), "0");
}

TEST_F(cKVSHandlerTest, CopyHasItsOwnUnlockedHandler) {
    object->lockHandler();
    object->setNoKVSNoExactCopy(true);
    std::unique_ptr<cPlainKVSObject> copy(static_cast<cPlainKVSObject*>(object->createCopy()));
    EXPECT_FALSE(copy->isHandlerLocked());
    EXPECT_TRUE(copy->isNoKVSExactCopy());
    EXPECT_EQ(&copy->binding(), &core);
    ASSERT_NE(copy->onChangeHandler(), nullptr);
    EXPECT_NE(copy->onChangeHandler(), object->onChangeHandler());
    EXPECT_EQ(copy->onChangeHandler()->functionName(), kucs::cString("onChange"));
    object.reset();
    copy->fireHandler();
    settle();
    EXPECT_EQ(global("calls"), "1");
}

TEST_F(cKVSHandlerTest, HandlerGoneWhileItsCallOrRestartIsPendingIsNeverReached) {
    // Replaced while the injected call is pending: the pop reaches nobody.
    object->fireHandler();
    object->fireHandler();
    setHandler("other");
    settle();
    EXPECT_EQ(global("calls"), "1");
    EXPECT_EQ(global("others"), "0");

    // Destroyed while its restart is planned: the restart calls nothing.
    object->fireHandler();
    object->fireHandler();
    interpreter.execute(0);
    EXPECT_EQ(global("others"), "1");
    ASSERT_EQ(kovtest::cManualMainQueue::count("Delayed handler restart."), 1u);
    object.reset();
    settle();
    EXPECT_EQ(global("others"), "1");
}

TEST_F(cKVSHandlerTest, CheckedCastsOfAnotherKindThrowTheBugException) {
    struct Case {
        void (*cast)(cAbstractKVSObject&);
        const char* text;
    };
    const Case cases[] = {
        {[](cAbstractKVSObject& o) { (void)o.intObject(); }, "Not an cKVSIntType!"},
        {[](cAbstractKVSObject& o) { (void)o.boolObject(); }, "Not an cKVSBoolType!"},
        {[](cAbstractKVSObject& o) { (void)o.doubleObject(); }, "Not an cKVSDoubleObject type!"},
        {[](cAbstractKVSObject& o) { (void)std::as_const(o).blockObject(); },
         "Not an KVSLockObject type!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            c.cast(*object);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.text);
        }
    }
    EXPECT_EQ(&object->kvsObject(), object.get());
    object->submit(); // no node: nothing to do
}

} // namespace
