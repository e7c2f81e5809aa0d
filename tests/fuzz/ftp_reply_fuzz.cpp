// libFuzzer target: arbitrary bytes as the control stream of an FTP server through the
// reply reader. The first byte picks how the rest is cut into blocks; the replies (and
// whether the stream is refused) must not depend on the cut, every failure must be a
// framework exception, and no reply may exceed the reader's limits.
#include "kovsupportlibs/src/ftp/libftp/cftpreplyreader.h"
#include "kov_core/std/cabstractexception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

/// The replies of the stream fed in blocks of the sizes step yields; refused tells
/// whether the reader raised.
std::vector<cFTPReply> read(std::string_view stream, unsigned int step, bool& refused) {
    cFTPReplyReader reader;
    std::vector<cFTPReply> replies;
    refused = false;
    try {
        std::size_t k = 0;
        while (!stream.empty()) {
            const std::size_t n = step == 0 ? stream.size() : 1 + (k++ * step) % 23;
            const std::size_t take = n < stream.size() ? n : stream.size();
            reader.feed(stream.substr(0, take), replies);
            stream.remove_prefix(take);
        }
    } catch (const kstd::cAbstractException&) {
        refused = true;
    }
    return replies;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    bool wholeRefused = false;
    bool cutRefused = false;
    const std::vector<cFTPReply> whole = read(stream, 0, wholeRefused);
    const std::vector<cFTPReply> cut = read(stream, 1u + data[0], cutRefused);
    if (wholeRefused != cutRefused || whole.size() != cut.size())
        std::abort();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].code != cut[i].code || whole[i].text != cut[i].text)
            std::abort();
        if (whole[i].code < 0 || whole[i].code > 999 ||
            whole[i].text.size() > cFTPReplyReader::MaxReply)
            std::abort();
    }
    return 0;
}
