// Tests of the script type MVAHandlerLock: locking by object, by name and by model, release
// by method and by leaving the scope, retry delivery and the argument errors.
#include "../kov_core/manualmainqueue.h"
#include "../kov_sl/kslscripttest.h"
#include "../mva2/mvatestapp.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/objects/cstructobject.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/types/ckvshandlerblocktype.h"
#include "mvakslscripttest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

/// A model-bound object on an optional node; its type is the bool type.
class cLockedKVSObject : public cAbstractKVSObject {
public:
    cLockedKVSObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, kmva::cAbstractNodeUI* node)
        : cAbstractKVSObject(typeMgr, binding), mpNode(node) {}

    [[nodiscard]] cAbstractObject* createCopy() const override {
        return new cLockedKVSObject(*this);
    }
    [[nodiscard]] cAbstractObject* createTmpCopy() const override { return createCopy(); }
    [[nodiscard]] ksl::cAbstractType& type() override { return typeMgr().boolType(); }
    [[nodiscard]] const ksl::cAbstractType& type() const override { return typeMgr().boolType(); }
    [[nodiscard]] bool isTrue() const override { return false; }
    [[nodiscard]] kmva::cAbstractNodeUI* hasModel() const override { return mpNode; }
    [[nodiscard]] kmva::cAbstractNodeUI& model() override { return *mpNode; }
    void applyVarData() override {}

private:
    kmva::cAbstractNodeUI* mpNode;
};

/// A core (with the lock and Model types); objects a and b (on nodes of model "m") and c (on
/// a node of m's sub-model) with handlers counting into ca, cb and cc.
class cKVSHandlerBlockTest : public ksltest::cScriptTest {
protected:
    cKVSHandlerBlockTest()
        : viewMgr(env.mgr), root("R"), m("m", root, nullptr), sub("sub", m, nullptr),
          core(interpreter, viewMgr, locale, args, root) {
        m.addNode(na);
        m.addNode(nb);
        sub.addNode(nc);
        a = add("a", &na);
        b = add("b", &nb);
        c = add("c", &nc);
    }
    ~cKVSHandlerBlockTest() override { interpreter.globalScope().clearObjects(); }

    /// Loads text with the counters and handlers, runs it and sets the handlers.
    void start(const std::string& text) {
        run("int ca = 0; int cb = 0; int cc = 0; void onA() { ca = ca + 1; }"
            "void onB() { cb = cb + 1; } void onC() { cc = cc + 1; }\n" +
            text);
        tHandle none;
        a->setOnChangeCallBack(kucs::cString("onA"), none);
        b->setOnChangeCallBack(kucs::cString("onB"), none);
        c->setOnChangeCallBack(kucs::cString("onC"), none);
    }
    cLockedKVSObject* add(const char* name, kmva::cAbstractNodeUI* node) {
        auto* const object = new cLockedKVSObject(interpreter.typeMgr(), core, node);
        object->setName(std::string_view(name));
        object->setBuiltIn();
        interpreter.globalScope().addObject(tHandle(kstd::tAutoPtr<ksl::cAbstractObject>(object)));
        return object;
    }
    void settle() {
        for (int round = 0; round < 4; ++round) {
            interpreter.execute(0);
            kovtest::cManualMainQueue::process();
        }
    }
    cKVSHandlerBlockObject& lock(const char* name) {
        const kstd::cAsciiString key(name);
        return interpreter.globalScope()
            .tryFindObject(kstd::tConstArrayRef<char>(key, 0, key.length()),
                           ksl::cScope::SearchAll)
            ->kvsObject()
            .blockObject();
    }
    std::string errorMessage(const std::string& text) {
        return kovtest::errorMessageOf([&] { run(text); });
    }

    kovtest::cManualMainQueue queue;
    kovtest::cMVAEnvironment env;
    kmva::cDVAbstractDataViewMgr viewMgr;
    kucs::cLILocale locale;
    kmva::cDVDataViewArgList args;
    kmva::cDMDataModel root;
    kmva::cDMDataModel m;
    kmva::cDMDataModel sub;
    tBoolNode na{"na"};
    tBoolNode nb{"nb"};
    tBoolNode nc{"nc"};
    cMVA2KSL core;
    cLockedKVSObject* a = nullptr;
    cLockedKVSObject* b = nullptr;
    cLockedKVSObject* c = nullptr;
};

