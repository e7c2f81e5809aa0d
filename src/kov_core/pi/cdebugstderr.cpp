// Standard-error debug output: line assembly, source tags, the PIDBG_FILTER word filter, the
// target and the copy of user reports.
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

/// Appends the start of a line to out: "<base name>:<line>: " when file is not null, then
/// the indentation of level.
void appendLineStart(std::string& out, const char* file, unsigned int line, unsigned int level) {
    if (file != nullptr) {
        out += baseName(file);
        char number[16];
        out += ':';
        out.append(number, std::to_chars(number, number + sizeof number, line).ptr);
        out += ": ";
    }
    out.append(2 * std::size_t(level), ' ');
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

void cDebugStdErr::setTarget(std::FILE* target) noexcept {
    std::fflush(mTarget);
    mTarget = target != nullptr ? target : stderr;
}

void cDebugStdErr::write(const char* text, std::size_t length) {
    std::fwrite(text, 1, length, mTarget);
    if (copiesErrors())
        std::fwrite(text, 1, length, mErrorTarget);
}

cDebugStdErr::cUserReport::cUserReport(cDebugStdErr& stream) noexcept : mStream(stream) {
    ++mStream.mUserReports;
}

cDebugStdErr::cUserReport::~cUserReport() {
    --mStream.mUserReports;
    if (mStream.mErrorTarget != nullptr)
        std::fflush(mStream.mErrorTarget);
}

void cDebugStdErr::printChar(char c) {
    if (linked()) {
        linked()->printChar(c);
        return;
    }
    if (c != '\n') {
        mLine += c;
        return;
    }
    finishLine(mOut);
    write(mOut.data(), mOut.size());
    mOut.clear();
}

cAbstractOut& cDebugStdErr::operator<<(const char* text) {
    if (linked() || text == nullptr)
        return cAbstractOut::operator<<(text);
    // The filter decides once for all lines of the text. Lines complete in the text go
    // straight to the output, without the line buffer.
    const char* const file = debugFileName();
    const bool dropped = file != nullptr && filterMatches(file);
    const std::size_t length = std::strlen(text);
    // Whole lines written as last time under the same line start give the same output:
    // repeated traces are written without being split again.
    const bool whole = mLine.empty() && !dropped && length != 0 && text[length - 1] == '\n';
    bool havePrefix = false; // the line start is the same for every line of the text
    if (whole) {
        mPrefix.clear();
        appendLineStart(mPrefix, file, debugFileLine(), indentionLevel());
        havePrefix = true;
        if (length == mLastText.size() && mPrefix == mLastPrefix &&
            std::memcmp(text, mLastText.data(), length) == 0) {
            write(mLastOut.data(), mLastOut.size());
            return *this;
        }
    }
    const char* p = text;
    for (;;) {
        const char* lineEnd = std::strchr(p, '\n');
        if (lineEnd == nullptr) {
            if (*p != 0)
                mLine.append(p, static_cast<unsigned int>(std::strlen(p)));
            break;
        }
        if (!mLine.empty()) {
            if (lineEnd != p)
                mLine.append(p, static_cast<unsigned int>(lineEnd - p));
            finishLine(mOut);
        } else if (!dropped) {
            if (!havePrefix) {
                mPrefix.clear();
                appendLineStart(mPrefix, file, debugFileLine(), indentionLevel());
                havePrefix = true;
            }
            mOut += mPrefix;
            mOut.append(p, static_cast<std::size_t>(lineEnd - p));
            mOut += '\n';
        }
        p = lineEnd + 1;
    }
    if (!mOut.empty()) {
        write(mOut.data(), mOut.size());
        if (whole) {
            // The text is stored last: until then no text matches the output kept.
            mLastText.clear();
            mLastOut.swap(mOut);
            mLastPrefix = mPrefix;
            mLastText.assign(text, length);
        }
        mOut.clear();
    }
    return *this;
}

bool cDebugStdErr::filterMatches(const char* file) const {
    for (unsigned int i = 0; i < mFilter.size(); ++i) {
        const kstd::cAsciiString& word = mFilter[i];
        if (!word.empty() && std::strstr(file, word.c_str()))
            return true;
    }
    return false;
}

bool cDebugStdErr::dropsLinesOf(const char* file) const {
    if (file == nullptr)
        return false;
    if (const cAbstractOut* next = linked()) {
        const auto* stream = dynamic_cast<const cDebugStdErr*>(next);
        return stream != nullptr && stream->dropsLinesOf(file);
    }
    return filterMatches(file);
}

bool cDebugStdErr::endLineIfDropped(const char* file) {
    if (file == nullptr)
        return false;
    if (cAbstractOut* next = linked()) {
        auto* stream = dynamic_cast<cDebugStdErr*>(next);
        return stream != nullptr && stream->endLineIfDropped(file);
    }
    if (!filterMatches(file))
        return false;
    mLine.clear();
    return true;
}

void cDebugStdErr::finishLine(std::string& out) {
    const char* file = debugFileName();
    if (file != nullptr && filterMatches(file)) {
        mLine.clear();
        return;
    }
    appendLineStart(out, file, debugFileLine(), indentionLevel());
    const char* text = mLine.c_str();
    out.append(text, std::strlen(text)); // as printed with "%s"
    out += '\n';
    mLine.clear();
}

void cDebugStdErr::flush() {
    if (linked()) {
        linked()->flush();
        return;
    }
    const char* const text = mLine.c_str();
    write(text, std::strlen(text)); // as printed with "%s"
    mLine.clear();
    std::fflush(mTarget);
    if (copiesErrors())
        std::fflush(mErrorTarget);
}

} // namespace kpi
