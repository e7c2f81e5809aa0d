// Tests of kmva::cDVDataViewArgList and its arguments: binding rules, the model watch,
// announcements, sharing, copy on write and how followers track removals and assignment.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using kcs::cComponentAddr;
using kmva::cDMDataModel;
using kmva::cDVDataViewArgList;
using tArgument = cDVDataViewArgList::cArgument;

/// Records every announcement of the lists it listens to as "<list>:<name>".
class cChangeLog : public krmi::cConnectable {
public:
    void listen(cDVDataViewArgList& list, const std::string& label) {
        mLabels.push_back({&list, label});
        list.sigParameterChanged.connect(krmi::slotCall(*this, &cChangeLog::sltChanged), 1);
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(mEntries);
        return out;
    }

private:
    piVoid sltChanged(const cDVDataViewArgList& list, const kstd::cAsciiString& name) {
        std::string label = "?";
        for (const auto& [known, text] : mLabels) {
            if (known == &list)
                label = text;
        }
        mEntries.push_back(label + ":" + name.c_str());
        return {};
    }

    std::vector<std::pair<const cDVDataViewArgList*, std::string>> mLabels;
    std::vector<std::string> mEntries;
};

/// The parameter names of list, in order.
std::vector<std::string> names(const cDVDataViewArgList& list) {
    std::vector<std::string> out;
    for (const tArgument* argument : list.arguments())
        out.emplace_back(argument->parameterName().c_str());
    return out;
}

/// The model name bound to parameter name in list ("-" when missing).
std::string modelOf(const cDVDataViewArgList& list, const char* name) {
    const tArgument* argument = list.tryFindParameter(name);
    return argument ? argument->modelName().c_str() : "-";
}

TEST(cDVDataViewArgListTest, ArgumentBindingFollowsItsResetRules) {
    cDMDataModel model("M");
    struct Case {
        const char* what;
        void (*apply)(tArgument&, cDMDataModel&);
        bool set;
        cComponentAddr location;
        const char* modelName;
        bool direct;
    };
    const Case cases[] = {
        {"name only", [](tArgument&, cDMDataModel&) {}, false, cComponentAddr(), "", false},
        {"bound by an empty model name",
         [](tArgument& a, cDMDataModel&) { a = tArgument("p", cComponentAddr(1, 7), ""); }, true,
         cComponentAddr(1, 7), "", false},
        {"reset by name", [](tArgument& a, cDMDataModel&) { a.reset(cComponentAddr(1, 7), "A.B"); },
         true, cComponentAddr(1, 7), "A.B", false},
        {"reset by an empty name",
         [](tArgument& a, cDMDataModel&) { a.reset(cComponentAddr(1, 7), ""); }, false,
         cComponentAddr(1, 7), "", false},
        {"reset to a model",
         [](tArgument& a, cDMDataModel& m) {
             a.reset(cComponentAddr(1, 7), "A.B");
             a.reset(m);
         },
         true, cComponentAddr(0, 0), "", true},
        {"unset keeps location and model name",
         [](tArgument& a, cDMDataModel& m) {
             a.reset(m);
             a.reset(cComponentAddr(1, 7), "A.B");
             a.reset();
         },
         false, cComponentAddr(1, 7), "A.B", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tArgument argument("p");
        c.apply(argument, model);
        EXPECT_EQ(argument.parameterName(), "p");
        EXPECT_EQ(argument.isSet(), c.set);
        EXPECT_EQ(argument.location(), c.location);
        EXPECT_EQ(argument.modelName(), c.modelName);
        EXPECT_EQ(argument.hasDM(), c.direct ? &model : nullptr);
    }
}

TEST(cDVDataViewArgListTest, ArgumentCopiesWatchTheirModelOnTheirOwn) {
    tArgument byName("n", cComponentAddr(1, 7), "App.Sub");
    tArgument direct("d");
    auto model = std::make_unique<cDMDataModel>("M");
    direct.reset(*model);

    tArgument copy(direct);
    tArgument assigned("x");
    assigned = byName;
    EXPECT_EQ(assigned.parameterName(), "n");
    EXPECT_EQ(assigned.location(), cComponentAddr(1, 7));
    EXPECT_EQ(assigned.modelName(), "App.Sub");
    EXPECT_TRUE(assigned.isSet());

    assigned.swap(copy);
    EXPECT_EQ(assigned.parameterName(), "d");
    EXPECT_EQ(assigned.hasDM(), model.get());
    EXPECT_EQ(copy.parameterName(), "n");
    EXPECT_EQ(copy.modelName(), "App.Sub");
    EXPECT_EQ(copy.hasDM(), nullptr);

    // The source and its copy each lose the model when it ends; both stay set.
    model.reset();
    for (const tArgument* argument : {&direct, &assigned}) {
        EXPECT_EQ(argument->hasDM(), nullptr);
        EXPECT_TRUE(argument->isSet());
        try {
            (void)argument->dm();
            ADD_FAILURE() << "dm() without a model must throw";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), "Model not set for parameter d!");
        }
    }
}

