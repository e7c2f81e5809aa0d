// cRemoteBlockReader: cuts what a remote-control client sends into script blocks. A NUL byte
// ends a script explicitly, and the bytes before it are collected across receives; a client
// that never sends NUL gets one block per burst of data (the caller ends the burst). Blocks
// that look like HTTP requests are refused, and the text held per connection is capped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The memory that the readers of one server hold together for text, against a limit. The
/// readers take and give back their own share; the budget must outlive them.
class cRemoteTextBudget {
public:
    explicit cRemoteTextBudget(std::size_t limit) noexcept : mLimit(limit) {}

    /// Takes n bytes when they fit under the limit.
    [[nodiscard]] bool take(std::size_t n) noexcept {
        if (n > mLimit - mHeld)
            return false;
        mHeld += n;
        return true;
    }
    void give(std::size_t n) noexcept { mHeld -= n; }
    [[nodiscard]] std::size_t held() const noexcept { return mHeld; }
    [[nodiscard]] std::size_t limit() const noexcept { return mLimit; }

private:
    std::size_t mLimit;
    std::size_t mHeld = 0;
};

/// Per connection. Cost: linear in the bytes received; the held text grows geometrically.
class cRemoteBlockReader {
public:
    /// The most text a connection may hold for one script (1 MiB).
    static constexpr std::size_t cMaxText = 1024 * 1024;

    enum class Status {
        Ok,        ///< blocks (possibly none) were cut
        TooLarge,  ///< the text held would pass cMaxText: everything held is dropped
        Http,      ///< a block looks like an HTTP request: everything held is dropped
        OverBudget ///< the budget has no room for the text: everything held is dropped
    };

    /// Without a budget only cMaxText limits the text held.
    cRemoteBlockReader() = default;
    /// Charges the memory of the text held to budget (borrowed).
    explicit cRemoteBlockReader(cRemoteTextBudget& budget) noexcept : mpBudget(&budget) {}
    cRemoteBlockReader(const cRemoteBlockReader&) = delete;
    cRemoteBlockReader& operator=(const cRemoteBlockReader&) = delete;
    /// Gives the share of the budget back.
    ~cRemoteBlockReader();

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
    /// Makes room for n more bytes of held text; false (and nothing held) when the budget
    /// has none.
    [[nodiscard]] bool reserve(std::size_t n);
    /// Drops the text held and gives its memory back.
    void drop() noexcept;
    /// Charges the budget with what the held text takes now (after it shrank).
    void settle() noexcept;

    cRemoteTextBudget* mpBudget = nullptr;
    /// The bytes charged to the budget: the held text's own memory.
    std::size_t mCharged = 0;
    std::string mPending;
    cScan mScan;
    bool mNulMode = false;
};
