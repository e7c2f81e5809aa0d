// Helpers of the Qt integration tests: the main work queue run by Qt's event loop, works that
// wait for descriptors, and an exception handler that records what reaches it.
#pragma once

#include "../kov_core/manualmainqueue.h"
#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/cprocesseventsqt.h"

#include <exception>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace kovqttest {

/// Installs a cProcessEventsQt on the main work queue of kpi::system() while it lives, as
/// the Qt application does; the platform's events object comes back at the end.
class cQtMainQueue {
public:
    cQtMainQueue() : mpEvents(new cProcessEventsQt) {
        queue().setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>(mpEvents));
    }
    cQtMainQueue(const cQtMainQueue&) = delete;
    cQtMainQueue& operator=(const cQtMainQueue&) = delete;
    ~cQtMainQueue() { queue().setEvents(kpi::cPlatform::createProcessEvents()); }

    [[nodiscard]] static kpi::cWorkQueue& queue() { return kpi::system().workQueue; }
    [[nodiscard]] cProcessEventsQt& events() { return *mpEvents; }

private:
    cProcessEventsQt* mpEvents;
};

/// A connected pair of stream sockets, closed at the end.
class cSocketPair {
public:
    cSocketPair() { (void)::socketpair(AF_UNIX, SOCK_STREAM, 0, mFds); }
    cSocketPair(const cSocketPair&) = delete;
    cSocketPair& operator=(const cSocketPair&) = delete;
    ~cSocketPair() {
        ::close(mFds[0]);
        ::close(mFds[1]);
    }
    [[nodiscard]] int near() const { return mFds[0]; }
    [[nodiscard]] int far() const { return mFds[1]; }
    /// Makes near() readable.
    void sendToNear() { (void)::write(mFds[1], "x", 1); }

private:
    int mFds[2] = {-1, -1};
};

/// A new work that waits for the activities events (cFDAIOData bits) of fd: started, of
/// the asynchronous-I/O type.
inline kstd::tSharedObject<kpi::cWork> ioWork(int fd, unsigned int events) {
    kstd::tSharedObject<kpi::cWork> work(new kpi::cWork);
    auto* data = new kpi::cFDAIOData;
    data->addFd(fd, events);
    work->setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>(data));
    return work;
}

/// Records the entry points of the exceptions handed to it (and their what()) while it is
/// installed as the application's handler.
class cRecordingHandler : public cKQ4ExceptionHandler {
public:
    cRecordingHandler() : mpPrevious(install(this)) {}
    ~cRecordingHandler() override { install(mpPrevious); }

    void handleException(const char* place) noexcept override {
        where.push_back(place);
        try {
            throw;
        } catch (const kstd::cAbstractException& e) {
            what.push_back(e.what());
        } catch (const std::exception& e) {
            what.push_back(e.what());
        } catch (...) {
            what.push_back("?");
        }
    }

    std::vector<std::string> where;
    std::vector<std::string> what;

private:
    cKQ4ExceptionHandler* mpPrevious;
};

} // namespace kovqttest