TEST(cDVDataViewArgListTest, AddingRefusesEmptyAndDuplicateNames) {
    cDVDataViewArgList list;
    (void)list.addParameter("a");
    cChangeLog log;
    log.listen(list, "L");
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"", "ModelView parameter must not be empty!"},
        {"a", "ModelView parameter \"a\" is not unique!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        for (int byArgument = 0; byArgument < 2; ++byArgument) {
            try {
                if (byArgument)
                    (void)list.addParameter(tArgument(c.name, cComponentAddr(1, 1), "X"));
                else
                    (void)list.addParameter(c.name);
                ADD_FAILURE() << "no exception";
            } catch (const kstd::cRuntimeException& e) {
                EXPECT_EQ(kovtest::exceptionText(e), c.message);
            }
        }
    }
    EXPECT_EQ(names(list), std::vector<std::string>{"a"});
    EXPECT_TRUE(log.take().empty());
}

TEST(cDVDataViewArgListTest, ChangesAreAnnouncedAsOftenAsTheyHappen) {
    cDMDataModel model("M");
    struct Case {
        const char* what;
        void (*apply)(cDVDataViewArgList&, cDMDataModel&);
        std::vector<std::string> announced;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"set a new name: the add, then the set",
         [](cDVDataViewArgList& l, cDMDataModel&) {
             (void)l.setParameter("b", {1, 1}, "B");
         },
         {"L:b", "L:b"},
         {"a", "b"}},
        {"set an existing name",
         [](cDVDataViewArgList& l, cDMDataModel& m) { (void)l.setParameter("a", m); },
         {"L:a"},
         {"a"}},
        {"change",
         [](cDVDataViewArgList& l, cDMDataModel&) {
             l.changeParameter("a", {1, 1}, "X");
         },
         {"L:a"},
         {"a"}},
        {"unset an existing name",
         [](cDVDataViewArgList& l, cDMDataModel&) { l.unsetParameter("a"); },
         {"L:a"},
         {"a"}},
        {"unset a missing name",
         [](cDVDataViewArgList& l, cDMDataModel&) { l.unsetParameter("z"); },
         {},
         {"a"}},
        {"remove an existing name",
         [](cDVDataViewArgList& l, cDMDataModel&) { l.removeParameter("a"); },
         {"L:a"},
         {}},
        {"remove a missing name",
         [](cDVDataViewArgList& l, cDMDataModel&) { l.removeParameter("z"); },
         {"L:z"},
         {"a"}},
        {"assign",
         [](cDVDataViewArgList& l, cDMDataModel&) { l = cDVDataViewArgList(); },
         {"L:"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cDVDataViewArgList list;
        (void)list.setParameter("a", {1, 1}, "A");
        cChangeLog log;
        log.listen(list, "L");
        c.apply(list, model);
        EXPECT_EQ(log.take(), c.announced);
        EXPECT_EQ(names(list), c.names);
    }
}

TEST(cDVDataViewArgListTest, LookupsOfMissingNamesFail) {
    cDVDataViewArgList list;
    (void)list.setParameter("a", {1, 1}, "A");
    const cDVDataViewArgList& view = list;
    EXPECT_EQ(view.tryFindParameter("A"), nullptr) << "names compare exactly";
    EXPECT_EQ(&view.findParameter("a"), view.tryFindParameter("a"));
    for (const char* name : {"A", ""}) {
        SCOPED_TRACE(name);
        try {
            (void)view.findParameter(name);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      std::string("ModelView parameter \"") + name + "\" not found!");
        }
        EXPECT_THROW(list.changeParameter(name, {1, 1}, "X"), kstd::cRuntimeException);
    }
}

TEST(cDVDataViewArgListTest, CopiesAreIndependentOfTheirSource) {
    cDMDataModel model("M");
    cDVDataViewArgList source;
    (void)source.setParameter("a", {1, 1}, "A");
    (void)source.setParameter("m", model);
    cDVDataViewArgList copy(source);
    cDVDataViewArgList assigned;
    assigned = source;
    (void)source.setParameter("a", {1, 1}, "changed");
    source.removeParameter("m");
    for (const cDVDataViewArgList* list : {&copy, &assigned}) {
        EXPECT_EQ(names(*list), (std::vector<std::string>{"a", "m"}));
        EXPECT_EQ(modelOf(*list, "a"), "A");
        EXPECT_EQ(list->findParameter("m").hasDM(), &model);
    }
    cDVDataViewArgList swapped;
    swapped.swap(copy);
    EXPECT_EQ(names(swapped), (std::vector<std::string>{"a", "m"}));
    EXPECT_TRUE(names(copy).empty());
}

