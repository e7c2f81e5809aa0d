// The emission walk while a slot moves the list under it (removals before, at and after its
// own position, slot calls put first or appended), compared with a plain model of the walk:
// every step looks at position i again after a call and passes over called entries.
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "signaltesthelpers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using kovtest::cReceiver;
using Log = std::vector<std::string>;
using tSignal = krmi::localSignal0<piVoid>;
using tSlot = krmi::cDirectLocalSlotCall0<cReceiver, piVoid>;

namespace {

/// What the slot of receiver `actor` does when it runs (once).
struct cMove {
    const char* name;
    int actor;
    std::vector<int> removed; ///< receivers disconnected, in this order
    int putFirst = -1;        ///< receiver connected with mode 0
    int appended = -1;        ///< receiver connected with mode 1
};

/// The walk as a list of names with called flags.
Log modelWalk(std::vector<int> list, const cMove& move) {
    Log log;
    std::vector<bool> called(8, false);
    bool acted = false;
    unsigned int i = 0;
    while (i < list.size()) {
        const int r = list[i];
        if (called[r]) {
            ++i;
            continue;
        }
        called[r] = true;
        log.push_back(std::string(1, static_cast<char>('a' + r)));
        if (r != move.actor || acted)
            continue;
        acted = true;
        for (int gone : move.removed)
            list.erase(std::remove(list.begin(), list.end(), gone), list.end());
        if (move.putFirst >= 0)
            list.insert(list.begin(), move.putFirst);
        if (move.appended >= 0)
            list.push_back(move.appended);
    }
    return log;
}

} // namespace

TEST(tLocalSignalMovesTest, WalkMatchesTheModelWhileSlotsMoveTheList) {
    const cMove moves[] = {
        {"nothing moves", 2, {}},
        {"own removal", 2, {2}},
        {"removal behind", 2, {4}},
        {"one removal before", 3, {0}},
        {"two removals before (one live slot call moves past i)", 3, {0, 1}},
        {"removals before and behind", 3, {1, 4}},
        {"own and earlier removal", 3, {3, 0}},
        {"put first", 2, {}, 5},
        {"put first at the start", 0, {}, 5},
        {"appended", 4, {}, -1, 5},
        {"removal and appended", 1, {0}, -1, 5},
        {"removal, put first and appended", 2, {1}, 5, 6},
    };
    // The slot disconnects the objects or destroys them.
    for (const bool destroy : {false, true}) {
        for (const cMove& move : moves) {
            // An object destroyed in its own slot would run on dead members.
            if (destroy && std::find(move.removed.begin(), move.removed.end(), move.actor) !=
                               move.removed.end())
                continue;
            SCOPED_TRACE(move.name);
            SCOPED_TRACE(destroy ? "destroyed" : "disconnected");
            Log log;
            std::vector<std::unique_ptr<cReceiver>> receivers;
            for (int r = 0; r < 7; ++r)
                receivers.push_back(
                    std::make_unique<cReceiver>(std::string(1, static_cast<char>('a' + r)), log));
            tSignal signal;
            for (int r = 0; r < 5; ++r)
                signal.connect(tSlot(*receivers[r], &cReceiver::slt), 1);
            bool acted = false;
            receivers[move.actor]->action = [&] {
                if (acted)
                    return;
                acted = true;
                for (int gone : move.removed) {
                    if (destroy)
                        receivers[gone].reset();
                    else
                        signal.disconnect(*receivers[gone]);
                }
                if (move.putFirst >= 0)
                    signal.connect(tSlot(*receivers[move.putFirst], &cReceiver::slt), 0);
                if (move.appended >= 0)
                    signal.connect(tSlot(*receivers[move.appended], &cReceiver::slt), 1);
            };
            signal();
            EXPECT_EQ(log, modelWalk({0, 1, 2, 3, 4}, move));
        }
    }
}