TEST_F(cKVSHandlerBlockTest, HoldsHandlersUntilReleaseAndRetry) {
    start("MVAHandlerLock l(a, b);");
    a->fireHandler();
    a->fireHandler();
    b->fireHandler();
    settle();
    EXPECT_EQ(global("ca"), "0");
    EXPECT_EQ(global("cb"), "0");
    EXPECT_TRUE(lock("l").isBlocking());
    lock("l").release();
    EXPECT_FALSE(lock("l").isBlocking());
    settle();
    EXPECT_EQ(global("ca"), "0"); // unlocking alone delivers nothing
    lock("l").retry();
    settle();
    // One call per object that changed.
    EXPECT_EQ(global("ca"), "1");
    EXPECT_EQ(global("cb"), "1");
}

TEST_F(cKVSHandlerBlockTest, ScopeEndReleasesOnceAndMethodsWork) {
    start("bool was = false; bool now = true;\n"
          "{ MVAHandlerLock inner(a, b); was = inner.isLocked(); inner.release();"
          "  now = inner.isLocked(); }\n"
          "{ MVAHandlerLock other(c); }\n"
          "MVAHandlerLock twice(a, a);\n");
    EXPECT_EQ(global("was"), "true");
    EXPECT_EQ(global("now"), "false");
    EXPECT_FALSE(b->isHandlerLocked());
    EXPECT_FALSE(c->isHandlerLocked());
    // Listed twice, locked twice: one release unlocks both.
    EXPECT_TRUE(a->isHandlerLocked());
    lock("twice").release();
    lock("twice").release();
    EXPECT_FALSE(a->isHandlerLocked());
}

TEST_F(cKVSHandlerBlockTest, LocksByNameAndByModel) {
    start("string[] names; names.append(\"b\");\n"
          "MVAHandlerLock byName(names);\n"
          "Model mm(\"m\");\n"
          "MVAHandlerLock byModel(mm);\n");
    EXPECT_TRUE(b->isHandlerLocked());
    lock("byName").release();
    // The direct nodes of m count, those of its sub-model not.
    EXPECT_TRUE(a->isHandlerLocked());
    EXPECT_TRUE(b->isHandlerLocked());
    EXPECT_FALSE(c->isHandlerLocked());
}

TEST_F(cKVSHandlerBlockTest, ModelLockReachesStructMembers) {
    start("newModel(\"m\");\n"
          "struct S { BoolModel sx(true); };\n"
          "S s;\n"
          "Model mm(\"m\");\n"
          "MVAHandlerLock byModel(mm);\n");
    const kstd::cAsciiString key("s");
    const tHandle s = interpreter.globalScope().tryFindObject(
        kstd::tConstArrayRef<char>(key, 0, key.length()), ksl::cScope::SearchAll);
    ASSERT_TRUE(s);
    const tHandle sx = s->structObjectType().constScope().objects().front();
    ASSERT_TRUE(sx && sx->isKVSObject());
    EXPECT_TRUE(sx->kvsObject().isHandlerLocked());
}

TEST_F(cKVSHandlerBlockTest, BadArgumentsLockNothing) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"int x = 1; MVAHandlerLock l(a, x);",
         "Unsupported type (int) for object x passed as argument for MVAHandlerLock!"},
        {"int x = 1; string[] n; n.append(\"x\"); MVAHandlerLock l(a, n);",
         "Object \"x\" given in MVAHandlerLock object list is not a KVS object!"},
        {"string[] n; n.append(\"nothing\"); MVAHandlerLock l(a, n);",
         "Unable to find object \"nothing\"!"},
        {"string[] n; n.append(\"\"); MVAHandlerLock l(a, n);", "Object \"\" does not exist!"},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.script);
        EXPECT_THAT(errorMessage(cs.script), testing::HasSubstr(cs.message));
        EXPECT_FALSE(a->isHandlerLocked());
    }
}

} // namespace