TEST(cDVDataViewArgListTest, SharedListWorksOnTheSourceArgumentsAndAnnouncesAgain) {
    cDVDataViewArgList source;
    cDVDataViewArgList shared(source, cDVDataViewArgList::Shared);
    cChangeLog log;
    log.listen(source, "L");
    log.listen(shared, "S");

    (void)source.setParameter("a", {1, 1}, "A");
    // The shared list connected first, so it announces before the source's later slots.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"S:a", "L:a", "S:a", "L:a"}));
    EXPECT_EQ(shared.tryFindParameter("a"), source.tryFindParameter("a"));

    (void)shared.setParameter("a", {1, 1}, "B");
    EXPECT_EQ(modelOf(source, "a"), "B");
    EXPECT_EQ(log.take(), std::vector<std::string>{"S:a"});
}

TEST(cDVDataViewArgListTest, CopyOnWriteListKeepsItsChangesButTakesTheSourceChanges) {
    cDVDataViewArgList source;
    (void)source.setParameter("a", {1, 1}, "A");
    cDVDataViewArgList cow(source, cDVDataViewArgList::CopyOnWrite);
    EXPECT_EQ(std::as_const(cow).tryFindParameter("a"), std::as_const(source).tryFindParameter("a"))
        << "shares until the first change";
    cChangeLog log;
    log.listen(cow, "C");

    (void)cow.setParameter("a", {1, 1}, "own");
    (void)cow.setParameter("b", {1, 1}, "B");
    EXPECT_EQ(modelOf(source, "a"), "A");
    EXPECT_EQ(names(source), std::vector<std::string>{"a"});
    EXPECT_EQ(log.take(), (std::vector<std::string>{"C:a", "C:b", "C:b"}));

    (void)source.setParameter("a", {1, 1}, "again");
    EXPECT_EQ(modelOf(cow, "a"), "again");
    EXPECT_EQ(modelOf(source, "a"), "again");
    EXPECT_NE(std::as_const(cow).tryFindParameter("a"),
              std::as_const(source).tryFindParameter("a"));
    EXPECT_EQ(log.take(), std::vector<std::string>{"C:a"});
}

TEST(cDVDataViewArgListTest, FollowersDropAParameterTheSourceRemoves) {
    cDVDataViewArgList source;
    (void)source.setParameter("a", {1, 1}, "A");
    (void)source.setParameter("b", {1, 1}, "B");
    cDVDataViewArgList shared(source, cDVDataViewArgList::Shared);
    cDVDataViewArgList fresh(source, cDVDataViewArgList::CopyOnWrite);
    cDVDataViewArgList detached(source, cDVDataViewArgList::CopyOnWrite);
    (void)detached.setParameter("a", {1, 1}, "own");
    cChangeLog log;
    for (auto& [list, label] : {std::pair{&shared, "S"}, {&fresh, "F"}, {&detached, "D"}})
        log.listen(*list, label);

    EXPECT_NO_THROW(source.removeParameter("a"));
    for (const cDVDataViewArgList* list : {&source, &shared, &fresh, &detached})
        EXPECT_EQ(names(*list), std::vector<std::string>{"b"});
    EXPECT_EQ(log.take(), (std::vector<std::string>{"S:a", "F:a", "D:a"}));
}

TEST(cDVDataViewArgListTest, FollowersTakeTheArgumentsOfAnAssignedSource) {
    cDVDataViewArgList source;
    (void)source.setParameter("a", {1, 1}, "A");
    cDVDataViewArgList shared(source, cDVDataViewArgList::Shared);
    cDVDataViewArgList detached(source, cDVDataViewArgList::CopyOnWrite);
    (void)detached.setParameter("own", {1, 1}, "O");
    cDVDataViewArgList other;
    (void)other.setParameter("n", {1, 1}, "N");
    cChangeLog log;
    log.listen(shared, "S");
    log.listen(detached, "D");

    EXPECT_NO_THROW(source = other);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"S:", "D:"}));
    (void)source.setParameter("n", {1, 1}, "later");
    for (const cDVDataViewArgList* list : {&shared, &detached}) {
        EXPECT_EQ(names(*list), std::vector<std::string>{"n"});
        EXPECT_EQ(modelOf(*list, "n"), "later");
    }
    EXPECT_EQ(modelOf(other, "n"), "N");
}

TEST(cDVDataViewArgListTest, RemovalStaysDoneWhenAListenerFails) {
    /// A listener that always throws.
    struct cThrower : krmi::cConnectable {
        piVoid slt(const cDVDataViewArgList&, const kstd::cAsciiString&) {
            kucs::cLIMessage message;
            message << "$KTR$listener broke";
            throw kstd::cRuntimeException(message, nullptr, 0);
        }
    } thrower;
    cDVDataViewArgList list;
    (void)list.setParameter("a", {1, 1}, "A");
    list.sigParameterChanged.connect(krmi::slotCall(thrower, &cThrower::slt), 1);
    kovtest::cDebugCapture capture;
    EXPECT_NO_THROW(list.removeParameter("a"));
    EXPECT_TRUE(list.arguments().empty());
    EXPECT_TRUE(capture.contains("removeParameter(a)")) << capture.text();
    EXPECT_THROW((void)list.setParameter("b", {1, 1}, "B"), kstd::cRuntimeException)
        << "other changes still report the listener";
}

} // namespace
