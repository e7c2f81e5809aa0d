// The fault seam of the file layer: the armed fault and its count, under a lock (tests may
// write from several threads).
#include "kov_core/io/faultseam.h"

#include <mutex>

namespace kio::faults {

namespace detail {
std::atomic<bool> gArmed{false};
} // namespace detail

namespace {

struct cFault {
    cStep step = cStep::Open;
    std::string prefix;
    unsigned int n = 0;
    int error = 0;
    unsigned int count = 0;
};

std::mutex gLock;
cFault gFault;

bool matches(const std::string& path, const std::string& prefix) {
    return !path.empty() && path.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void arm(cStep step, const std::string& prefix, unsigned int n, int error) {
    const std::lock_guard<std::mutex> lock(gLock);
    gFault = cFault{step, prefix, n, error, 0};
    detail::gArmed.store(true, std::memory_order_relaxed);
}

void disarm() noexcept {
    const std::lock_guard<std::mutex> lock(gLock);
    detail::gArmed.store(false, std::memory_order_relaxed);
    gFault.error = 0;
}

unsigned int counted() noexcept {
    const std::lock_guard<std::mutex> lock(gLock);
    return gFault.count;
}

int hit(cStep step, const std::string& path, const std::string& other) {
    const std::lock_guard<std::mutex> lock(gLock);
    if (gFault.error == 0 || step != gFault.step ||
        !(matches(path, gFault.prefix) || matches(other, gFault.prefix)))
        return 0;
    ++gFault.count;
    return gFault.count >= gFault.n ? gFault.error : 0;
}

} // namespace kio::faults
