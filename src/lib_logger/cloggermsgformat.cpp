// The log kind table and its lookups.
#include "lib_logger/cloggermsgformat.h"

#include "kov_core/std/cruntimeexception.h"

#include <memory>

namespace {

struct cKind {
    const char* name;
    cLoggerMsgFormat::eLogLevel level;
    cLoggerMsgFormat::eLogMessageFormat format;
};

using L = cLoggerMsgFormat;
constexpr cKind kKinds[] = {
    {"message", L::llMessage, L::lfPlain},
    {"messageIndent", L::llMessage, L::lfIndent},
    {"messageUnindent", L::llMessage, L::lfUnindent},
    {"warning", L::llWarning, L::lfPlain},
    {"warningIndent", L::llWarning, L::lfIndent},
    {"warningUnindent", L::llWarning, L::lfUnindent},
    {"error", L::llError, L::lfPlain},
    {"errorIndent", L::llError, L::lfIndent},
    {"errorUnindent", L::llError, L::lfUnindent},
    {"develError", L::llDevelError, L::lfPlain},
    {"develErrorIndent", L::llDevelError, L::lfIndent},
    {"develErrorUnindent", L::llDevelError, L::lfUnindent},
    {"debug", L::llDebug, L::lfPlain},
    {"debugIndent", L::llDebug, L::lfIndent},
    {"debugUnindent", L::llDebug, L::lfUnindent},
    {"Unindent", L::llNone, L::lfUnindent},
};

kucs::cLIMessage keyed(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

} // namespace

cLoggerMsgFormat::cLoggerMsgFormat() {
    mEntries.setGuardMode(kstd::tPtrVector<cGlueData>::DeleteObject);
    for (const cKind& k : kKinds) {
        auto entry = std::make_unique<cGlueData>(
            cGlueData{k.level, k.format, kucs::cString(k.name)});
        mEntries.append(entry.get());
        entry.release(); // owned by the vector now
    }
}

cLoggerMsgFormat::cLoggerMsgFormat(const cLoggerMsgFormat& other) {
    mEntries.setGuardMode(kstd::tPtrVector<cGlueData>::DeleteObject);
    copyFrom(other);
}

cLoggerMsgFormat& cLoggerMsgFormat::operator=(const cLoggerMsgFormat& other) {
    if (&other != this) {
        cLoggerMsgFormat copy(other);
        mEntries.swapWithOwnership(copy.mEntries);
    }
    return *this;
}

cLoggerMsgFormat::~cLoggerMsgFormat() = default;

void cLoggerMsgFormat::copyFrom(const cLoggerMsgFormat& other) {
    for (unsigned int i = 0; i < other.mEntries.size(); ++i) {
        auto entry = std::make_unique<cGlueData>(*other.mEntries[i]);
        mEntries.append(entry.get());
        entry.release(); // owned by the vector now
    }
}

void cLoggerMsgFormat::getLLevelAndLFormat(const kucs::cString& kind, eLogLevel& level,
                                           eLogMessageFormat& format) const {
    for (unsigned int i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i]->name == kind) {
            level = mEntries[i]->level;
            format = mEntries[i]->format;
            return;
        }
    }
    throw kstd::cRuntimeException(keyed("$KTR$Logger \"%name%\" model node not found.") << kind,
                                  nullptr, 0);
}

void cLoggerMsgFormat::getModelNode(kucs::cString& kind, const eLogLevel& level,
                                    const eLogMessageFormat& format) const {
    kind = kucs::cString();
    for (unsigned int i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i]->level == level && mEntries[i]->format == format) {
            kind = mEntries[i]->name;
            return;
        }
    }
    throw kstd::cRuntimeException(keyed("$KTR$Logger model node not found."), nullptr, 0);
}

kucs::cLIMessage cLoggerMsgFormat::getLogLeveltoString(eLogLevel level) {
    switch (level) {
    case llDebug:
        return keyed("$KTR$Debug");
    case llDevelError:
        return keyed("$KTR$DevelError");
    case llMessage:
        return keyed("$KTR$Message");
    case llWarning:
        return keyed("$KTR$Warning");
    case llError:
        return keyed("$KTR$Error");
    case llNone:
        return keyed("$KTR$");
    }
    return keyed("$KTR$Unknown LogLevel");
}
