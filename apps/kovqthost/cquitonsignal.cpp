// SIGTERM and SIGINT turned into a quit in the event loop, through a pipe.
#include "kovqthost/cquitonsignal.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

/// The pipe's writing end for the handler; -1 while no cQuitOnSignal lives.
volatile std::sig_atomic_t gWriteEnd = -1;

/// Writes the signal's number into the pipe and gives both signals their default action
/// back. Only async-signal-safe calls.
extern "C" void notifyQuit(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (gWriteEnd >= 0)
        (void)!::write(gWriteEnd, &number, 1);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    (void)::sigaction(SIGTERM, &standard, nullptr);
    (void)::sigaction(SIGINT, &standard, nullptr);
    errno = saved;
}

} // namespace

cQuitOnSignal::cQuitOnSignal(std::function<void(int)> onSignal) : mOnSignal(std::move(onSignal)) {
    if (::pipe2(mPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "kovqthost: SIGTERM and SIGINT end the program at once: no pipe (%s)\n",
                     std::strerror(errno));
        mPipe[0] = mPipe[1] = -1;
        return;
    }
    mpNotifier = std::make_unique<QSocketNotifier>(mPipe[0], QSocketNotifier::Read);
    QObject::connect(mpNotifier.get(), &QSocketNotifier::activated, mpNotifier.get(),
                     [this] { readSignals(); });
    gWriteEnd = mPipe[1];
    struct sigaction handler {};
    handler.sa_handler = notifyQuit;
    sigemptyset(&handler.sa_mask);
    sigaddset(&handler.sa_mask, SIGTERM);
    sigaddset(&handler.sa_mask, SIGINT);
    handler.sa_flags = SA_RESTART;
    (void)::sigaction(SIGTERM, &handler, &mOldTerm);
    (void)::sigaction(SIGINT, &handler, &mOldInt);
}

cQuitOnSignal::~cQuitOnSignal() {
    if (mPipe[0] < 0)
        return;
    (void)::sigaction(SIGTERM, &mOldTerm, nullptr);
    (void)::sigaction(SIGINT, &mOldInt, nullptr);
    gWriteEnd = -1;
    mpNotifier.reset();
    ::close(mPipe[0]);
    ::close(mPipe[1]);
}

const char* cQuitOnSignal::nameOf(int signal) noexcept {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    default:
        return "a signal";
    }
}

void cQuitOnSignal::readSignals() {
    unsigned char numbers[16];
    for (;;) {
        const ssize_t got = ::read(mPipe[0], numbers, sizeof numbers);
        if (got <= 0)
            return;
        for (ssize_t i = 0; i < got; ++i)
            mOnSignal(numbers[i]);
    }
}
