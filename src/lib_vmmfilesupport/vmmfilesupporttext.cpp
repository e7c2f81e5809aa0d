// Line cutting and digit checks of the text buffer file readers.
#include "lib_vmmfilesupport/vmmfilesupporttext.h"

namespace vmmtext {

std::string_view wholeView(const kstd::tConstArrayRef<char>& data) {
    if (data.empty())
        return {};
    return {data.proxyProvideData(0, data.size()), data.size()};
}

bool cLineCursor::next(std::string_view& line) noexcept {
    if (miPos >= mText.size())
        return false;
    const std::size_t end = mText.find_first_of("\r\n", miPos);
    ++miLine;
    if (end == std::string_view::npos) {
        line = mText.substr(miPos);
        miPos = mText.size();
        return true;
    }
    line = mText.substr(miPos, end - miPos);
    miPos = end + 1;
    // A two-character end (CR LF or LF CR) counts once.
    if (miPos < mText.size() && (mText[miPos] == '\r' || mText[miPos] == '\n') &&
        mText[miPos] != mText[end])
        ++miPos;
    return true;
}

bool allHexDigits(std::string_view text) noexcept {
    for (const char c : text)
        if (hexValue(c) < 0)
            return false;
    return true;
}

} // namespace vmmtext
