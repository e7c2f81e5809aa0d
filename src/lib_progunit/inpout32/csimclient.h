// kinpout::cSimClient: the simulator back end of the port library, one connection to the
// port simulator's socket.
#pragma once

#include "lptsimprotocol.h"

#include <string>

namespace kinpout {

/// Owns one stream connection to the simulator at a socket path, made on first use and
/// dropped after any failure (the next exchange connects again). Every exchange waits at
/// most one second for the reply. Single-threaded.
class cSimClient {
public:
    explicit cSimClient(std::string path) : mPath(std::move(path)) {}
    cSimClient(const cSimClient&) = delete;
    cSimClient& operator=(const cSimClient&) = delete;
    ~cSimClient();

    /// Sends request and returns the reply's value (0 to 255), or a negative errno: the
    /// connection's failure, -ETIMEDOUT when no reply came in time, the simulator's error.
    int exchange(const tSimRequest& request);

private:
    int connect();
    void drop();

    std::string mPath;
    int mFd = -1;
};

} // namespace kinpout
