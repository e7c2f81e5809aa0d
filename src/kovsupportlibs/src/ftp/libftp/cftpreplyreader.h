// cFTPReplyReader: cuts the bytes of an FTP control connection into replies. The stream is
// buffered across blocks and split into lines; RFC 959 multi-line replies ("123-" up to
// "123 ") are joined into one reply.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// One reply: its three-digit code and its text, the lines joined by a blank, without
/// line ends.
struct cFTPReply {
    int code = 0;
    std::string text;
};

/// Owns the bytes of an unfinished line and of an unfinished multi-line reply. Invariant:
/// the unfinished line never holds more than MaxLine bytes and the unfinished reply never
/// more than MaxReply bytes. Lines end with LF, a CR before it is dropped; empty lines
/// between replies are skipped. Cost: linear in the bytes fed.
class cFTPReplyReader {
public:
    static constexpr std::size_t MaxLine = 4096;
    static constexpr std::size_t MaxReply = 65536;

    /// Reads block; every reply it completes is appended to out, in order. A line outside a
    /// multi-line reply that does not start with three digits followed by a blank, a
    /// hyphen or the line end raises "Invalid server response!"; a line or reply above the
    /// limits raises "FTP server reply too long!". After a throw the reader is left broken:
    /// every later feed raises the same error again (replies completed before the bad line
    /// are in out).
    void feed(std::string_view block, std::vector<cFTPReply>& out);
    /// An unfinished line or multi-line reply is held.
    [[nodiscard]] bool isPartial() const noexcept { return !mLine.empty() || mInMultiLine; }
    /// The start (at most 80 bytes) of the text that broke the reader; empty while it is fine.
    [[nodiscard]] const std::string& badText() const noexcept { return mBadLine; }

private:
    void takeLine(std::string_view line, std::vector<cFTPReply>& out);
    [[noreturn]] void fail(bool tooLong, std::string_view line);

    std::string mLine;
    cFTPReply mReply;
    bool mInMultiLine = false;
    int mBroken = 0; // 0: fine, 1: invalid response, 2: too long
    std::string mBadLine;
};
