// The FTP reply reader: lines and RFC 959 multi-line replies from a byte stream.
#include "cftpreplyreader.h"

#include "cftpexceptions.h"

#include <cstring>

namespace {

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

/// The code of a reply line ("ddd", "ddd text" or "ddd-text"), or -1.
int codeOf(std::string_view line) noexcept {
    if (line.size() < 3 || !isDigit(line[0]) || !isDigit(line[1]) || !isDigit(line[2]))
        return -1;
    if (line.size() > 3 && line[3] != ' ' && line[3] != '-')
        return -1;
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

} // namespace

void cFTPReplyReader::feed(std::string_view block, std::vector<cFTPReply>& out) {
    if (mBroken == 2)
        cFTPExceptions::throwReplyTooLong();
    if (mBroken == 1)
        cFTPExceptions::throwInvalidResponse();
    while (!block.empty()) {
        const void* lf = std::memchr(block.data(), '\n', block.size());
        if (!lf) {
            if (mLine.size() + block.size() > MaxLine)
                fail(true, mLine);
            mLine.append(block);
            return;
        }
        const std::size_t n = static_cast<const char*>(lf) - block.data();
        if (mLine.empty()) {
            if (n > MaxLine)
                fail(true, block.substr(0, n));
            takeLine(block.substr(0, n), out);
        } else {
            if (mLine.size() + n > MaxLine)
                fail(true, mLine);
            mLine.append(block.substr(0, n));
            const std::string line = std::move(mLine);
            mLine.clear();
            takeLine(line, out);
        }
        block.remove_prefix(n + 1);
    }
}

void cFTPReplyReader::takeLine(std::string_view line, std::vector<cFTPReply>& out) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const int code = codeOf(line);
    if (!mInMultiLine) {
        if (line.empty())
            return;
        if (code < 0)
            fail(false, line);
        mReply.code = code;
        mReply.text.assign(line);
        if (line.size() > 3 && line[3] == '-') {
            mInMultiLine = true;
            return;
        }
        out.push_back(std::move(mReply));
        mReply = cFTPReply();
        return;
    }
    if (mReply.text.size() + line.size() + 1 > MaxReply)
        fail(true, mReply.text);
    mReply.text += ' ';
    mReply.text.append(line);
    // Only "code" followed by a blank or the line end closes the reply; "code-" lines and
    // other text belong to it.
    if (code == mReply.code && (line.size() == 3 || line[3] == ' ')) {
        mInMultiLine = false;
        out.push_back(std::move(mReply));
        mReply = cFTPReply();
    }
}

void cFTPReplyReader::fail(bool tooLong, std::string_view line) {
    mBroken = tooLong ? 2 : 1;
    // The message shows the start of the offending text only.
    mBadLine.assign(line.substr(0, 80));
    mLine.clear();
    mReply = cFTPReply();
    mInMultiLine = false;
    if (tooLong)
        cFTPExceptions::throwReplyTooLong();
    cFTPExceptions::throwInvalidResponse();
}
