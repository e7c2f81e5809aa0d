// Text lines on top of a byte stream: single-byte reads for the line readers, whole-buffer
// writes for the line writers.
#include "kov_core/io/cabstractiodevice.h"

#include "kov_core/io/cioexceptions.h"
#include "kov_core/pi/csystime.h"
#include "kov_core/std/casciistring.h"

#include <cstring>

namespace kio {

namespace {

/// Milliseconds of the system clock since start (0 when the clock went back).
std::uint64_t elapsedMs(std::uint64_t startMs) {
    const std::uint64_t now = kpi::cSysTime::utcTime().toMSec();
    return now > startMs ? now - startMs : 0;
}

bool endsWith(const cAbstractIODevice::tByteArray& line,
              const cAbstractIODevice::tByteArray& lineEnd) {
    const unsigned int n = lineEnd.length();
    return n != 0 && line.length() >= n &&
           std::memcmp(line.data() + (line.length() - n), lineEnd.data(), n) == 0;
}

} // namespace

cAbstractIODevice::~cAbstractIODevice() = default;

bool cAbstractIODevice::readTextLine(tByteArray& line, unsigned int timeoutMs) {
    const std::uint64_t startMs = kpi::cSysTime::utcTime().toMSec();
    line.clear();
    for (;;) {
        char byte = 0;
        if (read(&byte, 1) == 0)
            return false;
        if (byte == '\r' || byte == '\n') {
            if (!line.empty())
                return true;
        } else {
            line.append(byte);
        }
        if (timeoutMs != 0 && elapsedMs(startMs) > timeoutMs)
            cIOExceptions::throwIOTimeout(timeoutMs);
    }
}

void cAbstractIODevice::readTextLine(tByteArray& line, const tByteArray& lineEnd,
                                     bool retainLineEnd, unsigned int timeoutMs) {
    readUntil(line, lineEnd, retainLineEnd, true, timeoutMs);
}

void cAbstractIODevice::readTextLine(tByteArray& line, const tByteArray& lineEnd,
                                     bool retainLineEnd) {
    readUntil(line, lineEnd, retainLineEnd, false, 0);
}

void cAbstractIODevice::readUntil(tByteArray& line, const tByteArray& lineEnd, bool retainLineEnd,
                                  bool timed, unsigned int timeoutMs) {
    const std::uint64_t startMs = timed ? kpi::cSysTime::utcTime().toMSec() : 0;
    line.clear();
    for (;;) {
        char byte = 0;
        if (read(&byte, 1) == 0)
            return;
        line.append(byte);
        if (endsWith(line, lineEnd)) {
            if (!retainLineEnd)
                line.erase(lineEnd.length());
            return;
        }
        if (timed && elapsedMs(startMs) > timeoutMs)
            cIOExceptions::throwIOTimeout(timeoutMs);
    }
}

void cAbstractIODevice::writeTextLine(const tConstByteRef& text,
                                      const kstd::cAsciiString& lineEnd) {
    if (!text.empty())
        writeAll(text.proxyProvideData(0, text.length()), text.length());
    writeAll(lineEnd.c_str(), lineEnd.length());
}

void cAbstractIODevice::writeTextLine(const kstd::cAsciiString& text,
                                      const kstd::cAsciiString& lineEnd) {
    writeAll(text.c_str(), text.length());
    writeAll(lineEnd.c_str(), lineEnd.length());
}

void cAbstractIODevice::writeAll(const char* p, std::uint64_t n) {
    if (write(p, n) != n)
        cIOExceptions::throwUnableToWrite(n);
}

} // namespace kio
