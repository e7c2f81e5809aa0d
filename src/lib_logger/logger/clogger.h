// cLogger: our provider of "Logger-Interface", the object the logger component lcJournal
// creates and drives. It only hands every message on to the interface signal.
#pragma once

#include "lib_logger/cabstractloggerpvd.h"

/// A named provider. log emits sigLogMessage with this logger's name as the source; what
/// the consumers throw reaches the caller. Main work queue only.
class cLogger : public cAbstractLoggerPvd {
public:
    explicit cLogger(const kucs::cString& name);
    ~cLogger() override;

    /// Emits (name, kind, message, file, line, value) through sigLogMessage.
    void log(const kucs::cString& kind, const kucs::cLIMessage& message, const kucs::cString& file,
             unsigned int line, unsigned int value);

    [[nodiscard]] const kucs::cString& name() const noexcept { return msName; }

private:
    kucs::cString msName;
};
