// Test doubles of the work and work-queue tests: a connectable whose slots count their
// calls and run a given action, an events object that records its waits instead of
// waiting, and a file-descriptor pair that closes itself.
#pragma once

#include "kov_core/pi/cabstractprocessevents.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"

#include <chrono>
#include <functional>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace kovtest {

/// Slots for works: slt() counts and runs action; sltError() records the errors it gets.
class cWorkTarget : public krmi::cConnectable {
public:
    struct cError {
        std::string text;
        bool fromDescendant;
    };

    piVoid slt() {
        ++calls;
        if (action)
            action();
        return {};
    }
    piVoid sltError(const kstd::cAbstractException& e, bool fromDescendant) {
        kstd::cAsciiString text;
        e.toMessage().untranslated(text);
        errors.push_back({std::string(text.c_str(), text.length()), fromDescendant});
        if (errorAction)
            errorAction();
        return {};
    }
    piVoid sltDestroyed(const kpi::cWork& work) {
        destroyed.push_back(&work);
        return {};
    }

    /// Connects slt() to work's action and, with withErrors, sltError() to its
    /// action-error signal.
    void handle(kpi::cWork& work, bool withErrors = false);

    int calls = 0;
    std::function<void()> action;
    std::function<void()> errorAction;
    std::vector<cError> errors;
    std::vector<const kpi::cWork*> destroyed;
};

/// Runs passes of queue until done() holds or limit passes; returns done(). A work
/// started from inside an action is planned after the pass's "now", so it runs in the same
/// pass only when both fall in one millisecond: a loaded machine needs another pass.
inline bool processUntil(kpi::cWorkQueue& queue, const std::function<bool()>& done,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        queue.process();
    return done();
}

/// A slot call of target's slt() to connect to a work's action.
inline krmi::cDirectLocalSlotCall0<cWorkTarget, piVoid> callOf(cWorkTarget& target) {
    return {target, &cWorkTarget::slt};
}

inline void cWorkTarget::handle(kpi::cWork& work, bool withErrors) {
    work.sigAction.connect(callOf(*this), 1);
    if (withErrors)
        work.sigActionError().connect(krmi::slotCall(*this, &cWorkTarget::sltError), 1);
}

/// A synchronous (or, when asked, asynchronous) events object that records every wait and
/// returns at once, so tests drive the queue by hand.
class cRecordingEvents : public kpi::cAbstractProcessEvents {
public:
    explicit cRecordingEvents(bool aio = true, bool asynchronous = false)
        : mAIO(aio), mAsynchronous(asynchronous) {}

    [[nodiscard]] bool supportsAIO() const override { return mAIO; }
    [[nodiscard]] bool isAsynchronous() const override { return mAsynchronous; }
    void yield(unsigned int level, kstd::tList<kstd::tSharedObject<kpi::cWork>>&,
               unsigned int ms) override {
        waits.push_back(ms);
        levels.push_back(level);
        if (!mAsynchronous)
            sigFinished();
    }
    void wakeUp() override { ++wakeUps; }
    void poll() override { ++polls; }

    std::vector<unsigned int> waits;
    std::vector<unsigned int> levels;
    int wakeUps = 0;
    int polls = 0;

private:
    bool mAIO;
    bool mAsynchronous;
};

/// A connected pair of local stream sockets, closed at the end.
struct cSocketPair {
    cSocketPair() {
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, fd) != 0)
            fd[0] = fd[1] = -1;
    }
    ~cSocketPair() {
        for (int f : fd) {
            if (f >= 0)
                close(f);
        }
    }
    cSocketPair(const cSocketPair&) = delete;
    cSocketPair& operator=(const cSocketPair&) = delete;

    /// Writes one byte to end i; returns whether it was written.
    bool send(int i) const {
        const char byte = 'x';
        return write(fd[i], &byte, 1) == 1;
    }
    /// Reads one byte from end i; returns whether one was read.
    bool receive(int i) const {
        char byte = 0;
        return read(fd[i], &byte, 1) == 1;
    }

    int fd[2];
};

} // namespace kovtest
