// Cutting remote-control input into script blocks.
#include "mod_remotecontrol/cremoteblockreader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) noexcept {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        char p = prefix[i];
        if (p >= 'A' && p <= 'Z')
            p = static_cast<char>(p - 'A' + 'a');
        if (c != p)
            return false;
    }
    return true;
}

/// "METHOD target HTTP/1.x" with an upper-case method word.
bool isRequestLine(std::string_view line) noexcept {
    std::size_t i = 0;
    while (i < line.size() && line[i] >= 'A' && line[i] <= 'Z')
        ++i;
    if (i == 0 || i >= line.size() || line[i] != ' ')
        return false;
    return line.find(" HTTP/1.", i) != std::string_view::npos;
}

/// The memory of text's own buffer (none while it fits in the string itself).
std::size_t ownMemory(const std::string& text) noexcept {
    static const std::size_t inPlace = std::string().capacity();
    return text.capacity() > inPlace ? text.capacity() : 0;
}

} // namespace

cRemoteBlockReader::~cRemoteBlockReader() {
    if (mpBudget)
        mpBudget->give(mCharged);
}

bool cRemoteBlockReader::reserve(std::size_t n) {
    const std::size_t needed = mPending.size() + n;
    if (mpBudget == nullptr || needed <= mPending.capacity())
        return true;
    const std::size_t planned = std::min(std::max(needed, 2 * mPending.capacity()), cMaxText);
    if (!mpBudget->take(planned - mCharged)) {
        drop();
        return false;
    }
    mCharged = planned;
    mPending.reserve(planned);
    // The string may round its room up: charge what it really took.
    const std::size_t real = ownMemory(mPending);
    if (real > mCharged && !mpBudget->take(real - mCharged)) {
        drop();
        return false;
    }
    mCharged = std::max(mCharged, real);
    return true;
}

void cRemoteBlockReader::drop() noexcept {
    std::string().swap(mPending);
    mScan = cScan();
    settle();
}

void cRemoteBlockReader::settle() noexcept {
    if (mpBudget == nullptr)
        return;
    const std::size_t now = ownMemory(mPending);
    if (now < mCharged) {
        mpBudget->give(mCharged - now);
        mCharged = now;
    }
}

bool cRemoteBlockReader::looksLikeHttp(const std::string& text) noexcept {
    cScan scan;
    return scanLines(text, scan, true);
}

bool cRemoteBlockReader::scanLines(std::string_view text, cScan& scan, bool final) noexcept {
    std::size_t& from = scan.lineStart;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', std::max(from, scan.searched));
        if (end == std::string_view::npos && !final) {
            scan.searched = text.size(); // the line is not complete yet
            return false;
        }
        std::string_view line = text.substr(from, end == std::string_view::npos ? text.npos
                                                                                  : end - from);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (from == 0 && line.substr(0, 4) == "keep")
            line.remove_prefix(4);
        if ((from == 0 && isRequestLine(line)) || startsWithNoCase(line, "Host:"))
            return true;
        from = end == std::string_view::npos ? text.size() : end + 1;
        scan.searched = from;
    }
    return false;
}

cRemoteBlockReader::Status cRemoteBlockReader::take(std::string& block,
                                                    std::vector<std::string>& blocks) {
    const bool http = scanLines(block, mScan, true);
    mScan = cScan();
    settle(); // the block has left the held text
    if (http) {
        drop();
        return Status::Http;
    }
    blocks.push_back(std::move(block));
    return Status::Ok;
}

cRemoteBlockReader::Status cRemoteBlockReader::feed(const char* data, std::size_t size,
                                                    std::vector<std::string>& blocks) {
    std::size_t at = 0;
    while (at < size) {
        const void* nul = std::memchr(data + at, '\0', size - at);
        const std::size_t end =
            nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - data) : size;
        if (mPending.size() + (end - at) > cMaxText) {
            drop();
            return Status::TooLarge;
        }
        if (!reserve(end - at))
            return Status::OverBudget;
        mPending.append(data + at, end - at);
        if (nul == nullptr)
            break;
        mNulMode = true;
        std::string block;
        block.swap(mPending);
        if (take(block, blocks) == Status::Http)
            return Status::Http;
        at = end + 1;
    }
    // An HTTP request is refused as soon as its lines are in, NUL or not; lines already
    // checked are not looked at again.
    if (scanLines(mPending, mScan, false)) {
        drop();
        return Status::Http;
    }
    return Status::Ok;
}

cRemoteBlockReader::Status cRemoteBlockReader::endOfBurst(std::vector<std::string>& blocks) {
    if (mNulMode || mPending.empty())
        return Status::Ok;
    std::string block;
    block.swap(mPending);
    return take(block, blocks);
}
