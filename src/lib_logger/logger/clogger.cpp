// The provider lcJournal drives.
#include "lib_logger/logger/clogger.h"

cLogger::cLogger(const kucs::cString& name) : msName(name) {}

cLogger::~cLogger() = default;

void cLogger::log(const kucs::cString& kind, const kucs::cLIMessage& message,
                  const kucs::cString& file, unsigned int line, unsigned int value) {
    sigLogMessage(msName, kind, message, file, line, value);
}
