// Standard-error debug output: line assembly, source tags and the PIDBG_FILTER word filter.
#include "kov_core/pi/cdebugstderr.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace kpi {

namespace {

/// The part of a source path after its last "/", "\" or ":".
const char* baseName(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\' || *p == ':')
            base = p + 1;
    }
    return base;
}

} // namespace

cDebugStdErr::cDebugStdErr() : cDebugStdErr(stderr) {}

cDebugStdErr::cDebugStdErr(std::FILE* target) : mTarget(target) {
    mFilter.setNumElementsAhead(10);
    const char* filter = std::getenv("PIDBG_FILTER");
    if (!filter)
        return;
    // Words are separated by single blanks; two blanks in a row give an empty word, which
    // matches nothing.
    const char* word = filter;
    for (const char* p = filter;; ++p) {
        if (*p == ' ' || *p == '\0') {
            kstd::cAsciiString piece;
            for (const char* c = word; c != p; ++c)
                piece += *c;
            mFilter.append(piece);
            if (*p == '\0')
                break;
            word = p + 1;
        }
    }
}

cDebugStdErr::~cDebugStdErr() = default;

void cDebugStdErr::printChar(char c) {
    if (linked()) {
        linked()->printChar(c);
        return;
    }
    if (c != '\n') {
        mLine += c;
        return;
    }
    writeLine();
    mLine.clear();
}

void cDebugStdErr::writeLine() {
    const unsigned int level = indentionLevel();
    char tag[32] = "";
    const char* base = "";
    if (const char* file = debugFileName()) {
        for (unsigned int i = 0; i < mFilter.size(); ++i) {
            const kstd::cAsciiString& word = mFilter[i];
            if (!word.empty() && std::strstr(file, word.c_str()))
                return;
        }
        base = baseName(file);
        char* end = tag;
        *end++ = ':';
        end = std::to_chars(end, tag + sizeof tag - 3, debugFileLine()).ptr;
        *end++ = ':';
        *end++ = ' ';
        *end = '\0';
    }
    std::fprintf(mTarget, "%s%s%*s%s\n", base, tag, static_cast<int>(level * 2), "", mLine.c_str());
}

void cDebugStdErr::flush() {
    if (linked()) {
        linked()->flush();
        return;
    }
    std::fprintf(mTarget, "%s", mLine.c_str());
    mLine.clear();
    std::fflush(mTarget);
}

} // namespace kpi
