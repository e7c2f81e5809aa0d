// kpi::cFDAIOData and kpi::tFdInfo: asynchronous-I/O data that names file descriptors
// (sockets, pipes) and the activities on them that a work waits for.
#pragma once

#include "kov_core/pi/cabstractaiodata.h"
#include "kov_core/std/tvector.h"

#include <cstdint>

namespace kpi {

/// One watched descriptor: fd and a mask of cFDAIOData::Type bits.
struct tFdInfo {
    std::int32_t fd = -1;
    std::uint32_t events = 0;

    [[nodiscard]] bool operator!=(const tFdInfo& other) const noexcept {
        return fd != other.fd || events != other.events;
    }
};

} // namespace kpi

extern template class kstd::tVector<kpi::tFdInfo>;

namespace kpi {

/// Descriptors to watch, in the order added; owns its records (growth step 10). Copies
/// carry their own records.
class cFDAIOData : public cAbstractAIOData {
public:
    /// Activity bits of tFdInfo::events.
    enum Type : std::uint32_t {
        Read = 1,     ///< the descriptor is readable
        Write = 2,    ///< the descriptor is writable
        Exception = 4 ///< an exceptional condition (priority data)
    };

    /// No records.
    cFDAIOData();
    cFDAIOData(const cFDAIOData& other);
    cFDAIOData& operator=(const cFDAIOData& other);
    ~cFDAIOData() override;

    /// This object.
    [[nodiscard]] cFDAIOData* isFDAIOData() override;
    /// Appends a record for fd with the activity mask events.
    void addFd(int fd, unsigned int events);
    [[nodiscard]] kstd::tVector<tFdInfo>& fds() noexcept { return mFds; }
    [[nodiscard]] const kstd::tVector<tFdInfo>& fds() const noexcept { return mFds; }

private:
    kstd::tVector<tFdInfo> mFds;
};

} // namespace kpi
