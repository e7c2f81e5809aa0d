// Length and character checks of the fields of discovery answers.
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cnetworkfields.h"

namespace {

bool isAlnum(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHex(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// Whether text has at most max characters, each alphanumeric or one of extra.
bool isWord(const kstd::cAsciiString& text, unsigned int max, const char* extra) noexcept {
    if (text.length() > max)
        return false;
    const char* p = text.c_str();
    for (unsigned int i = 0; i < text.length(); ++i) {
        const char c = p[i];
        if (isAlnum(c))
            continue;
        bool found = false;
        for (const char* e = extra; *e; ++e)
            found = found || *e == c;
        if (!found)
            return false;
    }
    return true;
}

} // namespace

bool cNetworkFields::isType(const kstd::cAsciiString& text) noexcept {
    return isWord(text, 32, "._-");
}

bool cNetworkFields::isSerial(const kstd::cAsciiString& text) noexcept {
    return isWord(text, 64, "._:-");
}

bool cNetworkFields::isMac(const kstd::cAsciiString& text, bool dashes) noexcept {
    if (text.length() > 32)
        return false;
    const char* p = text.c_str();
    for (unsigned int i = 0; i < text.length(); ++i)
        if (!isHex(p[i]) && p[i] != ':' && !(dashes && p[i] == '-'))
            return false;
    return true;
}

bool cNetworkFields::isFirmware(const kstd::cAsciiString& text) noexcept {
    return isWord(text, 32, "._-") && (text.length() == 0 || isAlnum(text.c_str()[0]));
}

bool cNetworkFields::isText(const kstd::cAsciiString& text) noexcept {
    if (text.length() > 64)
        return false;
    const char* p = text.c_str();
    for (unsigned int i = 0; i < text.length(); ++i)
        if (p[i] < 0x20 || p[i] > 0x7E)
            return false;
    return true;
}
