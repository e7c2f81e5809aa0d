// cRemoteBlockReader: cuts what a remote-control client sends into script blocks. A NUL byte
// ends a script explicitly, and the bytes before it are collected across receives; a client
// that never sends NUL gets one block per burst of data (the caller ends the burst). Blocks
// that look like HTTP requests are refused, and the text held per connection is capped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Per connection. Cost: linear in the bytes received.
class cRemoteBlockReader {
public:
    /// The most text a connection may hold for one script (1 MiB).
    static constexpr std::size_t cMaxText = 1024 * 1024;

    enum class Status {
        Ok,       ///< blocks (possibly none) were cut
        TooLarge, ///< the text held would pass cMaxText: everything held is dropped
        Http      ///< a block looks like an HTTP request: everything held is dropped
    };

    /// Takes received bytes; appends each block completed by a NUL to blocks. Bytes after the
    /// last NUL stay held. Blocks that begin with "keep" keep it (the caller strips it).
    Status feed(const char* data, std::size_t size, std::vector<std::string>& blocks);
    /// Ends a burst: when no NUL was ever seen, the held text becomes one block (appended to
    /// blocks); with NUL seen, held text waits for its NUL. Returns Http for a refused block.
    Status endOfBurst(std::vector<std::string>& blocks);
    /// Text waits for its end.
    [[nodiscard]] bool hasPending() const noexcept { return !mPending.empty(); }
    /// The client has ended a script with NUL at least once.
    [[nodiscard]] bool nulMode() const noexcept { return mNulMode; }

    /// Whether text begins like an HTTP request: a method word followed by a target and
    /// " HTTP/1." on its first line, or a line that starts with "Host:" (any case).
    [[nodiscard]] static bool looksLikeHttp(const std::string& text) noexcept;

private:
    /// How far the held text has been checked: the first line not checked yet, and where the
    /// search for its end goes on.
    struct cScan {
        std::size_t lineStart = 0;
        std::size_t searched = 0;
    };
    /// Checks the lines of text from scan on (complete ones only unless final) and moves scan
    /// past them; true at the first HTTP-like line.
    static bool scanLines(std::string_view text, cScan& scan, bool final) noexcept;
    Status take(std::string& block, std::vector<std::string>& blocks);

    std::string mPending;
    cScan mScan;
    bool mNulMode = false;
};
