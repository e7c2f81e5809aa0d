// cLoggerMsgFormat: the table of the 16 log kinds, mapping a kind name to a level and an
// indentation format and back, and the texts of the levels.
#pragma once

#include "kov_core/std/tptrvector.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

/// Owns its entries (the vector deletes them). The table order decides the reverse lookup.
class cLoggerMsgFormat {
public:
    /// 0 debug, 1 developer error, 2 message, 3 warning, 4 error, 5 none ("Unindent").
    enum eLogLevel : std::uint32_t {
        llDebug = 0,
        llDevelError = 1,
        llMessage = 2,
        llWarning = 3,
        llError = 4,
        llNone = 5
    };
    /// 0 plain, 1 opens a group, 2 closes a group.
    enum eLogMessageFormat : std::uint32_t { lfPlain = 0, lfIndent = 1, lfUnindent = 2 };

    /// One kind: level, format and name.
    struct cGlueData {
        eLogLevel level;
        eLogMessageFormat format;
        kucs::cString name;
    };

    /// The 16 kinds from "message" to "Unindent".
    cLoggerMsgFormat();
    cLoggerMsgFormat(const cLoggerMsgFormat& other);
    cLoggerMsgFormat& operator=(const cLoggerMsgFormat& other);
    ~cLoggerMsgFormat();

    /// Level and format of the first entry named kind (case-sensitive). None:
    /// kstd::cRuntimeException "Logger "<kind>" model node not found."; the outputs stay.
    void getLLevelAndLFormat(const kucs::cString& kind, eLogLevel& level,
                             eLogMessageFormat& format) const;
    /// kind becomes empty, then the name of the first entry with level and format. None:
    /// kstd::cRuntimeException "Logger model node not found."; kind stays empty.
    void getModelNode(kucs::cString& kind, const eLogLevel& level,
                      const eLogMessageFormat& format) const;
    /// Number of kinds (16 in a default table).
    [[nodiscard]] unsigned int kindCount() const noexcept { return mEntries.size(); }
    /// Name of the kind at index in table order; index must be below kindCount().
    [[nodiscard]] const kucs::cString& kindName(unsigned int index) const {
        return mEntries[index]->name;
    }
    /// A message keyed by the level's text ("$KTR$Debug" ... "$KTR$" for level 5,
    /// "$KTR$Unknown LogLevel" for any other).
    [[nodiscard]] static kucs::cLIMessage getLogLeveltoString(eLogLevel level);

private:
    void copyFrom(const cLoggerMsgFormat& other);

    kstd::tPtrVector<cGlueData> mEntries;
};
